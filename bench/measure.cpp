// Runs one program, with the arguments that follow, standard input from a
// file and standard output to /dev/null, and prints its wall, user and system seconds and peak
// resident kibibytes. A process's peak includes what it had before exec, so the program is started
// from this small process rather than from a script whose own memory would be counted.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

double seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: measure PROGRAM INPUT [ARGUMENT]...\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("measure: fork");
        return 1;
    }
    if (child == 0) {
        const int in = ::open(argv[2], O_RDONLY);
        const int out = ::open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0) {
            std::perror("measure: redirect");
            ::_exit(126);
        }
        // The program's own arguments follow its input's path.
        argv[2] = argv[1];
        ::execv(argv[1], argv + 2);
        std::perror("measure: exec");
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) {
        std::perror("measure: wait");
        return 1;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "measure: %s failed with status %d\n", argv[1], status);
        return 1;
    }
    std::printf("%.6f %.6f %.6f %ld\n", wall.count(), seconds(usage.ru_utime),
                seconds(usage.ru_stime), usage.ru_maxrss);
    return 0;
}

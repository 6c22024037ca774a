// The floor of an output: writes a file's lines to standard output, each in
// one write(2), as the programs write theirs, so that timing this against a
// program that printed the file tells what the program spends beyond the
// writes themselves.
//
//     replay FILE > /dev/null
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: replay FILE\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        std::perror("replay");
        return 1;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    const char* const bytes = static_cast<const char*>(
        size == 0 ? nullptr : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0));
    if (size != 0 && bytes == MAP_FAILED) {
        std::perror("replay");
        return 1;
    }
    for (std::size_t start = 0; start < size;) {
        const void* const newline = std::memchr(bytes + start, '\n', size - start);
        const std::size_t end =
            newline == nullptr ? size : static_cast<const char*>(newline) - bytes + 1;
        for (std::size_t done = start; done < end;) {
            const ssize_t written = ::write(1, bytes + done, end - done);
            if (written < 0) {
                std::perror("replay");
                return 1;
            }
            done += static_cast<std::size_t>(written);
        }
        start = end;
    }
    return 0;
}

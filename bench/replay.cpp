// The floor of an output: writes a file's lines to standard output, each in
// one write(2), as the programs write theirs, so that timing this against a
// program that printed the file tells what the program spends beyond the
// writes themselves.
//
//     replay FILE > /dev/null
//     replay --sizes SIZES > /dev/null
//
// With --sizes, the floor of the system calls alone: SIZES holds the sizes
// of the writes as 32-bit words in the machine's order, and each is one
// write(2) of that many bytes from one zeroed buffer, with nothing parsed on
// the way (a parsing replay costs hundreds of instructions a write).
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

int replaySizes(const char* path) {
    std::FILE* const file = std::fopen(path, "rb");
    if (file == nullptr) {
        std::perror("replay");
        return 1;
    }
    std::vector<std::uint32_t> sizes;
    std::uint32_t size = 0;
    std::uint32_t largest = 0;
    while (std::fread(&size, sizeof size, 1, file) == 1) {
        sizes.push_back(size);
        largest = std::max(largest, size);
    }
    std::fclose(file);
    const std::vector<char> zeros(largest);
    for (const std::uint32_t each : sizes) {
        for (std::size_t done = 0; done < each;) {
            const ssize_t written = ::write(1, zeros.data() + done, each - done);
            if (written < 0) {
                std::perror("replay");
                return 1;
            }
            done += static_cast<std::size_t>(written);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--sizes") == 0) {
        return replaySizes(argv[2]);
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: replay FILE | replay --sizes SIZES\n");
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

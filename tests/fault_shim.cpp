// Preloaded into a program under test, makes one chosen call of read,
// write, writev or mmap go wrong, the way the system can make it go wrong:
//   TREES_FAULT=write:5:errno:28   the 5th write fails with ENOSPC
//   TREES_FAULT=read:2:eintr       the 2nd read is interrupted once
//   TREES_FAULT=writev:1:eagain    the 1st writev would block, once
//   TREES_FAULT=read:3:short       the 3rd read takes one byte, a write half
// With TREES_FAULT_LOG=path, the calls are written to that file when the
// program exits, a letter each in the order made (r, w, v, m), to tell a
// test how many there are and how writes and writevs interleave.
// With TREES_FAULT_MALLOC=all, every malloc, calloc and realloc fails, from
// the first on, the C++ runtime's own at start-up included; with
// TREES_FAULT_MALLOC=calloc:3, the 3rd calloc alone, and realloc:2 the 2nd
// realloc alone.
// Only the program's own calls pass through here; the C library's inner
// ones do not.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum Function { readCall, writeCall, writevCall, mmapCall, functions };
const char* const names[functions] = {"read", "write", "writev", "mmap"};

enum class Kind { none, error, interrupt, wouldBlock, shortCount };

struct Fault {
    Function function = functions;
    long call = 0;
    Kind kind = Kind::none;
    int error = 0;
};

Fault parse() {
    Fault fault;
    const char* const setting = std::getenv("TREES_FAULT");
    if (setting == nullptr) {
        return fault;
    }
    char name[16] = {};
    char kind[16] = {};
    int error = 0;
    if (std::sscanf(setting, "%15[a-z]:%ld:%15[a-z]:%d", name, &fault.call, kind, &error) < 3) {
        return fault;
    }
    for (int f = 0; f < functions; ++f) {
        if (std::strcmp(name, names[f]) == 0) {
            fault.function = static_cast<Function>(f);
        }
    }
    fault.kind = std::strcmp(kind, "errno") == 0    ? Kind::error
                 : std::strcmp(kind, "eintr") == 0  ? Kind::interrupt
                 : std::strcmp(kind, "eagain") == 0 ? Kind::wouldBlock
                 : std::strcmp(kind, "short") == 0  ? Kind::shortCount
                                                    : Kind::none;
    fault.error = error;
    return fault;
}

const Fault fault = parse();
long calls[functions] = {};
constexpr char letters[functions] = {'r', 'w', 'v', 'm'};
char order[1 << 22];
size_t ordered = 0;

template <typename T>
T real(const char* name) {
    return reinterpret_cast<T>(::dlsym(RTLD_NEXT, name));
}

// What the current call of `function` must do: Kind::none to go through.
Kind classify(Function function) {
    if (ordered < sizeof order) {
        order[ordered++] = letters[function];
    }
    return ++calls[function] == fault.call && function == fault.function ? fault.kind : Kind::none;
}

// Fails the call as `kind` says, when it is a failure; true then.
bool failed(Kind kind) {
    switch (kind) {
        case Kind::error:
            errno = fault.error;
            return true;
        case Kind::interrupt:
            errno = EINTR;
            return true;
        case Kind::wouldBlock:
            errno = EAGAIN;
            return true;
        default:
            return false;
    }
}

__attribute__((destructor)) void writeLog() {
    const char* const path = std::getenv("TREES_FAULT_LOG");
    const int fd =
        path == nullptr ? -1 : ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        real<ssize_t (*)(int, const void*, size_t)>("write")(fd, order, ordered);
        ::close(fd);
    }
}

}  // namespace

// The C library's own names, as its headers declare them, are reserved.
// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name)
extern "C" {

void* __libc_malloc(size_t size);                // NOLINT(bugprone-reserved-identifier)
void* __libc_calloc(size_t count, size_t size);  // NOLINT(bugprone-reserved-identifier)
void* __libc_realloc(void* block, size_t size);  // NOLINT(bugprone-reserved-identifier)

}  // extern "C"

namespace {

// Read at the first call, which may come before any constructor runs.
bool mallocFails() {
    static const bool failing = [] {
        const char* const setting = std::getenv("TREES_FAULT_MALLOC");
        return setting != nullptr && std::strcmp(setting, "all") == 0;
    }();
    return failing;
}

// The call of `kind` ("calloc:" or "realloc:") to fail alone, counted from
// 1; 0 for none.
long callToFail(const char* kind) {
    const char* const setting = std::getenv("TREES_FAULT_MALLOC");
    const std::size_t length = std::strlen(kind);
    long call = 0;
    return setting != nullptr && std::strncmp(setting, kind, length) == 0 &&
                   std::sscanf(setting + length, "%ld", &call) == 1
               ? call
               : 0;
}

long callocToFail() {
    static const long chosen = callToFail("calloc:");
    return chosen;
}

long reallocToFail() {
    static const long chosen = callToFail("realloc:");
    return chosen;
}

}  // namespace

extern "C" {

void* malloc(size_t size) {
    if (mallocFails()) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    static long calls = 0;
    if (mallocFails() || ++calls == callocToFail()) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) {
    static long calls = 0;
    if (mallocFails() || ++calls == reallocToFail()) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_realloc(block, size);
}

ssize_t read(int fd, void* buffer, size_t size) {
    static const auto next = real<ssize_t (*)(int, void*, size_t)>("read");
    const Kind kind = classify(readCall);
    if (failed(kind)) {
        return -1;
    }
    return next(fd, buffer, kind == Kind::shortCount && size > 1 ? 1 : size);
}

ssize_t write(int fd, const void* buffer, size_t size) {
    static const auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    const Kind kind = classify(writeCall);
    if (failed(kind)) {
        return -1;
    }
    return next(fd, buffer, kind == Kind::shortCount && size > 1 ? size / 2 : size);
}

ssize_t writev(int fd, const iovec* pieces, int count) {
    static const auto next = real<ssize_t (*)(int, const iovec*, int)>("writev");
    const Kind kind = classify(writevCall);
    if (failed(kind)) {
        return -1;
    }
    if (kind != Kind::shortCount) {
        return next(fd, pieces, count);
    }
    // Half of all the pieces hold, cut in the middle of a piece.
    size_t total = 0;
    for (int i = 0; i < count; ++i) {
        total += pieces[i].iov_len;
    }
    static iovec cut[1024];
    size_t left = total / 2 > 0 ? total / 2 : total;
    int used = 0;
    for (; used < count && used < 1024 && left > 0; ++used) {
        cut[used] = pieces[used];
        if (cut[used].iov_len > left) {
            cut[used].iov_len = left;
        }
        left -= cut[used].iov_len;
    }
    return next(fd, cut, used);
}

void* mmap(void* address, size_t size, int protection, int flags, int fd, off_t offset) {
    static const auto next = real<void* (*)(void*, size_t, int, int, int, off_t)>("mmap");
    if (failed(classify(mmapCall))) {
        return MAP_FAILED;
    }
    return next(address, size, protection, flags, fd, offset);
}

}  // extern "C"
// NOLINTEND(readability-inconsistent-declaration-parameter-name)

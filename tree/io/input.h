#ifndef TREE_INPUT_H
#define TREE_INPUT_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace trees {

// Buffered input from a file descriptor, or from files named, read in turn.
// The end of a file that was read whole ends what it held as white space
// would, so that a number at its end is whole whatever comes after it (the
// next file, or a failure to open it). A read returns what is there, so at
// a terminal nothing waits for more than the user typed. Once a read has
// reported the end of the input or failed, no read is tried again: at a
// terminal, one end-of-file is final.
class Input {
public:
    static constexpr int end = -1;

    explicit Input(int fd) : descriptor_(fd), fd_(fd) {}
    // Reads `text` and then ends.
    explicit Input(std::string_view text)
        : next_(text.data()), end_(text.data() + text.size()), ended_(true) {}

    ~Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    Input(Input&&) = delete;
    Input& operator=(Input&&) = delete;

    // The next byte, left unread, or `end` once there is none.
    int peek() { return next_ != end_ ? static_cast<unsigned char>(*next_) : refill(); }
    // Moves past the byte that `peek` returned.
    void advance() { ++next_; }

    // The bytes that are read and not yet taken, and taking `count` of them.
    std::string_view buffered() const { return {next_, static_cast<std::size_t>(end_ - next_)}; }
    void take(std::size_t count) { next_ += count; }

    // Whether the input is a terminal, which echoes what is typed.
    bool isTerminal() const;
    // Whether the last read that gave bytes ended with a line break, whose
    // echo at a terminal ended the line there.
    bool endedLine() const { return endedLine_; }
    // Whether any read gave bytes.
    bool typedAny() const { return reads_ != 0; }
    // How many reads gave bytes, which tells one read's echo from the next.
    std::uint64_t reads() const { return reads_; }
    int fd() const { return fd_; }

    // The errno of the read that failed, or 0 when the input just ended.
    int error() const { return error_; }
    // The file that could not be opened or read, or null: none, or the
    // descriptor given.
    const char* failedName() const { return failedName_; }
    // Every read of the descriptor given fails from now on with `error`.
    void failWith(int error) { descriptorError_ = error; }
    // Reads the `count` files of `names` in turn, "-" being the descriptor
    // given, instead of that descriptor; the names must outlive the input.
    void readFiles(char* const* names, std::size_t count) {
        names_ = names;
        nameCount_ = count;
        fd_ = -1;
    }

private:
    int refill();
    // Opens the next file; false, with the error kept, when it cannot be.
    bool openNext();

    int descriptor_ = -1;  // the descriptor given
    int descriptorError_ = 0;
    char* const* names_ = nullptr;
    std::size_t nameCount_ = 0;
    std::size_t nextName_ = 0;
    const char* failedName_ = nullptr;
    int fd_ = -1;  // read now; -1 before the first file is opened
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    bool ended_ = false;
    bool endedLine_ = false;
    std::uint64_t reads_ = 0;
    int error_ = 0;
    std::array<char, 65536> buffer_{};
};

}  // namespace trees

#endif

#ifndef TREE_OUTPUT_H
#define TREE_OUTPUT_H

#include <sys/uio.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "decimal.h"

namespace trees {

// Buffered output to a file descriptor, written out only when flushed, so
// that a line costs one write to the system: long runs of a repeated
// character (deep indentation) are not copied but sent from fixed blocks, in
// the same write as the rest. Only a line with more than the buffer's worth
// of other text, or over four megabytes in all, takes more than one write.
// It holds all it needs from its construction on, so it keeps working after
// memory ran out. The first failure is kept, with its errno; from then on
// nothing more is held or written, so that a caller that goes on writing
// costs nothing and can never overrun it.
class Output {
public:
    explicit Output(int fd) : fd_(fd) {}
    virtual ~Output() = default;

    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    Output(Output&&) = delete;
    Output& operator=(Output&&) = delete;

    void write(std::string_view text) {
        if (text.size() <= capacity_ - used_) {
            copy(buffer_.data() + used_, text.data(), text.size());
            used_ += text.size();
        } else {
            writeAcross(text);
        }
    }
    void write(char c) {
        if (used_ < capacity_) {
            buffer_[used_++] = c;
        } else {
            writeAcross(std::string_view(&c, 1));
        }
    }
    void writeNumber(std::int32_t value) {
        if (capacity_ - used_ >= maxDigits) {
            used_ = static_cast<std::size_t>(decimal::write(buffer_.data() + used_, value) -
                                             buffer_.data());
        } else {
            writeNumberAcross(value);
        }
    }
    // A count, which may exceed 32 bits.
    void writeCount(std::uint64_t count);
    // `count` times ' ' or '_'.
    void writeSpaces(std::size_t count) {
        if (used_ == 0 && count <= shortRun && count + chunk <= capacity_) {
            // A line's indentation: what the last line's left in the buffer
            // is kept, and only what goes deeper is stored.
            char* const at = buffer_.data();
            for (std::size_t done = spacesHeld_; done < count; done += chunk) {
                std::memset(at + done, ' ', chunk);
            }
            lineIndent_ = count;
            used_ = count;
        } else {
            writeRun<' '>(count);
        }
    }
    void writeUnderscores(std::size_t count) { writeRun<'_'>(count); }

    // A text of at most eight bytes, held in eight, so that it is copied
    // with one move.
    struct ShortText {
        char bytes[8];
        std::size_t size;
    };
    // A whole line, flushed: `spaces` spaces, `text`, `value` and the line
    // break, as those writes and `endLine` would write it. False once the
    // output has failed. What the sideways drawing writes for every node:
    // a line that begins an empty buffer is assembled in place, with none
    // of the bounds' checks that each write makes.
    bool writeLine(std::size_t spaces, const ShortText& text, std::int32_t value) {
        if ((used_ | pieceCount_) != 0 || discarding_ ||
            capacity_ < spaces + chunk + sizeof text.bytes + maxDigits + 1) {
            if (spaces > 0) {
                writeSpaces(spaces);
            }
            write(std::string_view(text.bytes, text.size));
            writeNumber(value);
            return endLine();
        }
        char* const at = buffer_.data();
        for (std::size_t done = spacesHeld_; done < spaces; done += chunk) {
            std::memset(at + done, ' ', chunk);
        }
        std::memcpy(at + spaces, text.bytes, sizeof text.bytes);
        char* const end = decimal::write(at + spaces + text.size, value);
        *end = '\n';
        spacesHeld_ = spaces;
        iovec whole{at, static_cast<std::size_t>(end + 1 - at)};
        if (const int error = deliver(&whole, 1); error != 0) {
            fail(error);
        }
        return !failed_;
    }

    // Writes out what is held; false once the output has failed.
    bool flush() {
        if (pieceCount_ != 0 || discarding_) {
            return flushPieces();
        }
        // The line lies whole in the buffer, as all but the deepest do.
        if (used_ != 0) {
            iovec whole{buffer_.data(), used_};
            used_ = 0;
            spacesHeld_ = lineIndent_;
            lineIndent_ = 0;
            if (const int error = deliver(&whole, 1); error != 0) {
                fail(error);
            }
        }
        return !failed_;
    }
    // Ends the line and flushes.
    bool endLine() {
        write('\n');
        return flush();
    }

    bool failed() const { return failed_; }
    int fd() const { return fd_; }

    // How many bytes of the line being written are held in the buffer, all
    // of them from its start; SIZE_MAX when some went elsewhere.
    std::size_t heldInBuffer() const { return pieceCount_ == 0 ? used_ : SIZE_MAX; }
    // Breaks what the buffer holds from `from` on, one line that began
    // there, at its spaces into lines of at most `columns` where its words
    // allow, each after the first indented by `indent`; leaves it as it is
    // when it no longer lies whole in the buffer.
    void wrapHeld(std::size_t from, std::size_t columns, std::size_t indent);

    // While on, each flush drops what is held instead of writing it: what
    // a run goes on writing that nobody is to see. Nothing fails.
    void discard(bool on) { discarding_ = on; }

    // The errno of the first failure, or 0 when it had none.
    int error() const { return error_; }
    // Writes nothing from now on, as though a write had failed with `error`.
    void failWith(int error) { fail(error); }

protected:
    // Writes all of `pieces`, in order, and may change them on the way;
    // returns 0 or the errno of a failure. Called once per flush.
    virtual int deliver(iovec* pieces, std::size_t count);

private:
    static constexpr std::size_t blockSize = 4096;
    static constexpr std::size_t maxDigits = 11;  // "-2147483648"

    // The same, when the buffer must be written out on the way.
    void writeAcross(std::string_view text);
    // Fills `count` bytes into the buffer, writing it out whenever it is
    // full; `put(to, from, n)` fills `n` bytes at `to` with the bytes from
    // `from` on.
    template <typename Put>
    void putAcross(std::size_t count, Put&& put);
    void writeNumberAcross(std::int32_t value);
    static const std::array<char, blockSize> spaceRun;
    static const std::array<char, blockSize> underscoreRun;

    // Short runs are stored in the buffer, in whole chunks that may run
    // past the count into bytes that nothing holds yet; long ones are sent
    // from the blocks above, in the same write.
    static constexpr std::size_t chunk = 32;
    template <char c>
    void writeRun(std::size_t count) {
        if (count <= shortRun && capacity_ - used_ >= count + chunk) {
            char* const at = buffer_.data() + used_;
            for (std::size_t done = 0; done < count; done += chunk) {
                std::memset(at + done, c, chunk);
            }
            used_ += count;
        } else {
            writeLongRun(c == ' ' ? spaceRun : underscoreRun, count);
        }
    }
    static constexpr std::size_t shortRun = 1024;
    void writeLongRun(const std::array<char, blockSize>& run, std::size_t count);
    // Copies a short text with a few word-wide moves rather than a call.
    static void copy(char* to, const char* from, std::size_t size) {
        if (size > 16) {
            std::memcpy(to, from, size);
        } else if (size >= 8) {
            copyEnds<8>(to, from, size);
        } else if (size >= 4) {
            copyEnds<4>(to, from, size);
        } else if (size > 0) {
            to[0] = from[0];
            to[size / 2] = from[size / 2];
            to[size - 1] = from[size - 1];
        }
    }
    // Copies `size` bytes, between `n` and twice that, as two moves of `n`
    // that overlap in the middle.
    template <std::size_t n>
    static void copyEnds(char* to, const char* from, std::size_t size) {
        char head[n];
        char tail[n];
        std::memcpy(head, from, n);
        std::memcpy(tail, from + size - n, n);
        std::memcpy(to, head, n);
        std::memcpy(to + size - n, tail, n);
    }
    bool flushPieces();
    void closePiece();
    void addPiece(const char* data, std::size_t size);
    void fail(int error);

    // What is held is `pieces_[0, pieceCount_)`, then `buffer_[pieceStart_,
    // used_)`, in that order. In every state, failed included:
    // - used_ <= capacity_, and pieceStart_ <= used_;
    // - pieceCount_ < pieces_.size(): one slot is always free, for the text
    //   of the buffer that a long run or a flush closes into a piece;
    // - capacity_ is the buffer's size until the output fails, and 0 after
    //   it, with nothing held (used_, pieceStart_ and pieceCount_ all 0):
    //   every write then takes the slow path, which drops it at once.
    // - buffer_[0, spacesHeld_) holds spaces, which a line that begins with
    //   its indentation need not store again: the indentation of the line
    //   flushed last, since nothing has been written since; any text
    //   written over them is flushed before they are counted on again.
    //   lineIndent_ is the indentation of the line held, 0 for none.
    int fd_;
    bool failed_ = false;
    bool discarding_ = false;
    int error_ = 0;
    std::array<char, 8192> buffer_{};
    std::size_t capacity_ = buffer_.size();
    std::size_t used_ = 0;
    std::size_t pieceStart_ = 0;
    std::array<iovec, 1024> pieces_{};  // IOV_MAX, the most one write takes
    std::size_t pieceCount_ = 0;
    std::size_t spacesHeld_ = 0;
    std::size_t lineIndent_ = 0;
};

// Begins a diagnostic line on `err` with the program's name, as
// "program: ". The line is held until it ends, so it goes out in one write.
Output& beginDiagnostic(Output& err, std::string_view program);

// Writes the name of a file as a diagnostic names it: as it is, or quoted
// as `writeQuoted` quotes when it holds a byte that is not printable ASCII,
// a space or a quote.
void writeFileName(Output& out, std::string_view name);

// Writes `text` between single quotes, with `'` and `\\` escaped and every
// byte that is not printable ASCII shown as \xHH, so that no input can send a
// terminal control sequence through a diagnostic. `truncated` adds "..."
// before the closing quote.
void writeQuoted(Output& out, std::string_view text, bool truncated = false);

}  // namespace trees

#endif

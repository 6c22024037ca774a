/*
 * Holds the slow paths of buffered output and the system calls that send it. Text collects in the
 * buffer; a long run closes that text into a piece, then adds pieces that point at constant
 * blocks, so the list keeps the order of writing. A flush hands the list to deliver, which
 * finishes short and interrupted writes, and an error from it puts the output into its failed
 * state. The last functions write names and text for diagnostics.
 */
#include "output.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "wrap.h"

namespace trees {

namespace {

constexpr std::array<char, 4096> filled(char c) {
    std::array<char, 4096> run{};
    for (char& slot : run) {
        slot = c;
    }
    return run;
}

}  // namespace

const std::array<char, Output::blockSize> Output::spaceRun = filled(' ');
const std::array<char, Output::blockSize> Output::underscoreRun = filled('_');

template <typename Put>
void Output::putAcross(std::size_t count, Put&& put) {
    // Each round fills the room left, and a full buffer is flushed: 10000 bytes into an empty one
    // go as 8192 and 1808. The test of failed_ also keeps the loop from spinning once the capacity
    // is zero.
    for (std::size_t done = 0; done < count && !failed_;) {
        if (used_ == capacity_) {
            flush();
            continue;
        }
        const std::size_t n = std::min(count - done, capacity_ - used_);
        put(buffer_.data() + used_, done, n);
        used_ += n;
        done += n;
    }
}

void Output::writeAcross(std::string_view text) {
    putAcross(text.size(), [text](char* to, std::size_t from, std::size_t n) {
        std::memcpy(to, text.data() + from, n);
    });
}

void Output::writeNumberAcross(std::int32_t value) {
    char digits[maxDigits];
    const char* const end = decimal::write(digits, value);
    writeAcross(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void Output::writeCount(std::uint64_t count) {
    char digits[20];  // 18446744073709551615
    const char* const end = std::to_chars(std::begin(digits), std::end(digits), count).ptr;
    write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void Output::writeLongRun(const std::array<char, blockSize>& run, std::size_t count) {
    // A short run comes here when the buffer lacks room for it plus a chunk, so it is stored to
    // the exact byte, with no overshoot.
    if (count <= shortRun) {
        putAcross(count,
                  [&run](char* to, std::size_t, std::size_t n) { std::memset(to, run[0], n); });
        return;
    }
    // The text before the run must become a piece first, or it would go out after it. 5000 spaces
    // then add pieces of 4096 and 904 bytes.
    closePiece();
    while (count > 0 && !failed_) {
        const std::size_t n = std::min(count, run.size());
        addPiece(run.data(), n);
        count -= n;
    }
}

void Output::closePiece() {
    if (used_ > pieceStart_) {
        assert(pieceCount_ < pieces_.size());
        pieces_[pieceCount_++] = iovec{buffer_.data() + pieceStart_, used_ - pieceStart_};
        pieceStart_ = used_;
    }
}

void Output::addPiece(const char* data, std::size_t size) {
    // Keeps a slot free for closePiece: of 1024 slots, at most 1023 are taken before a flush.
    if (pieceCount_ + 1 >= pieces_.size()) {
        // Four megabytes held: a line that long goes out in parts.
        flush();
        if (failed_) {
            return;
        }
    }
    pieces_[pieceCount_++] = iovec{const_cast<char*>(data), size};
}

bool Output::flushPieces() {
    if (failed_) {
        return false;
    }
    closePiece();
    // Discarding skips only the delivery; the resets below still run, so a write that found the
    // buffer full gets room again.
    if (pieceCount_ > 0 && !discarding_) {
        const int error = deliver(pieces_.data(), pieceCount_);
        if (error != 0) {
            fail(error);
        }
    }
    used_ = 0;
    pieceStart_ = 0;
    pieceCount_ = 0;
    // The flushed line's indentation still lies at the buffer's start for the next line to reuse;
    // after a failure, fail has already zeroed it.
    spacesHeld_ = lineIndent_;
    lineIndent_ = 0;
    return !failed_;
}

void Output::fail(int error) {
    failed_ = true;
    error_ = error;
    capacity_ = 0;
    used_ = 0;
    pieceStart_ = 0;
    pieceCount_ = 0;
    spacesHeld_ = 0;
    lineIndent_ = 0;
}

namespace {

// Kept out of `deliver`, whose every call would otherwise pay for guarding
// the stack of a call that hardly any makes.
[[gnu::noinline, gnu::cold]] void waitUntilWritable(int fd) {
    // Waits without limit and ignores the result, since the write tried next reports any error
    // itself.
    pollfd ready{fd, POLLOUT, 0};
    ::poll(&ready, 1, -1);
}

// After a write that failed with `error`: whether to write again.
[[gnu::noinline, gnu::cold]] bool writeAgain(int fd, int error) {
    if (error == EAGAIN || error == EWOULDBLOCK) {
        waitUntilWritable(fd);
        return true;
    }
    return error == EINTR;
}

}  // namespace

namespace {

// Writes all of `pieces`, and may change them on the way: a short write
// leaves the rest to send, from wherever it stopped.
[[gnu::noinline]] int deliverPieces(int fd, iovec* pieces, std::size_t count) {
    iovec* next = pieces;
    iovec* const end = pieces + count;
    while (next != end) {
        const ssize_t written = end - next == 1 ? ::write(fd, next->iov_base, next->iov_len)
                                                : ::writev(fd, next, static_cast<int>(end - next));
        if (written < 0) {
            if (const int error = errno; !writeAgain(fd, error)) {
                return error;
            }
            continue;
        }
        // Finds where a short write stopped: with 15 bytes written of pieces of 10 and 20, the
        // first is passed and the second resumes 5 bytes in, with 15 to go.
        auto left = static_cast<std::size_t>(written);
        while (next != end && left >= next->iov_len) {
            left -= next->iov_len;
            ++next;
        }
        if (next != end) {
            next->iov_base = static_cast<char*>(next->iov_base) + left;
            next->iov_len -= left;
        }
    }
    return 0;
}

// A line, nearly always written whole by its first write, which is then
// all that this holds on to across the call.
[[gnu::noinline]] int deliverLine(int fd, iovec* line) {
    const std::size_t size = line->iov_len;
    const ssize_t written = ::write(fd, line->iov_base, size);
    if (written == static_cast<ssize_t>(size)) {
        return 0;
    }
    // A write that was interrupted or would have blocked leaves the line whole for deliverPieces;
    // a short one leaves the rest, 50 bytes when 30 of 80 went out.
    if (written < 0) {
        if (const int error = errno; !writeAgain(fd, error)) {
            return error;
        }
    } else {
        line->iov_base = static_cast<char*>(line->iov_base) + written;
        line->iov_len = size - static_cast<std::size_t>(written);
    }
    return deliverPieces(fd, line, 1);
}

}  // namespace

// Two calls apart, so that neither path pays for holding what the other
// keeps across its system calls.
int Output::deliver(iovec* pieces, std::size_t count) {
    return count == 1 ? deliverLine(fd_, pieces) : deliverPieces(fd_, pieces, count);
}

void Output::wrapHeld(std::size_t from, std::size_t columns, std::size_t indent) {
    // Gives up when part of the line lies in pieces, when `from` is past the text held, as
    // heldInBuffer's SIZE_MAX is, or when the indent leaves fewer than two columns.
    if (pieceCount_ != 0 || failed_ || from > used_ || columns <= indent + 1) {
        return;
    }
    // Rebuilt aside, then copied back, where it fits.
    std::array<char, 8192> wrapped;
    std::size_t length = 0;
    bool first = true;
    bool fits = true;
    const std::string_view text(buffer_.data() + from, used_ - from);
    forEachWrappedLine(text, columns, {indent, false}, [&](std::string_view line) {
        // Each line after the first also costs a line break and the indent. With `from` at 100,
        // the result may take 8092 bytes, which is what the buffer has from there on.
        const std::size_t needed = (first ? 0 : 1 + indent) + line.size();
        if (!fits || length + needed > wrapped.size() - from) {
            fits = false;
            return;
        }
        if (!first) {
            wrapped[length++] = '\n';
            std::memset(wrapped.data() + length, ' ', indent);
            length += indent;
        }
        std::memcpy(wrapped.data() + length, line.data(), line.size());
        length += line.size();
        first = false;
    });
    if (!fits) {
        return;
    }
    std::memcpy(buffer_.data() + from, wrapped.data(), length);
    used_ = from + length;
    spacesHeld_ = 0;
}

Output& beginDiagnostic(Output& err, std::string_view program) {
    err.write(program);
    err.write(": ");
    return err;
}

void writeFileName(Output& out, std::string_view name) {
    // The whole name is checked before anything is written, so the quoted form never follows part
    // of the plain one.
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7f || byte == '\'' || byte == '\\') {
            writeQuoted(out, name);
            return;
        }
    }
    out.write(name);
}

void writeQuoted(Output& out, std::string_view text, bool truncated) {
    static constexpr char hex[] = "0123456789abcdef";
    out.write('\'');
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\'' || byte == '\\') {
            out.write('\\');
            out.write(c);
        } else if (byte < 0x20 || byte >= 0x7f) {
            // Byte 0x1b comes out as \x1b: its high half picks 1, its low half b.
            out.write("\\x");
            out.write(hex[byte >> 4]);
            out.write(hex[byte & 0xf]);
        } else {
            out.write(c);
        }
    }
    out.write(truncated ? "...'" : "'");
}

}  // namespace trees

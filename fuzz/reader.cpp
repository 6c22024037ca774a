// The number reader against a plain model of what it promises: decimal whole
// numbers in the signed 32-bit range, with an optional sign, separated by
// white space; anything else ends the reading, and so does a file that
// cannot be read. A token is one number or an error, whatever its length.
// Files are read in turn, and the end of each ends its last token as white
// space would, so that a number at the end of a file is whole whatever
// follows it, the next file or one that cannot be read.
//
// The input is the text of the files, in turn, with a few bytes that stand
// for more, so that a short input can make the long tokens that matter:
//   0xff H L B   the byte B, (H * 256 + L) % 4096 + 1 times, or with H
//                0xfa, (L + 1) * 8192 times (up to 2 MiB)
//   0xfe         the end of a file, and the start of the next
//   0xfd         a file that cannot be opened (it is missing)
//   0xfc         a file that opens and cannot be read (a folder)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "input.h"
#include "number.h"
#include "reader.h"

using trees::Input;
using trees::NumberReader;
using Status = NumberReader::Status;

namespace {

constexpr std::size_t mostText = std::size_t{5} << 19;
constexpr std::size_t mostFiles = 32;
// Past this length, an error's kind may be told from a start of its token.
constexpr std::size_t knownKindWithin = std::size_t{1} << 20;

struct File {
    enum class Kind { text, missing, folder };
    Kind kind = Kind::text;
    std::string text;
    std::string name;  // as the reader is given it
};

std::vector<File> decode(const std::uint8_t* data, std::size_t size) {
    std::vector<File> files(1);
    std::size_t total = 0;
    auto add = [&](std::size_t count, char c) {
        count = std::min(count, mostText - total);
        files.back().text.append(count, c);
        total += count;
    };
    for (std::size_t at = 0; at < size; ++at) {
        const std::uint8_t byte = data[at];
        if (byte == 0xff && size - at > 3) {
            // Most runs are short, which keeps most inputs quick to read: a
            // fuzzer's mutations make runs of 0xff and 0x00 often.
            const std::size_t high = data[at + 1];
            const std::size_t low = data[at + 2];
            add(high == 0xfa ? (low + 1) * 8192 : ((high << 8 | low) & 0xfff) + 1,
                static_cast<char>(data[at + 3]));
            at += 3;
        } else if ((byte == 0xfe || byte == 0xfd || byte == 0xfc) &&
                   files.size() + 2 <= mostFiles) {
            if (byte != 0xfe) {
                files.emplace_back();
                files.back().kind = byte == 0xfd ? File::Kind::missing : File::Kind::folder;
            }
            files.emplace_back();
        } else if (byte < 0xfc || byte == 0xff) {
            add(1, static_cast<char>(byte));
        }
    }
    return files;
}

bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

struct Expected {
    Status status;
    std::int32_t value;
};

// What a whole token is, by the rule alone.
Expected classify(std::string_view token) {
    const WordValue word = valueOf(token);
    return word.kind == WordValue::Kind::number       ? Expected{Status::Number, word.value}
           : word.kind == WordValue::Kind::outOfRange ? Expected{Status::OutOfRange, 0}
                                                      : Expected{Status::Invalid, 0};
}

// Reads `in` to its first token that is no number and checks every token
// against the model: `text`, the files that were read, each ended by white
// space, and then the file `failed` when it is not null.
void checkReading(Input& in, std::string_view text, const File* failed) {
    NumberReader reader(in);
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && isSpace(text[at])) {
            ++at;
        }
        const NumberReader::Token token = reader.next();
        if (at == text.size()) {
            if (failed == nullptr) {
                check(token.status == Status::EndOfInput, "the end of the input ends the reading");
            } else {
                check(token.status == Status::ReadError,
                      "a file that cannot be read ends the reading");
                check(in.error() != 0, "a read error has its errno");
                check(in.failedName() != nullptr && failed->name == in.failedName(),
                      "a read error names the file that could not be read");
            }
            return;
        }
        std::size_t end = at;
        while (end < text.size() && !isSpace(text[end])) {
            ++end;
        }
        const std::string_view word = text.substr(at, end - at);
        at = end;
        const Expected expected = classify(word);
        if (expected.status == Status::Number) {
            check(token.status == Status::Number, "a token that is one number is read as one");
            check(token.value == expected.value, "a number is read with its value and sign");
            continue;
        }
        // The reading ends at this token, with the error it is; a token too
        // long to read whole may be told by its start.
        const bool kindKnown = word.size() <= knownKindWithin;
        const bool told =
            token.status == expected.status ||
            (!kindKnown && (token.status == Status::Invalid || token.status == Status::OutOfRange));
        check(told, "a token that is no number ends the reading with what is wrong with it");
        const NumberReader::Excerpt& excerpt = token.text;
        const std::size_t shown = std::min(word.size(), excerpt.bytes.size());
        check(excerpt.length == shown &&
                  std::string_view(excerpt.bytes.data(), excerpt.length) == word.substr(0, shown),
              "a bad token's excerpt is its start");
        check(excerpt.truncated == (word.size() > shown), "an excerpt says when it is cut short");
        return;
    }
}

// Which of the first descriptors are open, where one that a run left open
// would show.
std::bitset<256> openDescriptors() {
    std::bitset<256> open;
    for (std::size_t fd = 0; fd < open.size(); ++fd) {
        open[fd] = ::fcntl(static_cast<int>(fd), F_GETFD) != -1;
    }
    return open;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<File> files = decode(data, size);
    std::string text;
    const File* failed = nullptr;
    for (const File& file : files) {
        if (file.kind != File::Kind::text) {
            failed = &file;
            break;
        }
        text += file.text;
        text += '\n';
    }

    const std::bitset<256> openBefore = openDescriptors();
    std::vector<int> made;
    std::vector<char*> names;
    for (File& file : files) {
        if (file.kind == File::Kind::text) {
            const int fd = ::memfd_create("fuzz-reader", MFD_CLOEXEC);
            check(fd >= 0, "a file in memory can be made");
            check(::write(fd, file.text.data(), file.text.size()) ==
                      static_cast<ssize_t>(file.text.size()),
                  "a file in memory can be written");
            made.push_back(fd);
            file.name = "/proc/self/fd/" + std::to_string(fd);
        } else {
            file.name = file.kind == File::Kind::missing ? "/proc/self/fd/-1" : "/";
        }
    }
    names.reserve(files.size());
    for (File& file : files) {
        names.push_back(file.name.data());
    }
    {
        const auto in = std::make_unique<Input>(-1);
        in->readFiles(names.data(), names.size());
        checkReading(*in, text, failed);
    }
    for (const int fd : made) {
        ::close(fd);
    }
    // The programs end with their input, so the file being read when the
    // reading ended may stay open; every file finished before it is closed.
    const std::bitset<256> left = openDescriptors() & ~openBefore;
    check(left.count() <= 1, "every file finished is closed");
    for (std::size_t fd = 0; fd < left.size(); ++fd) {
        if (left[fd]) {
            ::close(static_cast<int>(fd));
        }
    }

    // One text in memory reads as the same text in a file; past a buffer's
    // worth, the file's refills are what is worth the time.
    if (failed == nullptr && files.size() == 1 && text.size() <= (std::size_t{1} << 16)) {
        const auto in = std::make_unique<Input>(std::string_view(text));
        checkReading(*in, text, nullptr);
    }
    return 0;
}

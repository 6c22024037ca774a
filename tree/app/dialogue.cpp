#include "dialogue.h"

#include <cstring>

#include "diagnostic.h"

namespace trees {

namespace {

// Says what is wrong with a token that was read as a `noun` but is none.
void describe(Output& err, const NumberReader::Token& token, std::string_view noun) {
    const bool outOfRange = token.status == NumberReader::Status::OutOfRange;
    err.write(outOfRange ? "" : "invalid ");
    err.write(noun);
    err.write(' ');
    writeQuoted(err, {token.text.bytes.data(), token.text.length}, token.text.truncated);
    err.write(outOfRange ? " is out of range" : "");
}

// 1st, 2nd, 3rd, 4th, ..., 11th, 12th, 13th, ..., 21st, ...
void writeOrdinal(Output& out, std::uint64_t n) {
    out.writeCount(n);
    const std::uint64_t tens = n % 100;
    const std::uint64_t units = n % 10;
    out.write(tens >= 11 && tens <= 13 ? "th"
              : units == 1             ? "st"
              : units == 2             ? "nd"
              : units == 3             ? "rd"
                                       : "th");
}

}  // namespace

bool Dialogue::start(std::string_view prompt) {
    if (options_.all || !options_.readsNumbers) {
        return true;
    }
    Output& text = text_;
    text.write(prompt);
    questionsOpen_ = true;
    if (!flushed()) {
        return false;
    }
    const NumberReader::Token count = reader_.next();
    if (count.status != NumberReader::Status::Number) {
        countFailed_ = true;
        badToken_ = count;
        return false;
    }
    if (count.value <= 0) {
        return false;
    }
    size_ = static_cast<std::uint64_t>(count.value);
    text.write("Enter ");
    text.writeCount(size_);
    text.write(" number(s) to be inserted to the tree, separate them by space: ");
    flushed();
    // Whatever comes next, the tree or a step, ends the questions' line.
    questionsOpen_ = false;
    return true;
}

void Dialogue::endNumbers(NumberReader::Status status) {
    // With `all`, the end of the input is where the numbers end.
    if (!(options_.all && status == NumberReader::Status::EndOfInput)) {
        numberFailed_ = true;
        badToken_.status = status;
        badToken_.text = reader_.excerpt();
    }
}

void Dialogue::writeHint(Output& err, const char* file) const {
    for (std::size_t at = 0; at < options_.hintCount; ++at) {
        const Options::Hint& hint = options_.hints[at];
        if (hint.file == file) {
            err.write(" (write --");
            err.write(hint.option);
            err.write('=');
            err.write(file);
            err.write(" to give --");
            err.write(hint.option);
            err.write(" a value)");
            return;
        }
    }
}

int Dialogue::finish() {
    flushed();
    // A question left its line open, on the terminal that diagnostics go
    // to as well, and no Enter typed there ended it (the end-of-file key
    // echoes none): the first diagnostic takes a line of its own.
    bool lineOpen = questionsOpen_ && !(console_.in.isTerminal() && console_.in.endedLine()) &&
                    sameTerminal(console_.out, console_.err);
    auto breakLine = [&] {
        // Where the echo of the input ended the questions' line, its end
        // ends that line.
        if (echo_.end(console_.err)) {
            lineOpen = false;
        }
        if (lineOpen) {
            console_.err.write('\n');
            lineOpen = false;
        }
    };
    auto diagnostic = [&]() -> Output& {
        breakLine();
        return beginDiagnostic(console_.err, console_.name);
    };
    using Status = NumberReader::Status;
    if (countFailed_ || numberFailed_) {
        Output& err = diagnostic();
        if (badToken_.status == Status::ReadError) {
            if (const char* const name = console_.in.failedName()) {
                writeFileName(err, name);
                err.write(": ");
            } else {
                err.write("read error: ");
            }
            err.write(std::strerror(console_.in.error()));
            if (const char* const name = console_.in.failedName()) {
                writeHint(err, name);
            }
        } else if (countFailed_) {
            if (badToken_.status == Status::EndOfInput) {
                err.write("missing count");
            } else {
                describe(err, badToken_, "count");
            }
        } else if (badToken_.status == Status::EndOfInput) {
            err.write("end of input after ");
            err.writeCount(read_);
            err.write(" of ");
            err.writeCount(size_);
            err.write(" numbers");
        } else if (options_.all) {
            // "(number 3)" would read as the value 3.
            describe(err, badToken_, "number");
            err.write(" (the ");
            writeOrdinal(err, read_ + 1);
            err.write(" number)");
        } else {
            describe(err, badToken_, "number");
            err.write(" (number ");
            err.writeCount(read_ + 1);
            err.write(" of ");
            err.writeCount(size_);
            err.write(')');
        }
        err.endLine();
    }
    if (memoryFailed_) {
        Output& err = diagnostic();
        err.write("memory exhausted");
        err.endLine();
    }
    if (console_.out.failed()) {
        breakLine();
    }
    const bool outputFailed = reportWriteError(console_.err, console_.name, console_.out);
    const bool failed = countFailed_ || numberFailed_ || memoryFailed_ || outputFailed;
    return failed ? 1 : 0;
}

}  // namespace trees

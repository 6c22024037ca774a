/*
 * Asks practice questions about a tree, reads the replies and keeps the score. An answer line is
 * cut into lower-case words, then rebuilt in one fixed spelling for its form, so that grading is a
 * plain string comparison. A question runs as a pair: ask() stores the spelled answer, the caller
 * shows the step, and grade() compares that answer with the truth, so grade() may follow only an
 * ask() that returned true. When a document asks the questions itself, ask() and grade() hand them
 * over and read nothing. The same reader and hints also serve a page's engine through environment
 * variables.
 */
#include "quiz.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "reader.h"

namespace trees {

namespace {

// The words of an answer, in lower case: apart by white space, commas and
// semicolons; a word in brackets ("[3]", an array's position) is left out.
std::vector<std::string> wordsOf(std::string_view answer) {
    std::vector<std::string> words;
    std::string word;
    // Closes the word being built. An empty one is dropped, so the comma and the space in "3, 5"
    // make two words and not three.
    auto end = [&] {
        if (!word.empty() && !(word.front() == '[' && word.back() == ']')) {
            words.push_back(word);
        }
        word.clear();
    };
    for (const char c : answer) {
        // A bar parts words as well. The cast is needed because isspace and tolower are undefined
        // for a negative char.
        if (std::isspace(static_cast<unsigned char>(c)) != 0 || c == ',' || c == ';' || c == '|') {
            end();
        } else {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    // The last word has no separator after it to close it.
    end();
    return words;
}

bool isWordOf(const std::string& word, std::initializer_list<std::string_view> list) {
    return std::any_of(list.begin(), list.end(),
                       [&word](std::string_view one) { return word == one; });
}

// The words left once those that only repeat the question are dropped.
std::vector<std::string> without(std::vector<std::string> words,
                                 std::initializer_list<std::string_view> list) {
    // The order of the kept words is preserved, which the forms that read a sequence depend on.
    std::vector<std::string> kept;
    for (std::string& word : words) {
        if (!isWordOf(word, list)) {
            kept.push_back(std::move(word));
        }
    }
    return kept;
}

// "LRL", "l r l", "left right left", "L,R,L": the sides, or nothing.
std::optional<std::string> sidesOf(const std::vector<std::string>& words) {
    // With no words this stays empty and is still returned, so a caller that needs a side must
    // test for that.
    std::string sides;
    for (const std::string& word : words) {
        // Whole words are tried before letters: the letter loop would refuse "left" at its "e".
        if (word == "left" || word == "right") {
            sides += word == "left" ? 'L' : 'R';
            continue;
        }
        for (const char c : word) {
            if (c != 'l' && c != 'r') {
                return std::nullopt;
            }
            sides += c == 'l' ? 'L' : 'R';
        }
    }
    return sides;
}

std::string spelled(std::int32_t number) {
    return std::to_string(number);
}

}  // namespace

std::optional<std::string> readAnswer(AnswerForm form, std::string_view answer,
                                      std::uint64_t most) {
    // Every form below returns text built afresh and not the user's own, so different ways of
    // typing one answer compare equal.
    std::vector<std::string> words = wordsOf(answer);
    switch (form) {
        case AnswerForm::position: {
            words = without(words, {"position", "pos", "at"});
            const std::optional<std::int32_t> number =
                words.size() == 1 ? wholeNumber(words[0]) : std::nullopt;
            // A `most` of 0 sets no upper limit. The cast to unsigned is reached only once the
            // number is known to be at least 1.
            if (!number || *number < 1 ||
                (most > 0 && static_cast<std::uint64_t>(*number) > most)) {
                return std::nullopt;
            }
            return spelled(*number);
        }
        case AnswerForm::values: {
            // An empty string is a real answer here, meaning no values, and differs from nullopt,
            // which means unreadable. A blank line has no words and ends as nullopt further down.
            if (words.size() == 1 && isWordOf(words[0], {"empty", "none", "-"})) {
                return std::string();
            }
            std::string values;
            for (const std::string& word : words) {
                const std::optional<std::int32_t> number = wholeNumber(word);
                if (!number) {
                    return std::nullopt;
                }
                values += (values.empty() ? "" : " ") + spelled(*number);
            }
            if (values.empty()) {
                return std::nullopt;
            }
            return values;
        }
        case AnswerForm::path: {
            // "left child of 50" is reduced to "left" and "50", which the loop below turns into
            // "50 L".
            words = without(words, {"of", "the", "child", "as", "go", "goes"});
            if (words.size() == 1 && words[0] == "root") {
                return std::string("root");
            }
            // A parent and a side, in either order.
            if (words.size() == 2) {
                for (int first = 0; first < 2; ++first) {
                    const std::optional<std::int32_t> parent = wholeNumber(words[first]);
                    const std::optional<std::string> side = sidesOf({words[1 - first]});
                    // Exactly one side is wanted beside a parent. Two words without a number, as
                    // "left right", fall through and are read as the path "LR".
                    if (parent && side && side->size() == 1) {
                        return spelled(*parent) + " " + *side;
                    }
                }
            }
            std::optional<std::string> sides = sidesOf(words);
            // Nothing but filler words leaves no sides, and that is no answer.
            if (!sides || sides->empty()) {
                return std::nullopt;
            }
            return sides;
        }
        case AnswerForm::depth:
        case AnswerForm::giver: {
            // Joined with single spaces, so that "Not   Found" matches the two-word phrase. This
            // comes before filler words are dropped, so the phrases are matched against the whole
            // answer.
            const std::string joined = [&] {
                std::string all;
                for (const std::string& word : words) {
                    all += (all.empty() ? "" : " ") + word;
                }
                return all;
            }();
            if (joined == "not found" || joined == "no" || joined == "not there" ||
                joined == "absent" || joined == "missing") {
                return std::string("not found");
            }
            // As a depth, "none" is not accepted: it goes on to the number test and is refused
            // there.
            if (form == AnswerForm::giver &&
                (joined == "none" || joined == "nothing" || joined == "leaf" || joined == "-")) {
                return std::string("none");
            }
            words = without(words, {"depth", "at", "value"});
            const std::optional<std::int32_t> number =
                words.size() == 1 ? wholeNumber(words[0]) : std::nullopt;
            // A depth cannot be negative, but a giver is a value of the tree and may be.
            if (!number || (form == AnswerForm::depth && *number < 0)) {
                return std::nullopt;
            }
            return spelled(*number);
        }
    }
    return std::nullopt;
}

// The line is left open: ask() adds how to stop, and pageAnswerAsked() just ends it.
void writeHint(Output& out, AnswerForm form, std::uint64_t most) {
    out.write("hint: ");
    switch (form) {
        case AnswerForm::position:
            out.write("a position, from 1 to ");
            out.writeCount(most);
            break;
        case AnswerForm::values:
            out.write("the values in order, apart by spaces or commas, as 3 5 8");
            break;
        case AnswerForm::path:
            out.write(
                "the path from the root, L or R a step, as LRL, or the parent and"
                " the side, as 50 left");
            break;
        case AnswerForm::depth:
            out.write("the depth where it is found, 0 for the root, or not found");
            break;
        case AnswerForm::giver:
            out.write("the value that takes its place, none when it is a leaf, or not found");
            break;
    }
}

// Takes all the pieces in order, so there is no failure to report. text() flushes first so that
// what is still buffered arrives here.
int TextOutput::deliver(iovec* pieces, std::size_t count) {
    for (std::size_t at = 0; at < count; ++at) {
        text_.append(static_cast<const char*>(pieces[at].iov_base), pieces[at].iov_len);
    }
    return 0;
}

// The static is built from the `fd_` of the first call, and later calls return that same input
// with whatever it has buffered.
Input& Quiz::in() const {
    // One quiz a run, so one input.
    static Input answers(fd_);
    return answers;
}

std::optional<std::string> Quiz::nextLine() {
    Input& answers = in();
    // A line longer than this is no answer: the rest of it is passed over.
    constexpr std::size_t longest = 4096;
    std::string line;
    // Tells an empty line, returned as an empty string, from the end of the input. A last line
    // without a line break still counts as a line.
    bool any = false;
    endedLine_ = false;
    for (int c = answers.peek(); c != Input::end; c = answers.peek()) {
        answers.advance();
        any = true;
        if (c == '\n') {
            endedLine_ = true;
            break;
        }
        // Characters past the limit are consumed but not stored, so the next call starts at the
        // next line.
        if (line.size() <= longest) {
            line += static_cast<char>(c);
        }
    }
    if (!any) {
        return std::nullopt;
    }
    // Drops the carriage return of a file with CRLF line ends.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

// Every return of false leaves `ended_` set and the log stopped, so later calls fail at once.
bool Quiz::ask(StepLog& log, std::string_view question, AnswerForm form, std::uint64_t most) {
    if (asks_ != nullptr) {
        // Kept in members because grade() needs the form and the limit again. No answer is
        // awaited, so the caller goes straight on to the step.
        question_ = question;
        form_ = form;
        most_ = most;
        log.endUndrawnStep();
        asks_->beginAsked(++number_, question_);
        return true;
    }
    Output& out = log.out();
    if (ended_ || out.failed()) {
        ended_ = true;
        log.stop();
        return false;
    }
    log.beginQuestion();
    // Raised once, outside the loop, so a question asked again after a hint keeps its number.
    ++number_;
    for (;;) {
        // From a file, the answer is read first, so that a question that
        // no answer follows is not written.
        std::optional<std::string> line;
        if (fromFile_) {
            line = nextLine();
            if (!line) {
                ended_ = true;
                log.stop();
                return false;
            }
        }
        out.write("question ");
        out.writeCount(number_);
        out.write(": ");
        out.write(question);
        out.write(' ');
        if (fromFile_) {
            out.write(*line);
            out.write('\n');
        } else {
            // The question has to be on the terminal before the read blocks.
            out.flush();
            line = nextLine();
            // Ctrl-D echoes no line break, before an answer or after one.
            if (!endedLine_) {
                out.write('\n');
            }
            if (!line) {
                ended_ = true;
                log.stop();
                return false;
            }
        }
        // Tested before the answer is read in its form, so q ends the quiz in every form and draws
        // no hint. Upper case works too, since wordsOf() lowers it.
        const std::vector<std::string> words = wordsOf(*line);
        if (words.size() == 1 && (words[0] == "q" || words[0] == "quit")) {
            ended_ = true;
            log.stop();
            return false;
        }
        if (const std::optional<std::string> read = readAnswer(form, *line, most)) {
            // Set only for an answer that could be read; a refused line changes neither this nor
            // the counts.
            answer_ = *read;
            return true;
        }
        writeHint(out, form, most);
        out.write("; q to stop\n");
        // Without this test the loop would go on asking where nobody can see the question.
        if (out.failed()) {
            ended_ = true;
            log.stop();
            return false;
        }
    }
}

void Quiz::grade(StepLog& log, std::string_view truth, std::string_view shown,
                 std::string_view other) {
    // Counted for a document too, though `right_` then stays at 0.
    ++graded_;
    if (asks_ != nullptr) {
        // The line that ends the step, "4 is now the root.", is the last
        // of those the question holds back.
        log.endUndrawnStep();
        PageQuestion asked{};
        asked.form = formName(form_);
        asked.most = most_;
        asked.truth = truth;
        asked.other = other;
        asked.shown = shown;
        asks_->endAsked(asked);
        return;
    }
    Output& out = log.out();
    // `other` must be tested for being empty: the answer "empty" is stored as an empty string and
    // would otherwise match an alternative that was not given.
    const bool right = answer_ == truth || (!other.empty() && answer_ == other);
    right_ += right ? 1 : 0;
    out.write(right ? "right: " : "wrong: ");
    out.write(shown);
    if (!right) {
        out.write(", not ");
        out.write(answer_.empty() ? std::string_view("empty") : std::string_view(answer_));
    }
    out.endLine();
}

void Quiz::writeScore(StepLog& log) const {
    // A page counts its class's score itself.
    if (asks_ != nullptr) {
        return;
    }
    log.beginQuestion();
    Output& out = log.out();
    out.write("score: ");
    out.writeCount(right_);
    out.write(" of ");
    // Counts graded questions, not asked ones: one right and one wrong, then q at the third, gives
    // "score: 1 of 2".
    out.writeCount(graded_);
    out.endLine();
}

namespace {

// In the order of AnswerForm's enumerators, since names and forms are converted by index in both
// directions.
constexpr std::string_view formNames[] = {"position", "values", "path", "depth", "giver"};

}  // namespace

std::string_view formName(AnswerForm form) {
    return formNames[static_cast<int>(form)];
}

// runProgram() calls this before it parses the command line and returns a given status at once.
std::optional<int> pageAnswerAsked(Output& out) {
#ifdef __wasi__
    const char* const answer = std::getenv("TREES_PAGE_ANSWER");
    const char* const form = std::getenv("TREES_PAGE_FORM");
    const char* const most = std::getenv("TREES_PAGE_MOST");
    if (answer == nullptr || form == nullptr) {
        return std::nullopt;
    }
    // Compares by content, as the array holds string_views. An unknown name gives status 1 with no
    // hint.
    const auto* const named = std::find(std::begin(formNames), std::end(formNames), form);
    if (named == std::end(formNames)) {
        return 1;
    }
    const auto asked = static_cast<AnswerForm>(named - std::begin(formNames));
    // Without a limit, 0 is passed on, which readAnswer() takes as no upper bound.
    const std::uint64_t highest = most != nullptr ? std::strtoull(most, nullptr, 10) : 0;
    const std::optional<std::string> read = readAnswer(asked, answer, highest);
    if (!read) {
        writeHint(out, asked, highest);
        out.endLine();
        return 1;
    }
    out.write(*read);
    out.endLine();
    return 0;
#else
    (void)out;
    return std::nullopt;
#endif
}

void askOrder(const Node* root, TreeOrder order, Quiz& quiz, StepLog& log) {
    // Indexed by the value of `order`, so the names must stay in the order of TreeOrder.
    constexpr std::string_view names[] = {"in-order", "pre-order", "post-order", "level order"};
    const std::string question =
        "what is the " + std::string(names[static_cast<int>(order)]) + " of the tree?";
    if (!quiz.ask(log, question, AnswerForm::values)) {
        return;
    }
    // Shown only after the answer is in, then written again to memory, so the truth comes from the
    // same walk as the line on display.
    writeOrder(log.out(), root, order);
    TextOutput truth;
    writeOrder(truth, root, order);
    const std::string& line = truth.text();
    // Skips the label up to the colon; with no colon, npos + 1 wraps to 0 and the whole line is
    // read. The truth goes through readAnswer() to get the spelling of the user's answer. The
    // result is dereferenced unchecked, so the line must be readable as values.
    const std::string values = *readAnswer(AnswerForm::values, line.substr(line.find(':') + 1));
    quiz.grade(log, values, values.empty() ? "empty" : values);
}

}  // namespace trees

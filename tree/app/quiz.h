#ifndef TREE_QUIZ_H
#define TREE_QUIZ_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document.h"
#include "facts.h"
#include "input.h"
#include "output.h"
#include "steps.h"

namespace trees {

// What a question takes for an answer: how an answer is read, what the
// hint says when it cannot be, and the one spelling it is compared in.
enum class AnswerForm {
    position,  // a whole number from 1 to the most given: "3", "position 3"
    values,    // whole numbers in order: "1 3 5", "1,3,5", "[1] 1 [2] 3"
    path,      // the sides from the root: "LRL", "left right left", "root";
               // or the parent and the side: "50 left"
    depth,     // a depth, or that the value is not there: "2", "not found"
    giver,     // a value, or "none" (a leaf goes), or "not found"
};

// The spelling an answer is compared in, or nothing when `answer` cannot be
// read as `form`: values apart by one space, a path in capitals ("LRL", or
// "50 L" for a parent and a side), "root", "none", "not found". Forgiving
// in form (spaces, commas, case, a word of the question before a number),
// strict in substance.
std::optional<std::string> readAnswer(AnswerForm form, std::string_view answer,
                                      std::uint64_t most = 0);

// "hint: " and the form that an answer in `form` takes, up to `most`.
void writeHint(Output& out, AnswerForm form, std::uint64_t most);

// Output kept in memory: what a walk writes, for the truth of a question.
class TextOutput : public Output {
public:
    TextOutput() : Output(-1) {}
    const std::string& text() {
        flush();
        return text_;
    }

protected:
    int deliver(iovec* pieces, std::size_t count) override;

private:
    std::string text_;
};

// The practice mode: before each step, a question, read from the terminal
// or a file of answers; then the step as --steps shows it; then the grade
// against what the step did, the step's own line being the reason on a
// miss. A run reads, for each question,
//   question 1: Insert 41: at which position does it come to rest? 3
//   Insert 41: 41 goes in at position 5, ... (the step, and its tree)
//   wrong: position 2, not 3
// and at the end "score: K of N". An answer that cannot be read is told a
// hint ("hint: ...") and asked for again, and never counted.
class Quiz {
public:
    // Answers from `fd`: the terminal, or a file (then each is written
    // after its question, as a terminal would have echoed it). A document
    // that asks itself (a page) is given each question and its truth
    // instead, and nothing is read or graded here.
    Quiz(int fd, bool fromFile, Document* asks = nullptr)
        : fd_(fd), fromFile_(fromFile), asks_(asks) {}

    // Asks `question`, after a blank line that parts it from the step
    // before, until an answer in `form` is read. False, with nothing asked,
    // once the quiz has ended: q was answered, or the answers ended, or
    // the output failed; then the run ends as the last step left it.
    bool ask(StepLog& log, std::string_view question, AnswerForm form, std::uint64_t most = 0);
    // Grades the answer to the last question against `truth`, in the
    // spelling of readAnswer, or against `other`, the same truth in another
    // form; `shown` is the truth as the verdict line writes it.
    void grade(StepLog& log, std::string_view truth, std::string_view shown,
               std::string_view other = {});

    bool ended() const { return ended_; }
    std::uint64_t asked() const { return graded_; }
    std::uint64_t right() const { return right_; }
    // The last line: "score: K of N".
    void writeScore(StepLog& log) const;
    // 0 when every question was answered right, 3 otherwise; 0 for a
    // document that asks itself, whose class answers later.
    int status() const { return asks_ == nullptr && (ended_ || right_ < graded_) ? 3 : 0; }
    // Whether the questions go to a document that asks them itself.
    bool asksInDocument() const { return asks_ != nullptr; }

private:
    // The next line of answers, without its line break; nothing at their end.
    std::optional<std::string> nextLine();

    // The input of the answers, made at the first question: its buffer is
    // large, and a run with no quiz keeps its stack for the tree's walks.
    Input& in() const;

    int fd_;
    bool fromFile_;
    Document* asks_;
    // What the document is asking, kept for it until the next question.
    std::string question_;
    AnswerForm form_ = AnswerForm::position;
    std::uint64_t most_ = 0;
    bool endedLine_ = false;  // the last line read ended with a line break
    bool ended_ = false;
    std::uint64_t number_ = 0;  // of the question asked last
    std::uint64_t graded_ = 0;
    std::uint64_t right_ = 0;
    std::string answer_;  // the last answer, as readAnswer spells it
};

// The name of `form`, as a page names it to its engine.
std::string_view formName(AnswerForm form);

// In a page's engine, when TREES_PAGE_ANSWER holds an answer typed into the
// page: writes it as readAnswer reads it in the form that TREES_PAGE_FORM
// names, up to TREES_PAGE_MOST, and gives status 0; or, when it cannot be
// read, its hint, and status 1. Nothing outside a WebAssembly build, or
// without the variable.
std::optional<int> pageAnswerAsked(Output& out);

// Asks for an order of the tree under `root`, then tells it, as --order
// does, and grades the answer.
void askOrder(const Node* root, TreeOrder order, Quiz& quiz, StepLog& log);

}  // namespace trees

#endif

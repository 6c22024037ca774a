/*
 * Writes a run as an HTML page and decides for each step whether to draw it or leave it to the
 * page's engine. `draws` counts the steps, and both that choice and the range of steps a question
 * covers rest on its count. Text lines pass through `PageLines`, which has to be closed by
 * `endText` before markup is written, or the markup would land inside an open comment or <pre>.
 */
#include "page_document.h"

#include <cstdlib>

#include "picture.h"

namespace trees {

void PageLines::passPiece(Output& to, std::string_view piece, bool ends) {
    if (!shown_) {
        XmlComments::passPiece(to, piece, ends);
        return;
    }
    if (!open_) {
        to.write("<pre class=\"lines\">");
        open_ = true;
        if (piece.empty() && ends) {
            // HTML drops a line break right after <pre>: this one keeps the
            // empty first line.
            to.write('\n');
        }
    }
    writeEscaped(to, piece, Escape::xml);
    if (ends) {
        to.write('\n');
    }
}

void PageLines::closeLine(Output& to) {
    if (!shown_) {
        XmlComments::closeLine(to);
    } else if (open_) {
        to.write("</pre>\n");
        open_ = false;
    }
}

PageSteps pageStepsAsked() {
    PageSteps asked;
#ifdef __wasi__
    const char* const named = std::getenv("TREES_PAGE_STEP");
    if (named == nullptr) {
        return asked;
    }
    char* end = nullptr;
    // `end` stops at the first character after the number: "5-8" gives 5 and 8, while "7" gives 7
    // for both.
    asked.first = std::strtoull(named, &end, 10);
    asked.last = *end == '-' ? std::strtoull(end + 1, nullptr, 10) : asked.first;
#endif
    return asked;
}

PageDocument::PageDocument(const DocumentStart& start)
    : Document(start.out, Format::page, &lines_),
      lines_(start.out),
      program_(start.program),
      heading_(start.caption),
      engine_(start.engine),
      onlySteps_(pageStepsAsked()) {}

void PageDocument::beginRun() {
    beginPage(out(), program_, heading_, !engine_.module.empty());
}

void PageDocument::writeNumber(std::int32_t value) {
    endText();
    writePageNumber(out(), value);
}

void PageDocument::endRun() {
    endText();
    endPage(out(), engine_, questions_);
}

void PageDocument::beginDrawing(std::string_view caption) {
    endText();
    beginStep(out(), caption, asking());
}

void PageDocument::endPicture() {
    trees::endPicture(out());
}

void PageDocument::endDrawing() {
    endStep(out(), asking() != nullptr);
}

// Counts the step as well as judging it, so it must be called exactly once a step. A range that
// was asked for overrides the engine's limit: with 3 to 5, step 2 is not drawn. Without a range, a
// page with no engine draws every step.
bool PageDocument::draws() {
    ++steps_;
    return onlySteps_.first != 0 ? onlySteps_.first <= steps_ && steps_ <= onlySteps_.last
                                 : engine_.module.empty() || steps_ <= pageDrawnSteps;
}

void PageDocument::leaveToEngine(std::string_view caption) {
    if (onlySteps_.first != 0) {
        writeUndrawnStep(out(), caption, asking());
    } else if (steps_ == pageDrawnSteps + 1) {
        // Equality, not "greater than", so that the note is written once, at the first step left
        // out.
        writeStepsLeft(out());
    }
}

void PageDocument::captionAlone(std::string_view caption) {
    endText();
    if (draws()) {
        writeUndrawnStep(out(), caption, asking());
    } else {
        leaveToEngine(caption);
    }
}

// A drawn step writes nothing here, since `beginDrawing` ends the text and opens the step.
bool PageDocument::beginStepDrawing(std::string_view caption) {
    if (draws()) {
        return true;
    }
    endText();
    leaveToEngine(caption);
    return false;
}

void PageDocument::beginAsked(std::uint64_t number, std::string_view question) {
    asked_ = {};
    asked_.number = number;
    asked_.question = question;
    // The next step has not been counted yet, hence the 1: a question asked after 4 steps that
    // covers 3 more runs from 5 to 7.
    asked_.first = steps_ + 1;
}

void PageDocument::endAsked(const PageQuestion& question) {
    endText();
    PageQuestion whole = question;
    // The caller's question supplies the answer; its number, text and steps are replaced by those
    // kept since `beginAsked`.
    whole.number = asked_.number;
    whole.question = asked_.question;
    whole.first = asked_.first;
    whole.last = steps_;
    writeQuestion(out(), whole);
    // With the number back at 0, `asking` returns null and later steps belong to no question.
    asked_ = {};
    questions_ = true;
}

void PageDocument::beginArray() {
    trees::beginArray(out());
}

void PageDocument::writeCell(std::uint64_t position, std::int32_t value, Mark mark, Cell cell) {
    writeArrayCell(out(), position, value, mark, cell);
}

void PageDocument::writeApartCount(std::uint64_t, std::uint64_t count) {
    trees::writeApartCount(out(), count);
}

void PageDocument::endArray() {
    trees::endArray(out());
}

}  // namespace trees

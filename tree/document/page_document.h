#ifndef TREE_PAGE_DOCUMENT_H
#define TREE_PAGE_DOCUMENT_H

#include <cstdint>
#include <string_view>

#include "document.h"
#include "line_comments.h"

namespace trees {

// The lines of a page's text: XML comments while the questions are asked,
// then, once `show` is called, lines of HTML text in <pre class="lines">,
// where they show.
class PageLines : public XmlComments {
public:
    using XmlComments::XmlComments;

    void show() {
        close();
        shown_ = true;
    }

protected:
    void passPiece(Output& to, std::string_view piece, bool ends) override;
    void closeLine(Output& to) override;

private:
    bool shown_ = false;
    bool open_ = false;  // a <pre> was begun and not ended
};

// The steps that a page's engine is to draw, first to last, as the page's
// script names them in TREES_PAGE_STEP: "K" for step K alone, "K-L" for K
// to L, so that one run draws the steps about the one shown. First is 0,
// for all, outside a WebAssembly build.
struct PageSteps {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
};
PageSteps pageStepsAsked();

// A page of HTML (page.h): a step for each drawing, captioned by the
// step's line; a heap's array always beside the tree, as cells. A page of
// steps may carry its engine, and then draws only its first steps and
// leaves the others to the engine in the browser.
class PageDocument : public Document {
public:
    explicit PageDocument(const DocumentStart& start);

    void beginRun() override;
    void endQuestions(bool, bool) override { lines_.show(); }
    bool takesNumbers() const override { return !engine_.module.empty(); }
    void writeNumber(std::int32_t value) override;
    void endRun() override;

    void beginDrawing(std::string_view caption) override;
    std::string_view pictureCaption(std::string_view) const override { return {}; }
    void endPicture() override;
    void writeTreeText(const Node* root, std::uint64_t size, const Look& look) override {
        writePictureText(out(), root, size, look);
    }
    void endDrawing() override;

    void beginStepLine() override { lines_.beginCaption(false); }
    std::string_view endStepLine() override { return lines_.endCaption(); }
    void captionAlone(std::string_view caption) override;
    std::string_view stepCaption(std::string_view line, std::string_view) const override {
        return line;
    }
    bool beginStepDrawing(std::string_view caption) override;

    bool asksItself() const override { return true; }
    void beginAsked(std::uint64_t number, std::string_view question) override;
    void endAsked(const PageQuestion& question) override;

    bool showsArray(bool) const override { return true; }
    void beginArray() override;
    void writeCell(std::uint64_t position, std::int32_t value, Mark mark, Cell cell) override;
    void writeApartCount(std::uint64_t position, std::uint64_t count) override;
    void endArray() override;

private:
    // Whether the page draws the step begun now, or leaves it to its engine.
    bool draws();
    // A step that the page does not draw: its caption alone, when its engine
    // computes the page; nothing in the page itself, which its engine
    // computes in the browser, but a word for a browser without script.
    void leaveToEngine(std::string_view caption);
    // The question that the step being written is asked by, or null.
    const PageQuestion* asking() const { return asked_.number != 0 ? &asked_ : nullptr; }

    PageLines lines_;
    std::string_view program_;
    std::string_view heading_;
    PageEngine engine_;
    // The steps written so far, and the steps that the page's engine asked
    // to draw (none asked, for each that the page draws).
    std::uint64_t steps_ = 0;
    PageSteps onlySteps_;
    // The question being asked (its number, text and first step, which
    // its steps' folds name), with no number between questions.
    PageQuestion asked_{};
    bool questions_ = false;  // any was asked
};

}  // namespace trees

#endif

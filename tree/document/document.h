#ifndef TREE_DOCUMENT_H
#define TREE_DOCUMENT_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <string_view>

#include "highlight.h"
#include "layout.h"
#include "line_filter.h"
#include "output.h"
#include "page.h"
#include "terminal_width.h"

namespace trees {

// The whole output of a run in one format: how the run begins and ends,
// how a drawing and a step begin and end, where and how the lines of text
// between the drawings are written (the questions, the steps' lines, the
// results, orders and facts), which of those caption a picture, and how a
// heap's array stands beside its drawing. The dialogue, the steps and the
// operations write through it alone; the tree itself is drawn by `render`
// in its `format()`. Each call is once a run, a drawing, a step or a cell
// of an array, never once a line of a drawing, and once a value read only
// where `takesNumbers` asks for it.
class Document {
public:
    virtual ~Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    Document(Document&&) = delete;
    Document& operator=(Document&&) = delete;

    Format format() const { return format_; }
    // Where the drawings go.
    Output& out() const { return out_; }
    // Where the lines of text go: `out()` itself for text, and for a
    // picture what keeps them out of its language.
    Output& text() const { return lines_ != nullptr ? *lines_ : out_; }
    // Before a drawing: ends what the text left open.
    void endText() const {
        if (lines_ != nullptr) {
            lines_->close();
        }
    }

    // Before anything of the run.
    virtual void beginRun() {}
    // After the questions, when numbers are to be read: `lineOpen` when
    // their line is still open, which a terminal's echo would have ended;
    // `treeAlone` when the finished tree's drawing follows them with nothing
    // before it.
    virtual void endQuestions(bool lineOpen, bool treeAlone) = 0;
    // Whether its lines of text are the output's own, where a line that the
    // echo of the input left open at a terminal is ended: a picture's first
    // line is its own.
    virtual bool endsEcho() const { return false; }
    // Whether a run that drew no tree ends with the empty tree's picture,
    // which says so; the text drawing of it is nothing.
    virtual bool drawsEmptyTree() const { return true; }
    // Whether it keeps each number read, for a page's engine, through
    // `writeNumber`.
    virtual bool takesNumbers() const { return false; }
    virtual void writeNumber(std::int32_t) {}
    // After everything of the run.
    virtual void endRun() { endText(); }

    // A drawing of the tree with `caption`: `beginDrawing`, the picture of
    // the tree with `pictureCaption(caption)`, `endPicture`, what stands
    // beside it, `endDrawing`.
    virtual void beginDrawing(std::string_view) { endText(); }
    virtual std::string_view pictureCaption(std::string_view caption) const { return caption; }
    virtual void endPicture() {}
    // After the picture, the tree of `size` values at `root` as text, where
    // the document's picture needs a text alternative.
    virtual void writeTreeText(const Node* /*root*/, std::uint64_t /*size*/, const Look&) {}
    virtual void endDrawing() {}

    // Whether a step's drawing shows what it names: with colour, for text
    // (`colour`), filled unless refused, for a picture (`fills`).
    virtual bool marks(bool /*colour*/, bool fills) const { return fills; }
    // The columns that a step's line is broken to fit, a terminal's; 0 for
    // one line whatever its length.
    virtual std::uint64_t stepColumns() const { return 0; }
    // Around a step's line: what `endStepLine` returns captions the next
    // drawing (empty for none).
    virtual void beginStepLine() {}
    virtual std::string_view endStepLine() { return {}; }
    // A step's caption that no drawing followed.
    virtual void captionAlone(std::string_view) {}
    // The caption of a step's drawing, from its line's (`line`) and the
    // run's (`run`).
    virtual std::string_view stepCaption(std::string_view line, std::string_view run) const {
        return line.empty() ? run : line;
    }
    // Around a step's drawing with `caption`: false when the document
    // leaves it undrawn, and then nothing more of it is written.
    virtual bool beginStepDrawing(std::string_view) { return true; }
    virtual void endStepDrawing() {}

    // With a quiz: whether the document asks its questions itself, as a
    // page does in the browser, so that no answer is read; then
    // `beginAsked` before the steps that question `number` asks about, and
    // `endAsked` after them, with what a right answer is. `question`
    // stays until the next.
    virtual bool asksItself() const { return false; }
    virtual void beginAsked(std::uint64_t /*number*/, std::string_view /*question*/) {}
    virtual void endAsked(const PageQuestion&) {}

    // The array behind a tree beside its drawing (a heap's), cell by cell
    // from position 1, a part set apart after the tree's own (a heap's
    // sorted values): whether it shows when it was asked for (`asked`) or
    // not, then its cells.
    virtual bool showsArray(bool asked) const { return asked; }
    virtual void beginArray() {}
    // Cell `position`, marked as the step names its node when `mark`
    // shows in this document.
    virtual void writeCell(std::uint64_t position, std::int32_t value, Mark mark, Cell cell);
    // In place of the cells set apart from `position` on, when there was
    // no memory to keep their values: how many there are.
    virtual void writeApartCount(std::uint64_t position, std::uint64_t count);
    virtual void endArray() { text().endLine(); }

protected:
    // `lines`, when not null, keeps the lines of text out of `out`.
    Document(Output& out, Format format, LineFilter* lines = nullptr)
        : out_(out), lines_(lines), format_(format) {}

    // Whether the array's text shows the marks, in colour: not in a
    // picture's comments, which are no terminal.
    bool colouredArray_ = false;

private:
    Output& out_;
    LineFilter* lines_;
    Format format_;
};

// What a document is opened with: the run's program and options.
struct DocumentStart {
    Output& out;
    std::string_view program;  // its name, as its messages give it
    std::string_view caption;  // of a picture, or a page's heading
    bool steps = false;
    PageEngine engine;  // a page's, with no module for none
    // Whose columns a terminal's lines are broken to fit; none for null.
    const TerminalWidth* terminal = nullptr;
};

// What a format is, as the command line checks the views given together.
struct FormatRules {
    // The rules of a text format `kind`, whose document `opener` opens.
    constexpr FormatRules(Format kind, Document* (*opener)(void* room, const DocumentStart& start))
        : open(opener), format(kind) {}

    // Opens its document in `room`, which holds `documentRoom` bytes.
    Document* (*open)(void* room, const DocumentStart& start);
    // Whether `width` is a length that the picture may be scaled to, and
    // what such a length looks like; null for a format with no such width.
    bool (*fits)(std::string_view width) = nullptr;
    const char* fitExample = nullptr;
    Format format;
    // One picture only, no step each, which `forSteps` gives instead.
    Format forSteps = Format::sideways;
    // The picture is all, and without the tree there is nothing to write:
    // `withoutTree` do without it.
    Format withoutTree[2] = {Format::sideways, Format::sideways};
    // The tree is a picture, in whose language every other line is kept
    // out of it: it takes a caption, and no quiz unless it `asks`.
    bool picture = false;
    bool onePicture = false;
    bool needsTree = false;
    // A page that computes its steps again in the browser.
    bool carriesEngine = false;
    // A picture that asks a quiz's questions itself.
    bool asks = false;

    // The same rules, and a picture.
    constexpr FormatRules asPicture() const {
        FormatRules rules = *this;
        rules.picture = true;
        return rules;
    }
    // ... that draws one tree and nothing else.
    constexpr FormatRules onlyOne(Format steps, Format noTree, Format otherNoTree) const {
        FormatRules rules = *this;
        rules.onePicture = rules.needsTree = true;
        rules.forSteps = steps;
        rules.withoutTree[0] = noTree;
        rules.withoutTree[1] = otherNoTree;
        return rules;
    }
    // ... that may be scaled to a width.
    constexpr FormatRules fitting(bool (*widths)(std::string_view), const char* example) const {
        FormatRules rules = *this;
        rules.fits = widths;
        rules.fitExample = example;
        return rules;
    }
    // ... that carries an engine.
    constexpr FormatRules withEngine() const {
        FormatRules rules = *this;
        rules.carriesEngine = true;
        return rules;
    }
    // ... that asks a quiz's questions.
    constexpr FormatRules asking() const {
        FormatRules rules = *this;
        rules.asks = true;
        return rules;
    }
};

// Whether `width` is a number above 0 followed by one of `units`, or by one
// of `widths`, which may stand alone, the number a factor of it.
bool isLength(std::string_view width, std::initializer_list<std::string_view> units,
              std::initializer_list<std::string_view> widths = {});

// The rules of `format`.
const FormatRules& rulesOf(Format format);
// Every format's, in the order of Format.
const FormatRules* formatsBegin();
const FormatRules* formatsEnd();

// The room that any format's document takes.
constexpr std::size_t documentRoom = std::size_t{40} * 1024;

// A format's document, opened in room of its own: needs no memory.
class OpenDocument {
public:
    OpenDocument(Format format, const DocumentStart& start)
        : document_(rulesOf(format).open(room_, start)) {}
    ~OpenDocument() { document_->~Document(); }
    OpenDocument(const OpenDocument&) = delete;
    OpenDocument& operator=(const OpenDocument&) = delete;
    OpenDocument(OpenDocument&&) = delete;
    OpenDocument& operator=(OpenDocument&&) = delete;

    Document& operator*() const { return *document_; }

private:
    alignas(alignof(std::max_align_t)) unsigned char room_[documentRoom];
    Document* document_;
};

// Opens a `Kind` in `room`, for a row of the formats' table.
template <typename Kind>
Document* openIn(void* room, const DocumentStart& start) {
    static_assert(sizeof(Kind) <= documentRoom && alignof(Kind) <= alignof(std::max_align_t));
    return new (room) Kind(start);
}

}  // namespace trees

#endif

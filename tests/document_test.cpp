/*
 * Checks the text that documents write, by calling them directly and comparing whole output
 * strings. A table pairs a format with a script of calls; the test opens the document over a
 * StringOutput, runs the script, closes any open text and compares. Words go through text(), which
 * a format may turn into comments or escaped lines, while drawings go through out(); both land in
 * the same output, so the order of calls decides the result. Further tests check the formats'
 * answers, their rules table and the widths they accept. Last, a format defined here is run
 * through runDialogue with a real search tree.
 */
#include "document.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bst.h"
#include "bst_operations.h"
#include "dialogue.h"
#include "line_comments.h"
#include "string_output.h"

using namespace trees;

namespace {

// What each format's document writes for a script of calls, as the dialogue
// and the steps make them.
struct Case {
    const char* name;
    Format format;
    bool steps;
    // Becomes a string_view in startOn, so a case without a module needs "" and not a null
    // pointer.
    const char* engine;  // a page's module, or empty
    std::function<void(Document&)> script;
    // Compared with the entire output, so one stray newline or a tag left open fails the case.
    std::string expected;
};

// A step's line, as the steps write it: begun, written, ended; returns the
// caption the document kept of it.
std::string stepLine(Document& document, const char* line) {
    document.beginStepLine();
    document.text().write(line);
    document.text().endLine();
    // endStepLine gives a string_view, so the caption is copied here and the result does not
    // depend on what the document does with its own text later.
    return std::string(document.endStepLine());
}

// How the documents are opened here: for a program "prog".
DocumentStart startOn(Output& out, bool steps, std::string_view module = {},
                      std::string_view caption = {}) {
    // The engine starts out empty and gets its module on the next line. Left empty, the document
    // takes no numbers, as AnswersForItsFormat checks.
    DocumentStart start{out, "prog", caption, steps, PageEngine{}};
    start.engine.module = module;
    return start;
}

// In endQuestions the first argument says that the question's line is still open, the second that
// only the tree follows. Sideways text leaves the line open for true, true; top-down text breaks
// it even then; a line already closed gets no second break.
std::vector<Case> cases() {
    return {
        {"TextSharesTheQuestionsLineWithTheSidewaysTreeAlone", Format::sideways, false, "",
         [](Document& d) { d.endQuestions(true, true); }, ""},
        {"TextEndsTheQuestionsLineBeforeSteps", Format::sideways, false, "",
         [](Document& d) { d.endQuestions(true, false); }, "\n"},
        {"TextTopDownNeverSharesIt", Format::topDown, false, "",
         [](Document& d) { d.endQuestions(true, true); }, "\n"},
        {"TextClosedLineNeedsNoBreak", Format::topDown, false, "",
         [](Document& d) { d.endQuestions(false, false); }, ""},
        {"TextLinesAreTheOutputsOwnAndCaptionNothing", Format::sideways, true, "",
         [](Document& d) {
             // The text formats keep no caption: the line has already gone to the output, so an
             // empty string comes back and captionAlone adds nothing. Expectations inside a script
             // do not print the case's name when they fail.
             EXPECT_EQ(stepLine(d, "Insert 5: it goes in."), "");
             d.captionAlone("Insert 5: it goes in.");
         },
         "Insert 5: it goes in.\n"},
        {"TextArrayColoursItsMarksAndSetsTheSortedApart", Format::sideways, true, "",
         [](Document& d) {
             d.beginArray();
             d.writeCell(1, 5, Mark::rest, Cell::held);
             d.writeCell(2, -7, Mark::none, Cell::held);
             // The first cell set apart brings the bar before it, and later ones follow with a
             // plain space. Only the marked cell gets escape codes, so 5 is coloured and -7 is
             // not.
             d.writeCell(3, 9, Mark::none, Cell::firstApart);
             d.writeCell(4, 12, Mark::none, Cell::apart);
             d.endArray();
         },
         "[1] \x1b[1;32m5\x1b[0m [2] -7 | [3] 9 [4] 12\n"},
        {"TextArrayOfSortedAloneCountsThemWithoutMemory", Format::topDown, true, "",
         [](Document& d) {
             // The second argument is the number printed: 3 gives "| 3 sorted". With no cell
             // written before it, the bar opens the line.
             d.writeApartCount(1, 3);
             d.endArray();
         },
         "| 3 sorted\n"},
        {"DotLinesAreCommentsAndStepsCaption", Format::dot, true, "",
         [](Document& d) {
             d.text().write("How many?");
             // A flush in mid-line must not begin a new comment: both pieces end up behind a
             // single "// ".
             d.text().flush();
             d.text().write(" Enter 2:");
             d.endQuestions(true, true);
             // The line break inside the step's line becomes a space in the caption but starts a
             // second comment in the output, since a bare second line would be read as part of the
             // graph.
             EXPECT_EQ(stepLine(d, "Insert 5: root.\nsecond line"), "Insert 5: root. second line");
             d.text().write("\nfind 5: found\n");
         },
         "// How many? Enter 2:\n// Insert 5: root.\n// second line\n\n// find 5: found\n"},
        {"DotArrayIsACommentWithoutColour", Format::dot, true, "",
         [](Document& d) {
             // The mark leaves no trace in the output: a cell inside a comment gets no escape
             // codes, unlike the text array's.
             d.writeCell(1, 5, Mark::swapped, Cell::held);
             d.writeApartCount(2, 4);
             d.endArray();
         },
         "// [1] 5 | 4 sorted\n"},
        {"SvgLinesAreXmlCommentsWithNoDoubleDash", Format::svg, false, "",
         [](Document& d) {
             // XML forbids "--" inside a comment, so a space parts neighbouring dashes:
             // "a--b---c-" becomes "a- -b- - -c-". The space before the closing mark keeps the
             // last dash off it, and the empty line stays empty instead of becoming an empty
             // comment.
             d.text().write("a--b---c-\n\nfind 5: found\n");
             d.text().write("open");
             // The word "open" has no line end, so its comment is closed only here. The test calls
             // endText again afterwards, which must add nothing.
             d.endText();
         },
         "<!-- a- -b- - -c- -->\n\n<!-- find 5: found -->\n<!-- open -->\n"},
        {"ForestKeepsAStepsLineForItsPictureAndOverlaysEachStep", Format::forest, true, "",
         [](Document& d) {
             // The step's line is returned but does not appear in the expected output. The
             // definition of \treestep comes once, ahead of the first overlay, and the overlays
             // are numbered 1, 2 in the order of the drawings.
             EXPECT_EQ(stepLine(d, "Insert 5: root."), "Insert 5: root.");
             EXPECT_TRUE(d.beginStepDrawing("Insert 5: root."));
             d.out().write("tree 1");
             d.out().endLine();
             d.endStepDrawing();
             EXPECT_TRUE(d.beginStepDrawing(""));
             d.endStepDrawing();
             d.captionAlone("pop: empty");
             // The percent sign needs no escape, because the whole line already stands behind a "%
             // ".
             d.text().write("50% done\n");
         },
         "\\makeatletter\\@ifundefined{only}{\\long\\def\\treestep<#1>#2{#2}}"
         "{\\let\\treestep\\only}\\makeatother\n"
         "\\treestep<1>{%\ntree 1\n}\n\\treestep<2>{%\n}\n% pop: empty\n% 50% done\n"},
        {"ForestWithoutStepsHasNoOverlays", Format::forest, false, "",
         [](Document& d) {
             EXPECT_TRUE(d.beginStepDrawing(""));
             d.endStepDrawing();
         },
         ""},
        {"PageQuestionsAreCommentsThenLinesShowEscaped", Format::page, false, "",
         [](Document& d) {
             d.text().write("count? --");
             d.endQuestions(true, true);
             // HTML drops a line break directly after <pre>, so the expected text holds two: the
             // one that is dropped and the blank line written here.
             d.text().write("\n1 < 2 & 3 > 2\n");
             d.beginDrawing("Insert <5>");
             // beginDrawing has already shown the caption, escaped, above the figure. An empty
             // answer here keeps the picture from repeating it.
             EXPECT_EQ(d.pictureCaption("Insert <5>"), "");
             d.out().write("<svg/>");
             d.out().endLine();
             // The picture's box must close before the tree's text is written, for the text sits
             // beside it in the same figure; endDrawing then closes the figure and the step.
             d.endPicture();
             d.writeTreeText(nullptr, 0, {});
             d.endDrawing();
         },
         "<!-- count? - - -->\n<pre class=\"lines\">\n\n1 &lt; 2 &amp; 3 &gt; 2\n</pre>\n"
         "<noscript class=\"step\"><section class=\"step\"><p class=\"caption\">Insert "
         "&lt;5&gt;</p><div class=\"figure\"><div class=\"picture\" tabindex=\"0\" "
         "role=\"group\" aria-label=\"the tree, drawn\">\n<svg/>\n</div>\n"
         "<details class=\"alt\"><summary>The tree as text</summary><pre>The tree is rotated "
         "side-ways to the left:\n</pre></details>\n</div></section></noscript>\n"},
        {"PageShowsItsArrayAlwaysAsCells", Format::page, false, "",
         [](Document& d) {
             EXPECT_TRUE(d.showsArray(false));
             d.beginArray();
             d.writeCell(1, 5, Mark::path, Cell::held);
             d.writeCell(2, 8, Mark::none, Cell::firstApart);
             // The count carries the "sorted first" class although a cell set apart came before
             // it, so it is styled as a start of its own.
             d.writeApartCount(2, 1);
             d.endArray();
         },
         "<ol class=\"array\"><li class=\"path\"><i>1</i>5</li><li class=\"sorted "
         "first\"><i>2</i>8</li><li class=\"sorted first\">1 sorted</li></ol>\n"},
        {"PageStepsCaptionTheirPicturesAlone", Format::page, true, "",
         [](Document& d) {
             EXPECT_EQ(stepLine(d, "Insert 5: root."), "Insert 5: root.");
             EXPECT_EQ(d.stepCaption("", "run's caption"), "");
             // A caption with no drawing still makes a full step, with an empty picture box. The
             // line "Insert 5: root." is missing from the output because it was only kept as a
             // caption.
             d.captionAlone("pop: empty");
         },
         "<noscript class=\"step\"><section class=\"step\"><p class=\"caption\">pop: "
         "empty</p><div class=\"figure\"><div class=\"picture\" tabindex=\"0\" "
         "role=\"group\" aria-label=\"the tree, drawn\">\n</div>\n"
         "</div></section></noscript>\n"},
    };
}

TEST(Document, WritesEachFormatsRules) {
    for (const Case& c : cases()) {
        StringOutput out;
        {
            // The inner block destroys the document before the text is compared. The test calls
            // neither beginRun nor endRun, so the expected strings hold just what the scripts
            // cause.
            const OpenDocument document(c.format, startOn(out, c.steps, c.engine));
            EXPECT_EQ((*document).format(), c.format) << c.name;
            c.script(*document);
            (*document).endText();
            (*document).out().flush();
        }
        EXPECT_EQ(out.text(), c.expected) << c.name;
    }
}

// The questions of each format, what its steps' drawings show, and whether
// it draws the empty tree and ends the echo of the input.
TEST(Document, AnswersForItsFormat) {
    struct Answers {
        Format format;
        bool endsEcho, drawsEmptyTree, colourMarks, fillMarks;
        const char* caption;  // of a step whose line was empty, in a run captioned "run"
    };
    const Answers table[] = {
        {Format::sideways, true, false, true, false, "run"},
        {Format::topDown, true, false, true, false, "run"},
        {Format::dot, false, true, false, true, "run"},
        {Format::svg, false, true, false, true, "run"},
        {Format::forest, false, true, false, true, "run"},
        {Format::page, false, true, false, true, ""},
    };
    for (const Answers& a : table) {
        StringOutput out;
        const OpenDocument open(a.format, startOn(out, false, {}, "run"));
        const Document& document = *open;
        EXPECT_EQ(document.endsEcho(), a.endsEcho);
        EXPECT_EQ(document.drawsEmptyTree(), a.drawsEmptyTree);
        // One argument is true at a time, which shows which of the two a format follows: text
        // answers to the first, colour, and pictures to the second.
        EXPECT_EQ(document.marks(true, false), a.colourMarks);
        EXPECT_EQ(document.marks(false, true), a.fillMarks);
        // An empty step line falls back to the run's caption, except on a page, which answers with
        // an empty string.
        EXPECT_EQ(document.stepCaption("", "run"), a.caption);
        EXPECT_EQ(document.stepCaption("line", "run"), "line");
        EXPECT_FALSE(document.takesNumbers());
    }
}

// A page that carries its engine keeps the numbers read for it, draws its
// first steps and leaves the rest to the engine, with a word for a browser
// that runs no script.
TEST(Document, PageLeavesStepsPastItsFirstToItsEngine) {
    StringOutput out;
    {
        const OpenDocument open(Format::page, startOn(out, true, "AGFzbQ=="));
        Document& page = *open;
        EXPECT_TRUE(page.takesNumbers());
        page.writeNumber(-3);
        // Beginning a drawing is what counts here, as endStepDrawing is never called. Exactly
        // pageDrawnSteps of them are accepted.
        for (std::uint64_t step = 1; step <= pageDrawnSteps; ++step) {
            ASSERT_TRUE(page.beginStepDrawing("drawn"));
        }
        // Marks the spot where refusals begin. Accepted drawings leave nothing before it, and the
        // notice comes after it, once, despite two refused drawings and a lone caption.
        page.out().write("|");
        EXPECT_FALSE(page.beginStepDrawing("left"));
        EXPECT_FALSE(page.beginStepDrawing("left"));
        page.captionAlone("left alone");
        page.out().flush();
    }
    EXPECT_EQ(out.text(),
              "<data class=\"number\" value=\"-3\"></data>|<noscript><p class=\"caption\" "
              "id=\"steps-left\">The steps after these are computed by the page's script: they "
              "show in a browser that runs it.</p></noscript>\n");
}

// The rows of the formats' table: one a format, in its order, and the views
// given together that each refuses.
TEST(Document, TableHasARowAFormat) {
    int at = 0;
    for (const FormatRules* rules = formatsBegin(); rules != formatsEnd(); ++rules, ++at) {
        // A row's place equals its enumerator's value, so a format added in the middle of one list
        // but not the other fails here.
        EXPECT_EQ(static_cast<int>(rules->format), at);
        // Comparing addresses shows that rulesOf returns the row itself and not a copy.
        EXPECT_EQ(&rulesOf(rules->format), rules);
        const bool text = rules->format == Format::sideways || rules->format == Format::topDown;
        EXPECT_EQ(rules->picture, !text) << at;
        // A format that checks widths must also have an example of one, and a format that checks
        // none must have no example.
        EXPECT_EQ(rules->fits != nullptr, rules->fitExample != nullptr) << at;
        // A format limited to one picture names another to use for steps, and that one must not
        // have the same limit.
        if (rules->onePicture) {
            EXPECT_FALSE(rulesOf(rules->forSteps).onePicture) << at;
        }
        if (rules->needsTree) {
            // The formats offered when there is no tree must not need a tree themselves.
            for (const Format other : rules->withoutTree) {
                EXPECT_FALSE(rulesOf(other).needsTree) << at;
            }
        }
    }
    EXPECT_EQ(at, 6);
    // Keeps the conditional checks in the loop from passing unused: svg has both onePicture and
    // needsTree, so each branch runs at least once.
    EXPECT_TRUE(rulesOf(Format::svg).onePicture && rulesOf(Format::svg).needsTree);
    EXPECT_TRUE(rulesOf(Format::page).carriesEngine);
}

TEST(Document, FitsLengthsOfItsOwnLanguage) {
    struct Width {
        const char* width;
        bool svg, forest;
    };
    // Bare numbers and px suit svg alone, em and TeX lengths forest alone, cm and in both. Zero is
    // refused by value, so "0.0cm" fails with its valid unit, and a point needs digits after it.
    const Width table[] = {
        {"800", true, false},         {"800px", true, false},       {"12cm", true, true},
        {"1.5in", true, true},        {"10em", false, true},        {"0.8\\textwidth", false, true},
        {"\\linewidth", false, true}, {"0", false, false},          {"0.0cm", false, false},
        {"1.cm", false, false},       {"1..2cm", false, false},     {"", false, false},
        {"px", false, false},         {"10furlongs", false, false},
    };
    for (const Width& w : table) {
        // fits is a pointer that may be null in the table, so it is called only for formats known
        // to have it.
        EXPECT_EQ(rulesOf(Format::svg).fits(w.width), w.svg) << w.width;
        EXPECT_EQ(rulesOf(Format::forest).fits(w.width), w.forest) << w.width;
    }
}

// A format that only a test knows, to show that a new one is a document of
// its own and nothing more in the dialogue: a run between BEGIN and END,
// every other line quoted with "> ", each drawing sideways in a fence,
// captioned by the step's line, coloured as text is, a heap's array never
// shown; a run with no numbers draws the empty tree, as pictures do.
class FencedDocument : public Document {
public:
    explicit FencedDocument(Output& out)
        : Document(out, Format::sideways, &quoted_), quoted_(out, "> ") {}

    void beginRun() override {
        out().write("BEGIN");
        out().endLine();
    }
    void endQuestions(bool, bool) override { endText(); }
    void endRun() override {
        // Closes a quoted line that is still open; otherwise END would continue that line.
        endText();
        out().write("END");
        out().endLine();
    }
    void beginDrawing(std::string_view caption) override {
        endText();
        out().write("```");
        // Follows the fence directly, so a step opens with "```Insert 2: ..." and a drawing
        // without a caption with a bare fence.
        out().write(caption);
        out().endLine();
    }
    void endDrawing() override {
        out().write("```");
        out().endLine();
    }
    // The step's line is held back as a caption and not quoted: in the expected run it shows only
    // on the fence.
    void beginStepLine() override { quoted_.beginCaption(false); }
    std::string_view endStepLine() override { return quoted_.endCaption(); }
    bool showsArray(bool) const override { return false; }
    bool marks(bool colour, bool) const override { return colour; }

private:
    LineComments quoted_;
};

TEST(Document, ANewFormatIsADocumentOfItsOwn) {
    struct Run {
        const char* input;
        bool steps;
        std::string expected;
        int status;
    };
    // In the first run 1 < 2 puts 1 to the left. The second promises two numbers but gives one:
    // its step is drawn once, the status is 1, and END is still written.
    const Run runs[] = {
        {"2 2 1", false,
         "BEGIN\n> count? Enter 2 number(s) to be inserted to the tree, separate them by space: \n"
         "```\nThe tree is rotated side-ways to the left:\nROOT: 2\n        LEFT: 1\n```\nEND\n",
         0},
        {"2 2", true,
         "BEGIN\n> count? Enter 2 number(s) to be inserted to the tree, separate them by space: \n"
         "```Insert 2: 2 goes in as the root.\nThe tree is rotated side-ways to the left:\n"
         "ROOT: 2\n```\nEND\n",
         1},
        {"0", false,
         "BEGIN\n> count? \n```\nThe tree is rotated side-ways to the left:\n```\nEND\n", 0},
    };
    for (const Run& run : runs) {
        Input in(run.input);
        StringOutput out;
        StringOutput err;
        Options options;
        options.steps = run.steps;
        Bst tree;
        SearchHooks hooks;
        FencedDocument document(out);
        // The document is passed in, so options.format plays no part in choosing it. It writes to
        // the same out as the Console, which puts questions, drawings and frame in one string.
        const int status = runDialogue(tree, hooks, "count? ", Console{in, out, err, "prog"},
                                       options, OperationList(), document);
        EXPECT_EQ(out.text(), run.expected) << run.input;
        EXPECT_EQ(status, run.status) << run.input;
    }
}

}  // namespace

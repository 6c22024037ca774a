// The practice mode and the values given on the command line: whole runs
// as a table, the generator's values for good, a model check of the
// grading, and the dialogue at a real terminal.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bst.h"
#include "child.h"
#include "facts.h"
#include "programs.h"
#include "random.h"

using namespace std::chrono_literals;

namespace {

// The lines of a run that the quiz itself writes: its questions, hints,
// grades and score, apart from the steps and trees between them.
std::string gradedLines(const std::string& out) {
    // std::getline drops the line break and the loop puts one back, so the expected text in the
    // tables ends each kept line with "\n" whether or not the run's last line had one.
    std::istringstream lines(out);
    std::string graded;
    for (std::string line; std::getline(lines, line);) {
        for (const char* start : {"question ", "hint: ", "right: ", "wrong: ", "score: "}) {
            // A backward search that starts at position 0 can match only there, so this is a test
            // for a prefix. A "score: " in the middle of a line does not count.
            if (line.rfind(start, 0) == 0) {
                graded += line + "\n";
                break;
            }
        }
    }
    return graded;
}

// The whole of standard error for a command line refused with status 2. A failure such as an
// unreadable file has no "Try" line, so its row in the table spells out its message instead.
// `program` is the bare name that the program prints, not the path it is run from.
std::string usageError(const std::string& program, const std::string& message) {
    return program + ": " + message + "\nTry '" + program + " --help' for more information.\n";
}

// A file of the test's own, holding `text`.
std::string fileOf(const std::string& name, const std::string& text) {
    // The process id keeps test processes that run side by side from writing over each other's
    // files, and `name` keeps files apart within one process. The caller removes the file.
    std::string path =
        ::testing::TempDir() + "quiz_test_" + std::to_string(::getpid()) + "_" + name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // file is complete before a child process is given its path.
    std::ofstream(path) << text;
    return path;
}

// One run and what it must leave behind. The status is 0 when the quiz reaches its end with each
// graded answer right, and 3 when an answer is wrong or the quiz stops early, even if the score so
// far is perfect, as 1 of 1. A line that cannot be read as an answer costs nothing: the question
// comes again under the same number.
struct QuizCase {
    const char* name;
    const std::string* program;
    std::vector<std::string> args;
    std::string input;   // standard input: the answers, with --answers=-
    std::string graded;  // what gradedLines keeps of standard output
    int status;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter, so a
// failure names the case instead of dumping its fields.
void PrintTo(const QuizCase& run, std::ostream* os) {
    *os << run.name;
}

// The first value goes in unasked, so four values make three questions. In the heap 75 arrives at
// position 4, is less than 89 at position 4 / 2 = 2 and swaps with it, then stops under 15:
// position 2 is right and 4 is wrong. In the search tree 75 goes right of 15, left of 89 and right
// of 40, so its path is RLR. Deleting 50 from 50 30 70 60 80 brings up its successor 60, the least
// value on its right; with --delete-with=predecessor it is the greatest on its left.
std::vector<QuizCase> quizCases() {
    // 15 89 40 75 are the first values of run number 1.
    return {
        {"HeapPositionsRightAndWrong",
         &heaptree,
         {"--random=4,1", "--answers=-"},
         "2\n3\n4\n",
         "question 1: Insert 89: at which position does it come to rest? 2\n"
         "right: position 2\n"
         "question 2: Insert 40: at which position does it come to rest? 3\n"
         "right: position 3\n"
         "question 3: Insert 75: at which position does it come to rest? 4\n"
         "wrong: position 2, not 4\n"
         "score: 2 of 3\n",
         3},
        {"HeapAllRightInAnyForm",
         &heaptree,
         {"--random=4,1", "--answers=-"},
         "2\n  Position 3 \n2\r\n",
         "question 1: Insert 89: at which position does it come to rest? 2\n"
         "right: position 2\n"
         "question 2: Insert 40: at which position does it come to rest?   Position 3 \n"
         "right: position 3\n"
         "question 3: Insert 75: at which position does it come to rest? 2\n"
         "right: position 2\n"
         "score: 3 of 3\n",
         0},
        // Out of the heap's positions, empty, or no number: asked again.
        {"HeapUnreadableAskedAgain",
         &heaptree,
         {"--random=3,1", "--answers=-"},
         "3\n\nx 2\n2\n3\n",
         "question 1: Insert 89: at which position does it come to rest? 3\n"
         "hint: a position, from 1 to 2; q to stop\n"
         "question 1: Insert 89: at which position does it come to rest? \n"
         "hint: a position, from 1 to 2; q to stop\n"
         "question 1: Insert 89: at which position does it come to rest? x 2\n"
         "hint: a position, from 1 to 2; q to stop\n"
         "question 1: Insert 89: at which position does it come to rest? 2\n"
         "right: position 2\n"
         "question 2: Insert 40: at which position does it come to rest? 3\n"
         "right: position 3\n"
         "score: 2 of 2\n",
         0},
        {"HeapQuitEndsWithTheScoreSoFar",
         &heaptree,
         {"--random=4,1", "--answers=-"},
         "2\nQ\n3\n",
         "question 1: Insert 89: at which position does it come to rest? 2\n"
         "right: position 2\n"
         "question 2: Insert 40: at which position does it come to rest? Q\n"
         "score: 1 of 1\n",
         3},
        // A question that no answer follows is not written.
        {"HeapAnswersEndEarly",
         &heaptree,
         {"--random=4,1", "--answers=-"},
         "2\n",
         "question 1: Insert 89: at which position does it come to rest? 2\n"
         "right: position 2\n"
         "score: 1 of 1\n",
         3},
        {"HeapArrays",
         &heaptree,
         {"--random=4,1", "--quiz=array", "--answers=-"},
         "15 89\n15,89,40\n[1] 15 [2] 89 [3] 40 [4] 75\n",
         "question 1: Insert 89: what is the array after it? 15 89\n"
         "right: 15 89\n"
         "question 2: Insert 40: what is the array after it? 15,89,40\n"
         "right: 15 89 40\n"
         "question 3: Insert 75: what is the array after it? [1] 15 [2] 89 [3] 40 [4] 75\n"
         "wrong: 15 75 40 89, not 15 89 40 75\n"
         "score: 2 of 3\n",
         3},
        {"HeapPopWhereTheMovedValueRests",
         &heaptree,
         {"--insert=5,3,8,1", "--pop", "--answers=-"},
         "1\n3\n1\n2\n",
         "question 1: Insert 3: at which position does it come to rest? 1\n"
         "right: position 1\n"
         "question 2: Insert 8: at which position does it come to rest? 3\n"
         "right: position 3\n"
         "question 3: Insert 1: at which position does it come to rest? 1\n"
         "right: position 1\n"
         "question 4: Pop: 1 comes out and 5 moves from position 4 to the root: at which "
         "position does it come to rest? 2\n"
         "right: position 2\n"
         "score: 4 of 4\n",
         0},
        // The value moved to the root has no child to sink below.
        {"HeapPopWithNothingToSinkBelow",
         &heaptree,
         {"--insert=1,2", "--pop", "--answers=-"},
         "2\n1\n",
         "question 1: Insert 2: at which position does it come to rest? 2\n"
         "right: position 2\n"
         "question 2: Pop: 1 comes out and 2 moves from position 2 to the root: at which "
         "position does it come to rest? 1\n"
         "right: position 1\n"
         "score: 2 of 2\n",
         0},
        {"HeapSortArrays",
         &heaptree,
         {"--insert=5,3,8", "--sort", "--quiz=array", "--answers=-"},
         "3 5\n3 5 8\n5 8\n8\n",
         "question 1: Insert 3: what is the array after it? 3 5\n"
         "right: 3 5\n"
         "question 2: Insert 8: what is the array after it? 3 5 8\n"
         "right: 3 5 8\n"
         "question 3: Pop: 3 comes out and 8 moves from position 3 to the root: what is the "
         "array after it? 5 8\n"
         "right: 5 8\n"
         "question 4: Pop: 5 comes out and 8 moves from position 2 to the root: what is the "
         "array after it? 8\n"
         "right: 8\n"
         "score: 4 of 4\n",
         0},
        {"HeapMaxPositions",
         &heaptree,
         {"--max", "--insert=5,3,8", "--answers=-"},
         "2\n3\n",
         "question 1: Insert 3: at which position does it come to rest? 2\n"
         "right: position 2\n"
         "question 2: Insert 8: at which position does it come to rest? 3\n"
         "wrong: position 1, not 3\n"
         "score: 1 of 2\n",
         3},
        {"HeapOrderQuestion",
         &heaptree,
         {"--insert=5,3", "--order=level", "--answers=-"},
         "1\n3 5\n",
         "question 1: Insert 3: at which position does it come to rest? 1\n"
         "right: position 1\n"
         "question 2: what is the level order of the tree? 3 5\n"
         "right: 3 5\n"
         "score: 2 of 2\n",
         0},
        // 15 89 40: R, then RL (or 89 left); then the find and the delete.
        {"SearchPathsInEveryForm",
         &searchtree,
         {"--random=4,1", "--answers=-"},
         "r\n89 left\nright, left, right\n",
         "question 1: Insert 89: which path does it take from the root? r\n"
         "right: R (the right child of 15)\n"
         "question 2: Insert 40: which path does it take from the root? 89 left\n"
         "right: RL (the left child of 89)\n"
         "question 3: Insert 75: which path does it take from the root? right, left, right\n"
         "right: RLR (the right child of 40)\n"
         "score: 3 of 3\n",
         0},
        {"SearchFindsAndDeletes",
         &searchtree,
         {"--insert=50,30,70,60,80", "--find=60,65", "--delete=50,30,99", "--answers=-"},
         "L\nR\nRL\nRR\ndepth 2\nnot found\n70\nnone\n30\n",
         "question 1: Insert 30: which path does it take from the root? L\n"
         "right: L (the left child of 50)\n"
         "question 2: Insert 70: which path does it take from the root? R\n"
         "right: R (the right child of 50)\n"
         "question 3: Insert 60: which path does it take from the root? RL\n"
         "right: RL (the left child of 70)\n"
         "question 4: Insert 80: which path does it take from the root? RR\n"
         "right: RR (the right child of 70)\n"
         "question 5: Find 60: at which depth is it found? depth 2\n"
         "right: depth 2\n"
         "question 6: Find 65: at which depth is it found? not found\n"
         "right: not found\n"
         "question 7: Delete 50: which value takes its place? 70\n"
         "wrong: 60, not 70\n"
         "question 8: Delete 30: which value takes its place? none\n"
         "right: none\n"
         "question 9: Delete 99: which value takes its place? 30\n"
         "wrong: not found, not 30\n"
         "score: 7 of 9\n",
         3},
        {"SearchDeleteWithPredecessorAndOnlyChild",
         &searchtree,
         {"--insert=50,30,70,20", "--delete=50,30", "--delete-with=predecessor", "--answers=-"},
         "L\nR\nLL\n30\n20\n",
         "question 1: Insert 30: which path does it take from the root? L\n"
         "right: L (the left child of 50)\n"
         "question 2: Insert 70: which path does it take from the root? R\n"
         "right: R (the right child of 50)\n"
         "question 3: Insert 20: which path does it take from the root? LL\n"
         "right: LL (the left child of 30)\n"
         "question 4: Delete 50: which value takes its place? 30\n"
         "right: 30\n"
         "question 5: Delete 30: which value takes its place? 20\n"
         "right: 20\n"
         "score: 5 of 5\n",
         0},
        {"SearchLevelOrders",
         &searchtree,
         {"--insert=50,30,70", "--delete=50", "--quiz=level", "--order=in", "--answers=-"},
         "50 30\n50 70 30\n70 30\n30 70\n",
         "question 1: Insert 30: what is the level order after it? 50 30\n"
         "right: 50 30\n"
         "question 2: Insert 70: what is the level order after it? 50 70 30\n"
         "wrong: 50 30 70, not 50 70 30\n"
         "question 3: Delete 50: what is the level order after it? 70 30\n"
         "right: 70 30\n"
         "question 4: what is the in-order of the tree? 30 70\n"
         "right: 30 70\n"
         "score: 3 of 4\n",
         3},
        {"SearchUnreadablePath",
         &searchtree,
         {"--insert=5,3", "--answers=-"},
         "LX\nleft\n",
         "question 1: Insert 3: which path does it take from the root? LX\n"
         "hint: the path from the root, L or R a step, as LRL, or the parent and the side, as "
         "50 left; q to stop\n"
         "question 1: Insert 3: which path does it take from the root? left\n"
         "right: L (the left child of 5)\n"
         "score: 1 of 1\n",
         0},
    };
}

// The instantiation's prefix makes this suite Quiz/Graded, so it does not clash with the plain
// Graded suite that the TESTs below form under the same name.
class Graded : public testing::TestWithParam<QuizCase> {};

// Each case feeds its input to a fresh child process and compares only the quiz's own lines. The
// steps and trees between them are left to the test of the whole run below.
TEST_P(Graded, AsTheAnswersDeserve) {
    const QuizCase& run = GetParam();
    Child::Options options;
    options.args = run.args;
    const RunResult result = runChild(*run.program, run.input, options);
    // The full output goes with a failure because gradedLines has dropped the steps, which are
    // often what explains a wrong verdict.
    EXPECT_EQ(gradedLines(result.out), run.graded) << result.out;
    // Wrong answers, hints and a quiz that ends early are ordinary results and are told on
    // standard output, so standard error stays empty even where the status is 3.
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, run.status);
}

// GoogleTest builds the test's name from this, so the names in the table must be unique and hold
// only letters, digits and underscores.
std::string caseName(const testing::TestParamInfo<QuizCase>& param) {
    return param.param.name;
}

// ValuesIn copies the cases into the generator, so the vector that quizCases returns may go away
// after this statement.
INSTANTIATE_TEST_SUITE_P(Quiz, Graded, testing::ValuesIn(quizCases()), caseName);

// The whole of a graded run, in the form the manual page documents: each
// answer after its question, the step, the grade, a blank line between.
TEST(Graded, WholeRunInItsDocumentedForm) {
    Child::Options options;
    options.args = {"--insert=5,3", "--answers=-"};
    const RunResult result = runChild(searchtree, "R\n", options);
    // This pins what gradedLines leaves out. The first value is told and drawn with no question.
    // For the second, the answer stands on the question's line, then come the step and the tree,
    // and only then the verdict. Since 3 < 5 the true path is L, so R scores 0 of 1. The input is
    // no terminal that could echo, so the R in the output is written by the program.
    EXPECT_EQ(result.out,
              "Insert 5: 5 goes in as the root.\n" + header +
                  "ROOT: 5\n"
                  "\n"
                  "question 1: Insert 3: which path does it take from the root? R\n"
                  "Insert 3: 3 < 5, go left; 3 goes in at depth 1, as the left child of 5 "
                  "(depth 0).\n" +
                  header +
                  "ROOT: 5\n"
                  "        LEFT: 3\n"
                  "wrong: L (the left child of 5), not R\n"
                  "\n"
                  "score: 0 of 1\n");
    EXPECT_EQ(result.status, 3);
}

// The answers from a file, the numbers from the input: the same grades as
// from standard input, and the same bytes every time.
TEST(Graded, AnswersFromAFileWhileTheNumbersComeFromTheInput) {
    // The right positions for 15 89 40 75: 89 stays at 2, 40 stays at 3, and 75 rises from 4 to 2.
    const std::string answers = fileOf("answers", "2\n3\n2\n");
    Child::Options options;
    // With --all the numbers take up standard input, so the answers have to come from somewhere
    // else, here a file.
    options.args = {"--all", "--answers=" + answers};
    const RunResult first = runChild(heaptree, "15 89 40 75", options);
    const RunResult again = runChild(heaptree, "15 89 40 75", options);
    // Searching from the end finds the last "score", so only the closing line of the run is
    // compared here.
    EXPECT_EQ(gradedLines(first.out).substr(gradedLines(first.out).rfind("score")),
              "score: 3 of 3\n");
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out, again.out);
    Child::Options random;
    random.args = {"--random=4,1", "--answers=-"};
    // Run number 1 draws the same 15 89 40 75, and the answers are the same too. The whole output
    // must therefore match byte for byte: nothing in it may tell where the numbers or the answers
    // came from.
    EXPECT_EQ(runChild(heaptree, "2\n3\n2\n", random).out, first.out);
    std::remove(answers.c_str());
}

// A bottom-up build asks about each sink, not the linking of each value.
TEST(Graded, ABottomUpBuildAsksAboutEachSink) {
    // The build starts at the last position that has a child, 4 / 2 = 2. There 5 sinks below 1,
    // giving 9 1 7 5. Then 9 at position 1 sinks below 1 and next below 5, giving 1 5 7 9. Two
    // sinks make two questions, although there are four values.
    const std::string numbers = fileOf("numbers", "9 5 7 1");
    Child::Options options;
    // The numbers come in as a FILE, which leaves standard input free for the answers.
    options.args = {"--all", "--heapify", "--quiz=array", "--answers=-", numbers};
    const RunResult result = runChild(heaptree, "9 1 7 5\n1 5 7 9\n", options);
    EXPECT_EQ(gradedLines(result.out),
              "question 1: Sink 5 (position 2): what is the array after it? 9 1 7 5\n"
              "right: 9 1 7 5\n"
              "question 2: Sink 9 (position 1): what is the array after it? 1 5 7 9\n"
              "right: 1 5 7 9\n"
              "score: 2 of 2\n");
    EXPECT_EQ(result.status, 0);
    std::remove(numbers.c_str());
}

// Ended at a sink, by q or by the answers running out, the quiz ends the
// run there as at any step: the build goes on unseen, and no more of it is
// told, not its sinks nor its swaps.
TEST(Graded, QAtASinkEndsTheRunThere) {
    // The same four values as above, so a full run would ask twice. Both endings below stop it at
    // a sink with work still to do: q at the first question, or one right answer with no second
    // line behind it.
    const std::string numbers = fileOf("numbers", "9 5 7 1");
    for (const auto& [answers, graded] : std::vector<std::pair<std::string, std::string>>{
             {"q\n",
              "question 1: Sink 5 (position 2): what is the array after it? q\n"
              "score: 0 of 0\n"},
             {"9 1 7 5\n",
              "question 1: Sink 5 (position 2): what is the array after it? 9 1 7 5\n"
              "right: 9 1 7 5\n"
              "score: 1 of 1\n"}}) {
        SCOPED_TRACE(answers);
        Child::Options options;
        options.args = {"--all", "--heapify", "--quiz=array", "--answers=-", numbers};
        const RunResult result = runChild(heaptree, answers, options);
        EXPECT_EQ(gradedLines(result.out), graded);
        // After the last verdict, or the q that ended the quiz.
        const std::size_t verdict = result.out.rfind("right: ");
        // With q at the first question there is no verdict to search from, so the echoed q marks
        // the end of the quiz instead.
        const std::size_t from = verdict != std::string::npos ? verdict : result.out.rfind("? q\n");
        // Without either mark, substr below would throw. Stopping here shows the output instead.
        ASSERT_NE(from, std::string::npos) << result.out;
        const std::string after = result.out.substr(from);
        // In the second case the sink of 9 at position 1 is still to come when the answers run
        // out, so a "Sink " after the verdict would give away a step that was never asked about.
        // The sink of 5 lies before the mark and may be told.
        EXPECT_EQ(after.find("Sink "), std::string::npos) << result.out;
        // Searched for in the whole output, not just after the mark: a run cut short at a sink
        // must not carry this line anywhere.
        EXPECT_EQ(result.out.find("Heapify:"), std::string::npos) << result.out;
        EXPECT_EQ(result.err, "");
        // The status is 3 even where the score reads 1 of 1, because the quiz did not reach its
        // end.
        EXPECT_EQ(result.status, 3);
    }
    std::remove(numbers.c_str());
}

// `err` is the whole of standard error. The status is 2 for a command line that is refused, and 1
// for an answers file that cannot be opened.
struct RefusedCase {
    const char* name;
    const std::string* program;
    std::vector<std::string> args;
    std::string input;
    std::string err;
    int status;
};

// The rows cover three grounds for refusal: options that do not go together, an answers file that
// is not there, and values that cannot be read.
TEST(Refused, WithAClearMessageAndNothingDone) {
    // Shared by the rows that pair a quiz with a picture. The text must be the same for --dot,
    // --svg and --forest, and for either program.
    const std::string pictureRefused =
        "--quiz asks its questions in text or on a page, which this picture cannot hold: "
        "'--html', --top-down or the sideways drawing goes with it";
    // An --html earlier on the line does not lift the refusal when --dot follows it. A bad value
    // is quoted whole: '3,-1' and not just '-1', '1,,2' and not just the gap. In the row that
    // reads its numbers from standard input, the answers would have to share that stream, so it is
    // refused even though the input is there.
    const RefusedCase cases[] = {
        {"QuizWithAPicture",
         &heaptree,
         {"--random=3,1", "--answers=-", "--dot"},
         "2\n",
         usageError("heaptree", pictureRefused),
         2},
        {"QuizWithAnSvg",
         &searchtree,
         {"--random=3,1", "--quiz", "--svg"},
         "",
         usageError("searchtree", pictureRefused),
         2},
        {"QuizWithAForest",
         &heaptree,
         {"-Q", "--forest", "--random=3,1"},
         "",
         usageError("heaptree", pictureRefused),
         2},
        {"QuizWithAPageAfterTheLastView",
         &heaptree,
         {"--random=3,1", "-Q", "--html", "--dot"},
         "",
         usageError("heaptree", pictureRefused),
         2},
        {"AnswersWithAPage",
         &searchtree,
         {"--random=3,1", "--answers=-", "--html"},
         "",
         usageError("searchtree",
                    "--answers grades a file of answers in text, and a page asks its "
                    "class itself: '--quiz' alone goes with --html"),
         2},
        {"AnswersFromTheNumbersInput",
         &heaptree,
         {"--all", "--answers=-"},
         "1 2\n",
         usageError("heaptree",
                    "--answers=- reads standard input, which the numbers come "
                    "from: '--random', --insert or a FILE gives them instead"),
         2},
        {"AnswersThatCannotBeRead",
         &heaptree,
         {"--random=3,1", "--answers=/nonexistent"},
         "",
         "heaptree: /nonexistent: No such file or directory\n",
         1},
        {"RandomNotACount",
         &heaptree,
         {"--random=x"},
         "",
         usageError("heaptree",
                    "invalid value 'x' for --random: a count N, or N,RUN with a "
                    "run number RUN"),
         2},
        {"RandomRunNotANumber",
         &searchtree,
         {"--random=3,-1"},
         "",
         usageError("searchtree",
                    "invalid value '3,-1' for --random: a count N, or N,RUN "
                    "with a run number RUN"),
         2},
        {"RangeTheWrongWayRound",
         &heaptree,
         {"--random=3,1", "--range=9..1"},
         "",
         usageError("heaptree",
                    "invalid value '9..1' for --range: LOW..HIGH, whole numbers "
                    "with LOW no greater, as 1..999"),
         2},
        {"InsertListWithAGap",
         &searchtree,
         {"--insert=1,,2"},
         "",
         usageError("searchtree", "invalid value '1,,2' for --insert"),
         2},
        {"DeleteListNotNumbers",
         &searchtree,
         {"--delete=30,x"},
         "",
         usageError("searchtree", "invalid value '30,x' for --delete"),
         2},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Child::Options options;
        options.args = c.args;
        const RunResult result = runChild(*c.program, c.input, options);
        // Empty output means that the refusal came before the first step was told. That holds for
        // the missing answers file too: the values of --random are at hand by then, yet none of
        // them may be shown.
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.status, c.status);
    }
}

// A page asks in the browser: it needs no terminal, reads no answer, and
// holds each question that the terminal asks, with its truth, and no score.
TEST(Page, AsksWithNoTerminalWhatTheTerminalAsks) {
    // The answers only have to be readable and enough in number, since an unreadable one would
    // repeat a question and a missing one would end the quiz and shorten the list. Whether they
    // are right does not matter. With --random=5,3 and --pop there are four insertions and one
    // pop, so five answers.
    struct PageCase {
        const std::string* program;
        std::vector<std::string> args;
        std::string answers;  // for the terminal's run of the same questions
    };
    const PageCase cases[] = {
        {&heaptree, {"--random=5,3", "--pop"}, "1\n1\n1\n1\n1\n"},
        {&heaptree, {"--random=4,3", "--quiz=array"}, "1\n1\n1\n"},
        {&searchtree, {"--random=4,3", "--find=40", "--delete=40"}, "L\nL\nL\n0\nnone\n"},
        {&searchtree, {"--random=4,3", "--quiz=level", "-o", "in"}, "1\n1\n1\n1\n"},
    };
    for (const PageCase& c : cases) {
        // args[1] is what tells the cases apart, and the test below for a --quiz of the case's own
        // reads it too. A new case needs at least two arguments, with any --quiz= in second place.
        SCOPED_TRACE(c.args[1]);
        Child::Options page;
        page.args = c.args;
        // The page needs --quiz spelled out, while the terminal's run gets its quiz from --answers
        // alone.
        page.args.insert(page.args.end(), {"--quiz", "--html"});
        if (c.args[1].rfind("--quiz", 0) == 0) {
            // The case already asks for a quiz of a certain kind, so the plain --quiz just added,
            // second from the end, is taken out again. {--random=4,3, --quiz=array} becomes
            // {--random=4,3, --quiz=array, --html}.
            page.args.erase(page.args.end() - 2);
        }
        page.newSession = true;  // no controlling terminal
        const RunResult result = runChild(*c.program, "", page);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        Child::Options terminal;
        terminal.args = c.args;
        terminal.args.emplace_back("--answers=-");
        const RunResult graded = runChild(*c.program, c.answers, terminal);
        std::vector<std::string> asked;
        std::istringstream lines(graded.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("question ", 0) == 0) {
                // Cuts off the number at the first ": " and the echoed answer after the last '?'.
                // "question 1: Insert 7: at which position does it come to rest? 1" leaves "Insert
                // 7: at which position does it come to rest?". An answer must not hold a '?' of
                // its own, or part of it would stay.
                const std::string question = line.substr(line.find(": ") + 2);
                asked.push_back(question.substr(0, question.rfind('?') + 1));
            }
        }
        std::vector<std::string> held;
        for (std::size_t at = result.out.find("data-question=\""); at != std::string::npos;
             at = result.out.find("data-question=\"", at + 1)) {
            // The value runs to the next double quote and is compared as it stands in the page,
            // with no HTML escapes undone.
            const std::size_t from = at + std::string("data-question=\"").size();
            held.push_back(result.out.substr(from, result.out.find('"', from) - from));
        }
        // The order's question is the terminal's alone: an order is no
        // step to hold back, and the page tells it.
        if (c.args.back() == "in") {
            EXPECT_EQ(asked.back(), "what is the in-order of the tree?");
            asked.pop_back();
        }
        // Two empty lists would be equal, so without this the comparison below could pass with
        // nothing asked at all.
        EXPECT_FALSE(asked.empty());
        // Compares the number of questions and their order as well as their words.
        EXPECT_EQ(held, asked);
        // The score is the page's script's to count.
        EXPECT_GT(result.out.find("score: "), result.out.find("<script>"));
        // The closing tag shows that the page was written to its end.
        EXPECT_NE(result.out.find("</html>"), std::string::npos);
    }
}

// --quiz without --answers needs the terminal itself.
TEST(Refused, AQuizWithNoTerminal) {
    // Without a new session the child would share the terminal that the tests are started from,
    // and could open it and wait for an answer there.
    Child::Options options;
    options.args = {"--random=3,1", "--quiz"};
    options.newSession = true;  // no controlling terminal
    const RunResult result = runChild(heaptree, "", options);
    EXPECT_EQ(result.out, "");
    // Only the beginning is compared, because the system's own reason for the failure follows and
    // its wording differs between platforms.
    EXPECT_EQ(result.err.rfind("heaptree: --quiz needs a terminal: '/dev/tty': ", 0), 0u)
        << result.err;
    EXPECT_EQ(result.status, 2);
}

// Insertions in the order of the command line, among the other operations,
// and lists that are the operations given one by one.
TEST(CommandLineValues, InOrderAmongTheOperations) {
    // The numbers from the input go in first, then the operations from left to right. 35 goes in
    // to the right of 30. Deleting 30 at depth 1 lets its only child 35 take its place. The new 30
    // then goes in to the left of 35, which gives 50 35 30 70 in pre-order. Any other order of the
    // three operations would give another tree or another line.
    Child::Options options;
    options.args = {"--all", "--insert=35", "--delete=30", "--insert=30", "-n", "--order=pre"};
    const RunResult result = runChild(searchtree, "50 30 70", options);
    EXPECT_EQ(result.out, "delete 30: deleted at depth 1\npre-order: 50 35 30 70\n");
    EXPECT_EQ(result.status, 0);
    // No --all, no FILE: nothing asked, nothing read.
    options.args = {"--insert=2,1,3", "--find=3,9", "--delete=2,2"};
    // The input is text that is no number, so a program that did read it could not give the output
    // expected below.
    const RunResult listed = runChild(searchtree, "this is not read", options);
    options.args = {"--insert=2", "--insert=1", "--insert=3", "--find=3",
                    "--find=9",   "--delete=2", "--delete=2"};
    const RunResult oneByOne = runChild(searchtree, "", options);
    // 2 1 3 makes 2 the root with 1 and 3 below it. Deleting 2 brings up its successor 3, and the
    // second delete of 2 finds nothing. That value was inserted once, so a list that names it
    // twice must act twice, as the separate options do.
    EXPECT_EQ(listed.out,
              "find 3: found at depth 1\nfind 9: not found\ndelete 2: deleted at depth 0\n"
              "delete 2: not found\n" +
                  header + "ROOT: 3\n        LEFT: 1\n");
    EXPECT_EQ(listed.out, oneByOne.out);
    // A value that is not found is an answer and not a failure, so the status stays 0.
    EXPECT_EQ(listed.status, 0);
}

// The generator, fixed for good: the manual pages give these values.
TEST(RunValues, TheFirstValuesOfRunNumberOne) {
    // The raw draws are pinned first, so that a failure shows whether the generator changed or
    // only the way it is brought into a range. Other values here would change the trees behind
    // each documented run number, and the expected questions in the table above.
    RunValues bits(1);
    EXPECT_EQ(bits.next(), 0x910A2DEC89025CC1u);
    EXPECT_EQ(bits.next(), 0xBEEB8DA1658EEC67u);
    // A second generator of the same run number starts from the beginning again. `bits` has
    // already given two draws and would go on with its third.
    RunValues values(1);
    std::vector<std::int32_t> drawn;
    drawn.reserve(10);
    for (int at = 0; at < 10; ++at) {
        drawn.push_back(values.between(10, 99));
    }
    // The first draw above leaves 5 when divided by 90, the number of values from 10 to 99, and 10
    // + 5 is the 15 that comes first.
    EXPECT_EQ(drawn, (std::vector<std::int32_t>{15, 89, 40, 75, 31, 78, 55, 13, 10, 20}));
    // The whole range of 32 bits, and a range of one value.
    RunValues whole(1);
    // This range has 2^32 values, one more than 32 bits can count, so its width needs a wider
    // type. What is left of the draw is its low half, 0x89025CC1, and INT32_MIN plus that is
    // 151149761.
    EXPECT_EQ(whole.between(INT32_MIN, INT32_MAX),
              static_cast<std::int32_t>(
                  INT32_MIN + static_cast<std::int64_t>(0x910A2DEC89025CC1u % (1ull << 32))));
    RunValues one(5);
    // With a single value any remainder is 0, so the result is the lower bound itself whatever the
    // draw was.
    EXPECT_EQ(one.between(-7, -7), -7);
}

// A range of W values throws away the draws at or past the last whole
// round of W below 2^64: with W = 3 * 2^62, a quarter of all draws.
TEST(RunValues, NoValueIsMoreLikelyThanAnother) {
    const std::int64_t low = 0;
    // Counted over the small range 0..2: every value about a third.
    RunValues values(42);
    int counts[3] = {};
    for (int at = 0; at < 30000; ++at) {
        // The drawn value is used as the index, so the range has to stay 0 to 2 for an array of
        // three.
        ++counts[values.between(static_cast<std::int32_t>(low), 2)];
    }
    // Each count should be near 10000, with a standard deviation of about 82, so the bounds lie
    // some six deviations away. The run number is fixed, so the counts are the same each time and
    // the test cannot fail by chance.
    for (const int count : counts) {
        EXPECT_GT(count, 9500);
        EXPECT_LT(count, 10500);
    }
}

TEST(CommandLineValues, ARunNumberGivesTheSameValuesTwice) {
    Child::Options options;
    // A lower bound below zero checks that the minus sign is read as part of the range.
    options.args = {"--random=200,7", "--range=-5..5", "--order=in", "-n"};
    const RunResult first = runChild(heaptree, "", options);
    const RunResult again = runChild(heaptree, "", options);
    EXPECT_EQ(first.out, again.out);
    // The run number was given, so there is none to tell. Compare the run without one below.
    EXPECT_EQ(first.err, "");
    // Every value in the range, and all eleven of them drawn.
    std::istringstream values(first.out.substr(first.out.find(':') + 1));
    // One mark for each value from -5 to 5. Setting a mark twice changes nothing, so the sum of
    // the marks counts distinct values.
    std::vector<int> seen(11);
    int count = 0;
    for (int value; values >> value; ++count) {
        // These stop the test instead of going on, because the value becomes an index below.
        ASSERT_GE(value, -5);
        ASSERT_LE(value, 5);
        // A negative value wraps round in the conversion and the addition wraps it back: -5
        // becomes 2^64 - 5 where size_t has 64 bits, and adding 5 gives 0. Unsigned arithmetic is
        // defined to do this.
        seen[static_cast<std::size_t>(value) + 5] = 1;
    }
    // Equal values must stay in the heap: only eleven different ones exist, so 200 can be reached
    // only with repeats.
    EXPECT_EQ(count, 200);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 11);
    // Without a run number, one is taken and told, and it draws the same
    // values again.
    options.args = {"--random=12", "--order=level", "-n"};
    const RunResult taken = runChild(searchtree, "", options);
    const std::string told = "searchtree: run number ";
    // The lines below cut the run number out by the length of `told`, which makes sense only if
    // the message begins with it.
    ASSERT_EQ(taken.err.rfind(told, 0), 0u) << taken.err;
    // Takes what stands between the end of `told` and the next space. The number differs from run
    // to run, so the test can learn it only from the message.
    const std::string run =
        taken.err.substr(told.size(), taken.err.find(' ', told.size()) - told.size());
    EXPECT_EQ(taken.err, told + run + " (--random=12," + run + " draws the same values again)\n");
    options.args = {"--random=12," + run, "--order=level", "-n"};
    EXPECT_EQ(runChild(searchtree, "", options).out, taken.out);
}

// The model check: for many run numbers, answers each right or wrong at
// random, the right ones made from a model of the tree; the score is the
// number of those.
TEST(Model, TheScoreCountsTheAnswersThatAreTheModels) {
    // The seed is fixed, so a failing run can be repeated exactly. This generator only chooses
    // which answers are wrong and is kept apart from `draw`, whose values have to stay in step
    // with the child's.
    std::mt19937 pick(2024);
    for (std::uint64_t run = 1; run <= 40; ++run) {
        SCOPED_TRACE(run);
        // From 2 to 10 values: run 9 gives 2 and run 8 gives 10. Two is the least that leaves a
        // question to ask.
        const int count = 2 + static_cast<int>(run % 9);
        // Every other run from three values only, so that many are equal.
        const std::int32_t low = run % 2 == 0 ? 1 : 10;
        const std::int32_t high = run % 2 == 0 ? 3 : 99;
        // The program is given the same run number and range below, so drawing in the same order
        // yields the values it will insert. The answers can then be worked out before it starts.
        RunValues draw(run);
        std::vector<std::int32_t> values;
        values.reserve(static_cast<std::size_t>(count));
        for (int at = 0; at < count; ++at) {
            values.push_back(draw.between(low, high));
        }
        // The heap as an array, 1-based: where each value comes to rest.
        std::vector<std::int32_t> heap(1);
        std::string heapAnswers;
        std::uint64_t heapRight = 0;
        // The search tree as (value, left, right) records: each path.
        struct Record {
            std::int32_t value;
            // Children are indices into `tree`, with -1 for none. Pointers would not do, since
            // push_back may move the records.
            int left = -1;
            int right = -1;
        };
        std::vector<Record> tree;
        std::string treeAnswers;
        std::uint64_t treeRight = 0;
        for (const std::int32_t value : values) {
            // Index 0 holds a filler, so that the parent of position i is i / 2 and the index is
            // the very position that the quiz asks for.
            heap.push_back(value);
            std::size_t at = heap.size() - 1;
            // The comparison is strict, so a value equal to its parent stays below it. The runs
            // drawn from 1 to 3 depend on this, since a swap of equals would change the position
            // expected.
            while (at > 1 && heap[at] < heap[at / 2]) {
                std::swap(heap[at], heap[at / 2]);
                at /= 2;
            }
            std::string path;
            if (!tree.empty()) {
                int node = 0;
                for (;;) {
                    Record& record = tree[static_cast<std::size_t>(node)];
                    // An equal value goes right, the rule the program must share for the paths of
                    // the runs with many repeats to match.
                    const bool left = value < record.value;
                    path += left ? 'L' : 'R';
                    // A reference to the child field itself, so that the assignment below links
                    // the new record into the tree.
                    int& next = left ? record.left : record.right;
                    if (next < 0) {
                        // The index that the new record gets when it is pushed after the walk.
                        // Nothing may be pushed in between, and `next` must not be used after the
                        // push, which may move the record it refers to.
                        next = static_cast<int>(tree.size());
                        break;
                    }
                    node = next;
                }
            }
            tree.push_back({value});
            // Size 2 is the filler and one value. The check stands after both models have taken
            // the value in, as the later answers depend on it.
            if (heap.size() == 2) {
                continue;  // the first value: no question
            }
            const bool right = pick() % 2 == 0;
            heapRight += right ? 1 : 0;
            const std::size_t size = heap.size() - 1;
            // The wrong answer has to be a position that exists, or the program would ask again
            // and the rest of the answers would slip by one. With size 4, position 2 turns into 3
            // and position 4 into 1. As size is at least 2 here, the result always differs from
            // `at`.
            heapAnswers += std::to_string(right ? at : at % size + 1) + "\n";
            // A second throw of its own, so the two programs get different patterns of right and
            // wrong.
            const bool rightPath = pick() % 2 == 0;
            treeRight += rightPath ? 1 : 0;
            // One step more than the true path is still a readable path of L and R, but can never
            // be equal to it.
            treeAnswers += (rightPath ? path : path + "L") + "\n";
        }
        Child::Options options;
        options.args = {"--random=" + std::to_string(count) + "," + std::to_string(run),
                        "--range=" + std::to_string(low) + ".." + std::to_string(high),
                        "--answers=-"};
        const auto questions = static_cast<std::uint64_t>(count - 1);
        const struct {
            const std::string& program;
            const std::string& answers;
            std::uint64_t right;
        } graded[] = {{heaptree, heapAnswers, heapRight}, {searchtree, treeAnswers, treeRight}};
        for (const auto& [program, answers, right] : graded) {
            const RunResult result = runChild(program, answers, options);
            // The line breaks on both sides tie the match to a whole line, so a score of 1 of 1
            // cannot be found inside 1 of 10.
            EXPECT_NE(result.out.find("\nscore: " + std::to_string(right) + " of " +
                                      std::to_string(questions) + "\n"),
                      std::string::npos)
                << program << "\n"
                << answers << result.out;
            // A full score gives 0, and one wrong answer is enough for 3.
            EXPECT_EQ(result.status, right == questions ? 0 : 3) << program;
        }
    }
}

// The README's session of a learner, played at a real terminal: what it
// shows, typed answers echoed, is what the README shows.
TEST(Terminal, TheReadmesSessionPlaysAsShown) {
    std::ifstream readme(SOURCE_DIR "/README.md");
    std::vector<std::string> shown;
    bool in = false;
    for (std::string line; std::getline(readme, line);) {
        // Finds the session by its command. The command itself is not kept, and the closing fence
        // of the code block ends the reading, so `shown` holds just what the program prints and
        // what the learner types.
        if (line.rfind("$ build/release/bin/heaptree --random=4,1 --quiz", 0) == 0) {
            in = true;
        } else if (in && line == "```") {
            break;
        } else if (in) {
            shown.push_back(line);
        }
    }
    // A README that cannot be opened, or one whose command has changed, leaves nothing to play.
    // This says so, where an empty transcript would fail further on with less to go by.
    ASSERT_FALSE(shown.empty()) << "no session in the README";
    Child::Options options;
    options.args = {"--random=4,1", "--quiz"};
    options.input = Child::TerminalInput{true, 0, true};
    options.newSession = true;
    // Keeps colour codes out of the output, since the README shows plain text.
    options.environment = {"NO_COLOR=1"};
    Child child(heaptree, options);
    std::string expected;
    for (const std::string& line : shown) {
        const std::size_t asked = line.find("? ");
        // A question's line holds both sides of the dialogue: up to "? " it is the program's, and
        // the rest is what the learner types.
        if (line.rfind("question ", 0) == 0 && asked != std::string::npos) {
            ASSERT_TRUE(child.waitForOutput(expected + line.substr(0, asked + 2), 10s))
                << child.out();
            // Typing starts only once the program waits for input. Keys sent earlier could be
            // echoed in another place than the README shows them.
            ASSERT_TRUE(child.waitUntilAsleep(10s));
            // The typed text is not added by the test, as the terminal's echo puts it into the
            // child's output.
            child.type(line.substr(asked + 2) + "\n");
        }
        // The terminal turns each "\n" that is written or typed into "\r\n" in what is read back
        // from it.
        expected += line + "\r\n";
    }
    EXPECT_EQ(child.finish(10s), 3);
    // Each wait above looked only for the text up to the next question. This compares the whole
    // dialogue, with the last verdict and the score.
    EXPECT_EQ(child.out(), expected);
}

// At a terminal, q and Ctrl-D end the quiz with the score so far; Ctrl-D
// echoes no line break, so the program ends the line (after an answer
// typed, the first Ctrl-D only hands it over, as to any program).
TEST(Terminal, QAndTheEndOfFileKeyEndTheQuiz) {
    // The key is taken as a std::string, so the comparisons with "q\n" and "\x04" below compare
    // text and not the addresses of literals.
    for (const std::string key : {"q\n", "\x04", "q\x04\x04"}) {
        // Names the key in words, because a control character would not show in a failure message.
        SCOPED_TRACE(key == "q\n" ? "q" : key == "\x04" ? "Ctrl-D" : "q, then Ctrl-D twice");
        Child::Options options;
        options.args = {"--insert=5,3,8", "--quiz"};
        options.input = Child::TerminalInput{true, 0, true};
        options.newSession = true;
        Child child(searchtree, options);
        ASSERT_TRUE(child.waitForOutput("root? ", 10s));
        ASSERT_TRUE(child.waitUntilAsleep(10s));
        // L is right, as 3 < 5. The score so far is then 1 of 1, which tells an ending that keeps
        // the score from one that starts it afresh.
        child.type("L\n");
        // The whole second question is awaited, because "root? " alone is already in the output
        // from the first one and would match at once.
        ASSERT_TRUE(
            child.waitForOutput("question 2: Insert 8: which path does it take from "
                                "the root? ",
                                10s));
        ASSERT_TRUE(child.waitUntilAsleep(10s));
        child.type(key);
        EXPECT_EQ(child.finish(10s), 3);
        const std::string out = child.out();
        EXPECT_NE(out.find("right: L (the left child of 5)\r\n"), std::string::npos) << out;
        // Ctrl-D leaves nothing visible on the line, while a typed q is echoed. In each case a
        // line break must follow before the score, whether the terminal or the program writes it.
        // The question left open does not count, so the score is not 1 of 2.
        EXPECT_NE(out.find("the root? " + std::string(key == "\x04" ? "" : "q") +
                           "\r\nscore: 1 of 1\r\n"),
                  std::string::npos)
            << out;
        // "Insert 8: 8" is how the telling of the step would begin, while the question goes on
        // with "which". Finding it would mean that the answer to the open question was given away.
        EXPECT_EQ(out.find("Insert 8: 8"), std::string::npos) << out;
    }
}

}  // namespace

namespace {

// Past the size where a search tree takes its insertions a group at a time,
// the values of --random make the tree that one at a time makes.
TEST(CommandLineValues, ALargeRandomTreeIsTheTreeOfOneAtATime) {
    constexpr std::int32_t count = 200000;
    // The run number and the range must be those passed to the program below, as the tree compared
    // with is made from these draws.
    RunValues values(3);
    Bst tree;
    for (std::int32_t at = 0; at < count; ++at) {
        ASSERT_TRUE(tree.insert(values.between(1, 1000000)));
    }
    StringOutput expected;
    // Pre-order is used because it fixes the shape of a search tree whose equal values go right.
    // In-order would give the same sorted list for any shape and could not tell a wrongly built
    // tree.
    writeOrder(expected, tree.rootNode(), TreeOrder::pre);
    Child::Options options;
    options.args = {"--random=" + std::to_string(count) + ",3", "--range=1..1000000", "--order=pre",
                    "-n"};
    const RunResult result = runChild(searchtree, "", options);
    EXPECT_EQ(result.out, expected.text());
    EXPECT_EQ(result.status, 0);
}

}  // namespace

// The layout passes (indentation, comment alignment, blank lines, long-line
// continuation) over real projects, with the default options and with a few
// combinations that switch every option on. Each source file is formatted in
// memory three times; what the formatter wrote is read back by the tests' own
// reader of Visual Basic code and compared with the source. Under two of the
// option sets each file is also formatted with a UTF-8 mark before it and its
// line ends mixed.

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Corpus.h"
#include "CorpusReading.h"
#include "ErrorInfo.h"
#include "Paths.h"
#include "VbSource.h"
#include "VerifyFormat.h"
#include "format/FormatOptions.h"
#include "format/LineReader.h"

using namespace Sorvane;
using TestSupport::ExpandTabs;
using TestSupport::FirstDifference;
using TestSupport::FormatWith;
using TestSupport::NonBlanks;
using TestSupport::OptionChanges;
using TestSupport::Read;
using TestSupport::Reading;
namespace fs = std::filesystem;

namespace {

// The most line continuations one statement may have.
constexpr int MaxContinuations = 24;

enum class CommentCheck { Exact, NonBlanks, None };

struct OptionSet {
    std::string Name;
    OptionChanges Options;
    // Only layout changes: the code reads the same.
    bool SameCode = true;
    CommentCheck Comments = CommentCheck::NonBlanks;
    // The first run already gives what every later run gives.
    bool SettlesAtOnce = false;
    // The file is also formatted with a UTF-8 mark before it and with its
    // line ends mixed.
    bool OtherForms = false;
};

const std::vector<OptionSet> &OptionSets() {
    static const std::vector<OptionSet> sets = {
        {"defaults", {}, true, CommentCheck::Exact, true, true},
        {"indent modes, comments to columns, blank lines before, breaks past 80",
         [](FormatOptions &o) {
             o.IndentSize(3);
             o.ElseAlign(eaIndentHalf);
             o.SelectCaseAlign(caIndent);
             o.NoIndentDim(true);
             o.NoIndentConst(true);
             o.NoIndentOnError(true);
             o.NoIndentPoundIf(true);
             o.CommentsInline(ciEndOfLine);
             o.CommentsInlineColumn(60);
             o.CommentsSingle(csAlignWithFollowing);
             for (int i = 0; i < FormatOptions::InsertBlankLineCount; i += 2)
                 o.InsertBlankLine(i, true);
             o.BlankLineLimit(true);
             o.ContinuationAdd(true);
         }},
        {"lines combined and broken past 60, comments moved after, blank lines after",
         [](FormatOptions &o) {
             o.IndentSize(2);
             o.ElseAlign(eaIndent);
             o.SelectCaseAlign(caIndentHalf);
             o.Continuation(cmCombine);
             o.ContinuationAdd(true);
             o.ContinuationSize(60);
             o.CommentsInline(ciMoveToNextLine);
             o.CommentsInlineColumn(40);
             o.CommentsSingle(csAlignWithPrior);
             for (int i = 1; i < FormatOptions::InsertBlankLineCount; i += 2)
                 o.InsertBlankLine(i, true);
             o.BlankLineLimit(true);
             o.BlankLineLimitCount(0);
         }},
        {"broken at every word, comments moved before, every blank line",
         [](FormatOptions &o) {
             o.Continuation(cmCombine);
             o.ContinuationAdd(true);
             o.ContinuationSize(0);
             o.CommentsInline(ciMoveToPriorLine);
             o.CommentsSingle(csStartAtColumn);
             o.CommentsSingleColumn(2);
             for (int i = 0; i < FormatOptions::InsertBlankLineCount; ++i)
                 o.InsertBlankLine(i, true);
             o.BlankLineLimit(true);
             o.BlankLineLimitCount(2);
         }},
        {"indentation off, comments deleted, kept continuations",
         [](FormatOptions &o) {
             o.Indent(false);
             o.IndentSize(8);
             o.CommentsInline(ciDelete);
             o.CommentsSingle(csDelete);
             o.ContinuationAdd(true);
             o.ContinuationSize(100);
         },
         true, CommentCheck::None},
        {"every option on",
         [](FormatOptions &o) {
             o.FixTypeDeclarations(true);
             o.FixDeclarationGlobal(true);
             o.RemoveNextVariable(true);
             o.SplitDim(true);
             o.SplitConst(true);
             o.SplitLabel(true);
             o.SplitStatement(true);
             o.SimpleIf(true);
             o.AddOptionExplicit(true);
             o.RemoveLineNumbers(true);
             o.NoIndentDim(true);
             o.ElseAlign(eaIndentHalf);
             o.SelectCaseAlign(caIndentHalf);
             o.Continuation(cmCombine);
             o.ContinuationAdd(true);
             o.ContinuationSize(72);
             o.CommentsInline(ciEndOfLine);
             o.CommentsInlineColumn(48);
             o.CommentsSingle(csAlignWithFollowing);
             for (int i = 0; i < FormatOptions::InsertBlankLineCount; ++i)
                 o.InsertBlankLine(i, true);
             o.BlankLineLimit(true);
         },
         false, CommentCheck::NonBlanks, false, true},
    };
    return sets;
}

constexpr std::string_view Mark = "\xEF\xBB\xBF";

// The lines of a text, each ended by CR LF.
std::string WithCrLf(const std::string &text) {
    std::string result;
    for (std::string_view line : ReadRawLines(text).Lines())
        result.append(line).append("\r\n");
    return result;
}

// The lines of a text ended by CR LF, LF and CR by turns; a CR only before a
// line with something on it, which an LF or a CR cannot join (a line of
// blanks comes out empty).
std::string WithMixedEnds(const std::string &text) {
    const RawText raw = ReadRawLines(text);
    const std::vector<std::string_view> lines = raw.Lines();
    std::string result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        result += lines[i];
        if (i % 3 == 2 && i + 1 < lines.size() &&
            lines[i + 1].find_first_not_of(" \t") != std::string::npos)
            result += '\r';
        else
            result += i % 3 == 1 ? "\n" : "\r\n";
    }
    return result;
}

// Where each line ends, one mark each: what a result keeps of its source's
// ends where no line was added or taken away.
std::string EndsOf(const std::string &text) { return ReadRawLines(text).Ends; }

// The file with a UTF-8 mark before it and its line ends mixed gives the
// mark and the same lines: each ends as its source line did where the run
// neither adds nor takes away lines, and where the options settle at once a
// second run changes nothing.
void CheckOtherForms(const std::string &source, const std::string &first, const OptionSet &set,
                     std::vector<std::string> &problems) {
    if (source.starts_with(Mark))
        return;
    const std::string mixed = WithMixedEnds(source);
    const std::string result = FormatWith(std::string(Mark) + mixed, {set.Options});
    if (!result.starts_with(Mark)) {
        problems.push_back("the UTF-8 mark is not in front");
        return;
    }
    const std::string lines = result.substr(Mark.size());
    if (std::string at = FirstDifference(TestSupport::SplitOutput(WithCrLf(lines)),
                                         TestSupport::SplitOutput(WithCrLf(first)));
        !at.empty())
        problems.push_back("the mark or mixed line ends change the result " + at);
    if (ReadRawLines(first).Count() == ReadRawLines(source).Count() &&
        EndsOf(lines) != EndsOf(mixed))
        problems.push_back("a line lost its line end");
    if (set.SettlesAtOnce && FormatWith(result, {set.Options}) != result)
        problems.push_back("a second run changes the file with a mark and mixed line ends");
}

// Everything wrong with one file under one option set.
std::vector<std::string> Check(const std::string &source, const OptionSet &set) {
    std::vector<std::string> problems;
    std::string first, second, third;
    try {
        first = FormatWith(source, {set.Options});
        second = FormatWith(first, {set.Options});
        // Where the second run must equal the first, the third follows.
        third = set.SettlesAtOnce && second == first ? second : FormatWith(second, {set.Options});
    } catch (const Kelo::ErrorInfo &error) {
        return {"the run failed: " + error.Description};
    } catch (const std::exception &error) {
        return {std::string("the run failed: ") + error.what()};
    }
    if (TestSupport::VbHeader(source) != TestSupport::VbHeader(first))
        problems.push_back("the header changed");

    Reading before = Read(source);
    Reading after = Read(first);
    if (set.SameCode) {
        if (std::string at = FirstDifference(before.Tokens, after.Tokens); !at.empty())
            problems.push_back("the code changed " + at);
    }
    if (std::string at = FirstDifference(before.Literals, after.Literals); !at.empty())
        problems.push_back("a literal changed " + at);
    if (set.Comments != CommentCheck::None) {
        std::vector<std::string> was, is;
        for (const std::string &comment : before.Comments)
            was.push_back(set.Comments == CommentCheck::Exact ? ExpandTabs(comment, 4)
                                                              : NonBlanks(comment));
        for (const std::string &comment : after.Comments)
            is.push_back(set.Comments == CommentCheck::Exact ? comment : NonBlanks(comment));
        if (std::string at = FirstDifference(was, is); !at.empty())
            problems.push_back("a comment changed " + at);
    }
    if (after.MostContinuations > MaxContinuations)
        problems.push_back(std::to_string(after.MostContinuations) + " continuations");
    if (set.SettlesAtOnce && second != first)
        problems.push_back("a second run changes it");
    if (set.OtherForms) {
        try {
            CheckOtherForms(source, first, set, problems);
        } catch (const Kelo::ErrorInfo &error) {
            problems.push_back("a run of another form failed: " + error.Description);
        }
    }
    if (third != second)
        problems.push_back("a third run changes it");
    return problems;
}

} // namespace

TEST(LayoutCorpus, LayoutKeepsTheCodeAndSettles) {
    SKIP_WITHOUT_CORPUS();
    const fs::path corpus = TestSupport::CorpusFolder();
    const std::vector<fs::path> files = TestSupport::VbSourceFiles(corpus);
    ASSERT_FALSE(files.empty());
    // Every file under every option set, spread over the machine's cores.
    TestSupport::CheckEveryFileUnderEverySet(files, OptionSets(), Check);
}

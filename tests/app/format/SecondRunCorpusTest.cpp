// Real projects formatted under one option set after another, each file twice:
// the second run must find nothing to change, whatever the options. Where the
// options only move blanks, comments and line breaks, the formatted text must
// also hold every token, literal and comment text of the source.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Corpus.h"
#include "CorpusReading.h"
#include "ErrorInfo.h"
#include "Paths.h"
#include "VbSource.h"
#include "VerifyFormat.h"
#include "format/FormatOptions.h"

using namespace Sorvane;
using TestSupport::CombinedComment;
using TestSupport::ExpandTabs;
using TestSupport::FirstDifference;
using TestSupport::FormatWith;
using TestSupport::OptionChanges;
using TestSupport::Read;
using TestSupport::Reading;
namespace fs = std::filesystem;

namespace {

// Every how-many-th file of the corpus the test takes: enough kinds of code
// to find faults, few enough runs for a sanitizer build.
constexpr std::size_t FileStride = 3;

struct OptionSet {
    std::string Name;
    OptionChanges Options;
    // Only blanks, comments and line breaks move: the code reads the same.
    bool SameCode = true;
};

void AllRewrites(FormatOptions &o) {
    o.SplitDim(true);
    o.SplitConst(true);
    o.SplitLabel(true);
    o.SplitStatement(true);
    o.FixTypeDeclarations(true);
    o.FixDeclarationGlobal(true);
    o.RemoveNextVariable(true);
    o.SimpleIf(true);
}

void CommentsSingle(FormatOptions &o, std::int32_t mode) {
    o.CommentsSingle(mode);
    o.CommentsSingleColumn(6);
}

void CommentsInline(FormatOptions &o, std::int32_t mode) {
    o.CommentsInline(mode);
    o.CommentsInlineColumn(40);
}

void Continuations(FormatOptions &o) {
    o.Continuation(cmCombine);
    o.ContinuationAdd(true);
    o.ContinuationSize(60);
}

void BlankLines(FormatOptions &o) {
    for (int i = 0; i < FormatOptions::InsertBlankLineCount; ++i)
        o.InsertBlankLine(i, true);
    o.BlankLineLimit(true);
    o.BlankLineLimitCount(1);
}

void Indentation(FormatOptions &o) {
    o.IndentSize(3);
    o.ElseAlign(eaIndentHalf);
    o.SelectCaseAlign(caIndent);
    o.NoIndentDim(true);
    o.NoIndentConst(true);
    o.NoIndentOnError(true);
    o.NoIndentPoundIf(true);
    o.RemoveLineNumbers(true);
    o.AddOptionExplicit(true);
}

const std::vector<OptionSet> &OptionSets() {
    static const std::vector<OptionSet> sets = {
        {"defaults", {}},
        {"declaration and statement rewrites", AllRewrites, false},
        {"comment lines at a column", [](FormatOptions &o) { CommentsSingle(o, csStartAtColumn); }},
        {"comment lines with the following line",
         [](FormatOptions &o) { CommentsSingle(o, csAlignWithFollowing); }},
        {"comment lines with the prior line",
         [](FormatOptions &o) { CommentsSingle(o, csAlignWithPrior); }},
        {"comments after code to the next line",
         [](FormatOptions &o) { CommentsInline(o, ciMoveToNextLine); }},
        {"comments after code to the prior line",
         [](FormatOptions &o) { CommentsInline(o, ciMoveToPriorLine); }},
        {"comments after code at a column",
         [](FormatOptions &o) { CommentsInline(o, ciEndOfLine); }},
        {"continuations combined and added past 60", Continuations},
        {"every blank line, at most one", BlankLines},
        {"indentation, line numbers removed, Option Explicit added", Indentation, false},
        {"all of these",
         [](FormatOptions &o) {
             AllRewrites(o);
             CommentsSingle(o, csAlignWithFollowing);
             CommentsInline(o, ciMoveToNextLine);
             Continuations(o);
             BlankLines(o);
             Indentation(o);
         },
         false},
    };
    return sets;
}

std::vector<std::string> Comments(const Reading &reading, bool source) {
    std::vector<std::string> comments;
    for (const std::string &comment : reading.Comments)
        comments.push_back(CombinedComment(source ? ExpandTabs(comment, 4) : comment));
    return comments;
}

// The lines of a text, each with a mark where it ends, so that a difference
// in trailing blanks shows.
std::vector<std::string> EndsShown(const std::string &text) {
    std::vector<std::string> lines = TestSupport::SplitOutput(text);
    for (std::string &line : lines)
        line += "|";
    return lines;
}

// Everything wrong with one file under one option set.
std::vector<std::string> Check(const std::string &source, const OptionSet &set) {
    std::vector<std::string> problems;
    std::string first, second;
    try {
        first = FormatWith(source, {set.Options});
        second = FormatWith(first, {set.Options});
    } catch (const Kelo::ErrorInfo &error) {
        return {"the run failed: " + error.Description};
    } catch (const std::exception &error) {
        return {std::string("the run failed: ") + error.what()};
    }
    if (std::string at = FirstDifference(EndsShown(first), EndsShown(second)); !at.empty())
        problems.push_back("a second run changes it " + at);
    if (!set.SameCode)
        return problems;

    Reading before = Read(source);
    Reading after = Read(first);
    if (std::string at = FirstDifference(before.Tokens, after.Tokens); !at.empty())
        problems.push_back("the code changed " + at);
    if (std::string at = FirstDifference(before.Literals, after.Literals); !at.empty())
        problems.push_back("a literal changed " + at);
    if (std::string at = FirstDifference(Comments(before, true), Comments(after, false));
        !at.empty())
        problems.push_back("a comment changed " + at);
    return problems;
}

} // namespace

TEST(SecondRunCorpus, EveryOptionSetSettlesAndKeepsTheCode) {
    SKIP_WITHOUT_CORPUS();
    std::vector<fs::path> files;
    std::vector<fs::path> all = TestSupport::VbSourceFiles(TestSupport::CorpusFolder());
    for (std::size_t i = 0; i < all.size(); i += FileStride)
        files.push_back(all[i]);
    ASSERT_FALSE(files.empty());
    TestSupport::CheckEveryFileUnderEverySet(files, OptionSets(), Check);
}

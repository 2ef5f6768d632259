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
#include "FormatOptionSets.h"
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
using TestSupport::OptionSet;
using TestSupport::OptionSets;
using TestSupport::Read;
using TestSupport::Reading;
namespace fs = std::filesystem;

namespace {

// Every how-many-th file of the corpus the test takes: enough kinds of code
// to find faults, few enough runs for a sanitizer build.
constexpr std::size_t FileStride = 3;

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

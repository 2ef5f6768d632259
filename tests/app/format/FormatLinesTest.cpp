/*
 * Checks a list of lines counted from 1, whose Index values follow every insertion and removal,
 * and the single line type it holds. The list tests fill a list with numbered texts, edit it, then
 * compare both the texts in order and the stored positions. Several tests hold a reference or
 * pointer to a line across later edits, so they rely on lines keeping their address and on a
 * removed line staying readable. The line tests set fields by hand on a line outside any list and
 * call the method under test.
 */
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ErrorInfo.h"
#include "format/FormatLines.h"

using Sorvane::FormatLine;
using Sorvane::FormatLines;

namespace {

// Builds a list whose lines hold "1", "2", ... in Text.
void Fill(FormatLines &lines, int count) {
    for (int i = 1; i <= count; ++i)
        lines.Add().Text = std::to_string(i);
}

// Walks the list with its iterators, not with Items, so a comparison of texts also covers the
// order a range-for sees.
std::vector<std::string> Texts(const FormatLines &lines) {
    std::vector<std::string> texts;
    for (const FormatLine &line : lines)
        texts.push_back(line.Text);
    return texts;
}

// A failed ASSERT returns from this helper only; the calling test goes on with its next statement.
void ExpectIndexesArePositions(const FormatLines &lines) {
    for (int i = 1; i <= lines.Count(); ++i)
        ASSERT_EQ(i, lines.Items(i).Index()) << "line at position " << i;
}

// 0 means that nothing was thrown. An exception of another type passes through and fails the test.
int ErrorNumber(const std::function<void()> &action) {
    try {
        action();
    } catch (const Kelo::ErrorInfo &error) {
        return error.Number;
    }
    return 0;
}

} // namespace

TEST(FormatLines, InsertAfterLastLineAppends) {
    FormatLines lines;
    Fill(lines, 3);
    FormatLine &added = lines.Insert(3, false);
    added.Text = "new";
    EXPECT_EQ(4, added.Index());
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "new"}), Texts(lines));
    ExpectIndexesArePositions(lines);
}

TEST(FormatLines, InsertBeforeFirstLineRenumbersTheRest) {
    FormatLines lines;
    Fill(lines, 3);
    // Taken before the insertion on purpose: the reference must still name the line "1" when its
    // Index has gone from 1 to 2.
    FormatLine &first = lines.Items(1);
    lines.Insert(1, true).Text = "new";
    EXPECT_EQ((std::vector<std::string>{"new", "1", "2", "3"}), Texts(lines));
    EXPECT_EQ(2, first.Index());
    ExpectIndexesArePositions(lines);
}

TEST(FormatLines, RemovedLineKeepsItsIndex) {
    FormatLines lines;
    Fill(lines, 4);
    FormatLine &fourth = lines.Items(4);
    // Of four lines the second goes, so the old fourth moves to 3 while the removed line still
    // says 2.
    const FormatLine &removed = lines.Remove(2);
    EXPECT_EQ("2", removed.Text);
    EXPECT_EQ(2, removed.Index());
    EXPECT_EQ(3, fourth.Index());
    EXPECT_EQ((std::vector<std::string>{"1", "3", "4"}), Texts(lines));
    ExpectIndexesArePositions(lines);
}

TEST(FormatLines, PositionsOutsideTheListAreSubscriptErrors) {
    FormatLines lines;
    Fill(lines, 2);
    EXPECT_EQ(Kelo::errSubscript, ErrorNumber([&] { lines.Items(0); }));
    EXPECT_EQ(Kelo::errSubscript, ErrorNumber([&] { lines.Items(3); }));
    EXPECT_EQ(Kelo::errSubscript, ErrorNumber([&] { lines.Remove(3); }));
    EXPECT_EQ(Kelo::errSubscript, ErrorNumber([&] { lines.Insert(4, true); }));
    EXPECT_EQ(Kelo::errSubscript, ErrorNumber([&] { lines.Insert(-1, false); }));
    // The refused calls must have thrown before changing the list.
    EXPECT_EQ(2, lines.Count());
}

// Inserts and removes anywhere, in any order, against a plain vector: every
// line's Index must equal its position after every edit.
TEST(FormatLines, IndexFollowsPositionThroughRandomEdits) {
    // The fixed seed gives the same edits on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    FormatLines lines;
    // Lines are told apart by address here; their texts stay empty.
    std::vector<FormatLine *> expected;
    for (int step = 0; step < 3000; ++step) {
        int count = lines.Count();
        // 0 to 2 removes, 3 to 7 inserts and 8 or 9 appends, so the list grows by about 0.4 lines
        // a step. An empty list can only be appended to.
        int choice = static_cast<int>(random() % 10);
        if (count > 0 && choice < 3) {
            int index = 1 + static_cast<int>(random() % static_cast<unsigned>(count));
            FormatLine *line = expected[static_cast<std::size_t>(index - 1)];
            const FormatLine &removed = lines.Remove(index);
            ASSERT_EQ(line, &removed);
            ASSERT_EQ(index, removed.Index());
            expected.erase(expected.begin() + (index - 1));
        } else if (count > 0 && choice < 8) {
            int index = 1 + static_cast<int>(random() % static_cast<unsigned>(count));
            bool before = random() % 2 == 0;
            FormatLine &line = lines.Insert(index, before);
            // Positions count from 1 and the vector from 0: with index 3, a line put before it
            // lands at offset 2, one put after it at offset 3.
            expected.insert(expected.begin() + (before ? index - 1 : index), &line);
        } else {
            expected.push_back(&lines.Add());
        }
        ASSERT_EQ(static_cast<int>(expected.size()), lines.Count());
        // A full walk takes longer as the list grows, so it runs at every 37th step and at each of
        // the last 99; the count is compared at every step.
        if (step % 37 == 0 || step > 2900) {
            for (int i = 1; i <= lines.Count(); ++i) {
                ASSERT_EQ(expected[static_cast<std::size_t>(i - 1)], &lines.Items(i));
                ASSERT_EQ(i, expected[static_cast<std::size_t>(i - 1)]->Index());
            }
        }
    }
}

TEST(FormatLine, NewLineIsEmpty) {
    FormatLine line;
    EXPECT_EQ("", line.Text);
    // Positions start at 1, which leaves 0 for a line that is in no list.
    EXPECT_EQ(0, line.Index());
    EXPECT_FALSE(line.ChainNext || line.ChainPrevious || line.TrailingColon || line.HasCode ||
                 line.HasComment || line.Continued || line.NoFormat || line.Delete());
    EXPECT_EQ(Sorvane::skNone, line.Kind);
}

// Blanks are no content; code, a comment or a line number alone each are.
TEST(FormatLine, ContentIsCodeACommentOrALineNumber) {
    FormatLine blanks;
    blanks.Text = "    ";
    EXPECT_FALSE(blanks.HasContent());
    FormatLine code;
    // Text stays empty here: the flag alone makes the line count as having content.
    code.HasCode = true;
    FormatLine comment;
    comment.HasComment = true;
    FormatLine number;
    number.LineNumber = "10";
    EXPECT_TRUE(code.HasContent());
    EXPECT_TRUE(comment.HasContent());
    EXPECT_TRUE(number.HasContent());
}

TEST(FormatLine, ParseWordsTakesTheFirstThreeBlankSeparatedWords) {
    struct Row {
        std::string text;
        std::vector<std::string> words;
    };
    // A line break separates words as a blank does, a bracket does not, and missing words read as
    // empty. In "a = b +\r\nc" the first three words are taken and the rest is dropped.
    const std::vector<Row> rows = {
        {"  If  x = 1 Then", {"If", "x", "="}}, {"Else", {"Else", "", ""}},
        {"If(x) Then", {"If(x)", "Then", ""}},  {"a = b +\r\nc", {"a", "=", "b"}},
        {"Dim\r\nx", {"Dim", "x", ""}},         {"", {"", "", ""}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        FormatLine line;
        line.Text = row.text;
        line.ParseWords();
        EXPECT_EQ(row.words,
                  (std::vector<std::string>{line.Words(1), line.Words(2), line.Words(3)}));
        line.ClearWords();
        EXPECT_EQ("", line.Words(1));
    }
    FormatLine line;
    EXPECT_EQ(Kelo::errSubscript, ErrorNumber([&] { line.Words(0); }));
    EXPECT_EQ(Kelo::errSubscript, ErrorNumber([&] { line.Words(4); }));
}

TEST(FormatLine, CheckForSimpleIfLooksAtWhatEndsTheCode) {
    struct Row {
        std::string text;
        Sorvane::StatementKind kind;
    };
    // What follows the last Then decides: nothing but blanks keeps skIf, as in "If x Then ", while
    // "y = 1" turns it into skSimpleIf. Case does not matter, and a continued condition is read
    // across its line break.
    const std::vector<Row> rows = {
        {"If x Then", Sorvane::skIf},
        {"If x Then y = 1", Sorvane::skSimpleIf},
        {"If x Then ", Sorvane::skIf},
        {"if x then", Sorvane::skIf},
        {"If a And _\r\n    b Then", Sorvane::skIf},
        {"If x Then y = 1 Else z = 2", Sorvane::skSimpleIf},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        FormatLine line;
        line.Text = row.text;
        line.Kind = Sorvane::skIf;
        line.CheckForSimpleIf();
        EXPECT_EQ(row.kind, line.Kind);
    }
}

TEST(FormatLine, DeletingPutsTheLineOutOfReachForGood) {
    FormatLine line;
    line.Delete(true);
    EXPECT_TRUE(line.Delete());
    EXPECT_TRUE(line.NoFormat);
    // Taking the deletion back clears only that mark; NoFormat stays set.
    line.Delete(false);
    EXPECT_FALSE(line.Delete());
    EXPECT_TRUE(line.NoFormat);
}

TEST(FormatLine, IndentIsTheLeadingBlanks) {
    FormatLine line;
    line.Text = "    x = 1";
    EXPECT_EQ("    ", line.Indent());
    line.Text = "x";
    EXPECT_EQ("", line.Indent());
    // A line of blanks alone is all indent.
    line.Text = "   ";
    EXPECT_EQ("   ", line.Indent());
}

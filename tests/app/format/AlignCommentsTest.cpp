#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VerifyFormat.h"
#include "format/FormatOptions.h"

using namespace Sorvane;
using TestSupport::FormatCase;
using TestSupport::OptionChanges;
using TestSupport::VerifyFormat;

namespace {

OptionChanges Inline(std::int32_t mode, std::int32_t column = 1, bool indent = true) {
    return [=](FormatOptions &o) {
        o.CommentsInline(mode);
        o.CommentsInlineColumn(column);
        o.Indent(indent);
    };
}

OptionChanges Single(std::int32_t mode, std::int32_t column = 1, bool indent = true) {
    return [=](FormatOptions &o) {
        o.CommentsSingle(mode);
        o.CommentsSingleColumn(column);
        o.Indent(indent);
    };
}

const OptionChanges InlineIgnored = [](FormatOptions &o) { o.CommentsInline(ciIgnore); };
const OptionChanges SingleIgnored = [](FormatOptions &o) { o.CommentsSingle(csIgnore); };

} // namespace

TEST(AlignComments, CommentsAfterCodeGoToTheirColumnOrMove) {
    const std::vector<FormatCase> cases = {
        {"to the column, or to the end of the code where it reaches too far",
         Inline(ciEndOfLine, 40, false),
         {"x = 1 ' note", "ThisIsAVeryLongStatementOfLen39CharsXYZ     ' c"},
         {"x = 1" + std::string(35, ' ') + "' note", "ThisIsAVeryLongStatementOfLen39CharsXYZ ' c"},
         InlineIgnored},
        {"onto a line of its own after the code",
         Inline(ciMoveToNextLine, 20),
         {"Sub A()", "    LongerStatement = 12345 ' note", "    y = 1 ' short", "End Sub"},
         {"Sub A()", "    LongerStatement = 12345", "    ' note",
          "    y = 1" + std::string(11, ' ') + "' short", "End Sub"},
         InlineIgnored},
        {"at column 1 every comment moves, indented as a comment line there",
         Inline(ciMoveToNextLine),
         {"Sub A()", "x = 1 ' note", "End Sub"},
         {"Sub A()", "    x = 1", "    ' note", "End Sub"},
         InlineIgnored},
        {"onto a line of its own before the code",
         Inline(ciMoveToPriorLine),
         {"Sub A()", "x = 1 ' note", "End Sub"},
         {"Sub A()", "    ' note", "    x = 1", "End Sub"},
         InlineIgnored},
        // A comment line takes the depth of the block it stands in: after
        // the last statement of a block, inside the block.
        {"after the last statement of a block",
         Inline(ciMoveToNextLine),
         {"Sub A()", "If x Then", "y = 1 ' a list", "End If", "End Sub"},
         {"Sub A()", "    If x Then", "        y = 1", "        ' a list", "    End If",
          "End Sub"}},
        {"before the statement that opens a block",
         Inline(ciMoveToPriorLine),
         {"Sub A()", "If x Then ' why", "End If", "End Sub"},
         {"Sub A()", "    ' why", "    If x Then", "    End If", "End Sub"}},
        {"after the statement that opens a block, and without indentation at the column",
         Inline(ciMoveToNextLine, 3, false),
         {"Sub A()", "If x Then ' why", "End If", "End Sub"},
         {"Sub A()", "If x Then", "   ' why", "End If", "End Sub"}},
        {"deleted, the code and the blank before the comment stay",
         Inline(ciDelete, 1, false),
         {"x = 1 ' note", "' alone"},
         {"x = 1 ", "' alone"},
         InlineIgnored},
        {"by default nothing moves",
         [](FormatOptions &o) { o.Indent(false); },
         {"x = 1    ' note", "  ' alone", "y = 2 ' more"},
         {"x = 1    ' note", "  ' alone", "y = 2 ' more"}},
        // The column counts what is written before the comment on its line.
        {"statements before it on a colon chain count",
         Inline(ciEndOfLine, 20, false),
         {"a = 1: b = 2 ' note"},
         {"a = 1: b = 2        ' note"}},
        {"a line number in front of the statement counts",
         Inline(ciEndOfLine, 20),
         {"Sub A()", "1000 x = 1 ' note", "End Sub"},
         {"Sub A()", "1000 x = 1          ' note", "End Sub"}},
        {"before a colon chain, the comment goes before the whole line",
         Inline(ciMoveToPriorLine, 1, false),
         {"a = 1: b = 2 ' note"},
         {" ' note", "a = 1: b = 2"}},
        {"a comment that stood on a continuation line of its own takes that line along",
         Inline(ciDelete, 1, false),
         {"x = Work(a, _", "    b) _", "    ' why"},
         {"x = Work(a, _", "    b)"}},
        {"moved after its code, it is then placed like any comment on its own line",
         [](FormatOptions &o) {
             o.CommentsInline(ciMoveToNextLine);
             o.CommentsInlineColumn(10);
             o.CommentsSingle(csAlignWithFollowing);
         },
         {"Sub A()", "LongStatement = 1 ' note", "If y Then", "End If", "End Sub"},
         {"Sub A()", "    LongStatement = 1", "    ' note", "    If y Then", "    End If",
          "End Sub"}},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

TEST(AlignComments, CommentLinesGoToTheirColumnOrTheirNeighbours) {
    const std::vector<FormatCase> cases = {
        {"to a column",
         Single(csStartAtColumn, 2),
         {"Sub A()", "        ' c1", "Rem c2", "End Sub"},
         {"Sub A()", "  ' c1", "  Rem c2", "End Sub"},
         SingleIgnored},
        {"with the following code, a comment line before it giving its own blanks",
         Single(csAlignWithFollowing),
         {"Sub A()", "' c1", "   ' c2", "If x Then", "End If", "End Sub"},
         {"Sub A()", "    ' c1", "    ' c2", "    If x Then", "    End If", "End Sub"}},
        // Without indentation, comment lines in a row take what the first line
        // after them gives, so a second run moves none of them.
        {"a run of comment lines lines up with the code after it at once",
         Single(csAlignWithFollowing, 1, false),
         {"' c1", "   ' c2", "  ' c3", "      If x Then", "End If"},
         {"      ' c1", "      ' c2", "      ' c3", "      If x Then", "End If"}},
        {"a run of comment lines before a label goes to the first column as one block",
         Single(csAlignWithFollowing),
         {"Sub A()", "' c1", "' c2", "' c3", "Again:", "x = 1", "End Sub"},
         {"Sub A()", "' c1", "' c2", "' c3", "Again:", "    x = 1", "End Sub"}},
        {"with the following code, past blank lines; at the end of the file to column 1",
         Single(csAlignWithFollowing, 1, false),
         {"' c1", "", "      x = 1", "  ' last"},
         {"      ' c1", "", "      x = 1", "' last"},
         SingleIgnored},
        {"with the prior line; at the start of the file to column 1",
         Single(csAlignWithPrior, 1, false),
         {"  ' c1", "x = 1", "      ' c2", "    y = 1: z = 2", "' c3"},
         {"' c1", "x = 1", "' c2", "    y = 1: z = 2", "    ' c3"},
         SingleIgnored},
        {"deleted, the blank line between them stays",
         Single(csDelete, 1, false),
         {"' a", "", "' b", "x = 1 ' kept"},
         {"", "x = 1 ' kept"},
         SingleIgnored},
        // The statement ends its line; the label after it stays on its own.
        {"a comment deleted after a colon leaves the line before it whole",
         Single(csDelete),
         {"Sub A()", "    x = 1: ' c", "L1:", "    y = 2", "End Sub"},
         {"Sub A()", "    x = 1", "L1:", "    y = 2", "End Sub"}},
        {"a comment after a colon stays where its statement puts it",
         Single(csStartAtColumn, 8, false),
         {"x = 1: ' c"},
         {"x = 1: ' c"}},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

// A line number stands first on its line, as before a statement; a comment
// after it is a comment line that the options place, at least one blank after
// the number, and that a second run finds where the first put it.
TEST(AlignComments, ACommentAfterALineNumber) {
    const std::vector<FormatCase> cases = {
        {"by default the comment stays at the depth of its line",
         {},
         {"Sub A()", "50010     ' Check revision", "390   '----", "x = 1", "End Sub"},
         {"Sub A()", "50010 ' Check revision", "390 '----", "    x = 1", "End Sub"}},
        {"without indentation the comment keeps its column",
         [](FormatOptions &o) { o.Indent(false); },
         {"50010     ' Check revision", "390   '----", "50020' glued"},
         {"50010     ' Check revision", "390   '----", "50020 ' glued"}},
        // Inline modes leave it alone: there is no code to move it from.
        {"comments after code moved to their own lines",
         Inline(ciMoveToNextLine),
         {"Sub A()", "390   '----", "400 x = 1 ' c", "End Sub"},
         {"Sub A()", "390 '----", "400 x = 1", "    ' c", "End Sub"}},
        {"comments after code moved to the end of the code",
         Inline(ciEndOfLine, 40),
         {"Sub A()", "390   '----", "End Sub"},
         {"Sub A()", "390 '----", "End Sub"}},
        {"to a column past the number, and to one the number covers",
         Single(csStartAtColumn, 8),
         {"Sub A()", "10 ' a", "50010     ' b", "End Sub"},
         {"Sub A()", "10      ' a", "50010   ' b", "End Sub"},
         SingleIgnored},
        {"to the first column",
         Single(csStartAtColumn, 0),
         {"Sub A()", "10      ' a", "End Sub"},
         {"Sub A()", "10 ' a", "End Sub"},
         SingleIgnored},
        {"with the following code",
         Single(csAlignWithFollowing),
         {"Sub A()", "If x Then", "10 ' a", "y = 1", "End If", "End Sub"},
         {"Sub A()", "    If x Then", "10      ' a", "        y = 1", "    End If", "End Sub"}},
        {"deleted, the number stays on a line of its own",
         Single(csDelete),
         {"Sub A()", "10 ' a", "' b", "x = 1", "End Sub"},
         {"Sub A()", "10", "    x = 1", "End Sub"},
         SingleIgnored},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

// A run of comment lines takes its blanks as one block: with the following
// statement, those of the statement; a second run finds the same.
TEST(AlignComments, ARunOfCommentLinesAboveEndSubUnderEveryMode) {
    struct Row {
        std::int32_t mode;
        // The blanks of the comment lines of a run of one, two and three.
        std::vector<std::vector<std::size_t>> blanks;
    };
    const std::vector<Row> rows = {
        {csStartAtColumn, {{2}, {2, 2}, {2, 2, 2}}},
        {csAlignWithFollowing, {{0}, {0, 0}, {0, 0, 0}}},
        {csAlignWithPrior, {{4}, {4, 4}, {4, 4, 4}}},
        {csIgnore, {{4}, {4, 4}, {4, 4, 4}}},
        {csDelete, {{}, {}, {}}},
    };
    const std::vector<std::string> run = {"      ' c1", "' c2", "  ' c3"};
    for (const Row &row : rows) {
        for (std::size_t length = 1; length <= run.size(); ++length) {
            std::vector<std::string> input = {"Sub A()", "x = 1"};
            std::vector<std::string> expected = {"Sub A()", "    x = 1"};
            for (std::size_t i = 0; i < length; ++i)
                input.push_back(run[i]);
            const std::vector<std::size_t> &blanks = row.blanks[length - 1];
            for (std::size_t i = 0; i < blanks.size(); ++i)
                expected.push_back(std::string(blanks[i], ' ') + "' c" + std::to_string(i + 1));
            input.push_back("End Sub");
            expected.push_back("End Sub");
            VerifyFormat(
                {"mode " + std::to_string(row.mode) + ", " + std::to_string(length) + " lines",
                 Single(row.mode, 2), input, expected});
        }
    }
}

// Above Else, Case and End Select, whose column is not that of the lines
// before them, a block of 1, 2 or 5 comment lines keeps one column under
// every mode; aligned with the following line, that of the statement.
TEST(AlignComments, ABlockOfCommentLinesAboveElseCaseAndEndSelectKeepsOneColumn) {
    for (std::int32_t mode :
         {csStartAtColumn, csAlignWithFollowing, csAlignWithPrior, csIgnore, csDelete}) {
        for (std::size_t length : {std::size_t{1}, std::size_t{2}, std::size_t{5}}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", " + std::to_string(length) + " lines");
            std::vector<std::string> block;
            for (std::size_t i = 0; i < length; ++i)
                block.push_back("' c" + std::to_string(i + 1));
            std::vector<std::string> input = {"Sub A()", "If x Then", "y = 1"};
            input.insert(input.end(), block.begin(), block.end());
            input.insert(input.end(), {"Else", "y = 2", "End If", "Select Case z", "Case 1"});
            input.insert(input.end(), block.begin(), block.end());
            input.insert(input.end(), {"Case 2", "y = 3"});
            input.insert(input.end(), block.begin(), block.end());
            input.insert(input.end(), {"End Select", "End Sub"});
            const std::string output =
                TestSupport::FormatWith(TestSupport::JoinLines(input), {Single(mode, 2)});
            const std::vector<std::string> lines = TestSupport::SplitOutput(output);
            TestSupport::ExpectSettled(output, Single(mode, 2));
            std::size_t blocks = 0;
            for (std::size_t at = 0; at < lines.size();) {
                if (lines[at].find('\'') == std::string::npos) {
                    ++at;
                    continue;
                }
                const std::size_t blanks = lines[at].find_first_not_of(' ');
                std::size_t end = at;
                for (; end < lines.size() && lines[end].find('\'') != std::string::npos; ++end)
                    EXPECT_EQ(blanks, lines[end].find_first_not_of(' ')) << lines[end];
                ASSERT_LT(end, lines.size());
                EXPECT_EQ(length, end - at);
                if (mode == csAlignWithFollowing) {
                    EXPECT_EQ(lines[end].find_first_not_of(' '), blanks) << lines[end];
                }
                ++blocks;
                at = end;
            }
            EXPECT_EQ(mode == csDelete ? 0u : 3u, blocks);
        }
    }
}

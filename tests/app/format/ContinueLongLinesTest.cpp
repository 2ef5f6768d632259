#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VerifyFormat.h"
#include "format/FormatOptions.h"

using namespace Sorvane;
using TestSupport::FormatCase;
using TestSupport::FormatWith;
using TestSupport::JoinLines;
using TestSupport::OptionChanges;
using TestSupport::SplitOutput;
using TestSupport::VerifyFormat;

namespace {

// Continuations added past the given size, indentation left as read so that
// only the breaks show, plus the changes given.
OptionChanges Breaking(std::int32_t size, OptionChanges more = {}) {
    return [size, more](FormatOptions &o) {
        o.Indent(false);
        o.ContinuationAdd(true);
        o.ContinuationSize(size);
        if (more)
            more(o);
    };
}

const OptionChanges NoAdd = [](FormatOptions &o) { o.ContinuationAdd(false); };
const OptionChanges Combine = [](FormatOptions &o) { o.Continuation(cmCombine); };

std::string Repeat(const std::string &text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// The number of continuation marks on the longest run of continued lines.
int MostContinuations(const std::vector<std::string> &lines) {
    int most = 0;
    int run = 0;
    for (const std::string &line : lines) {
        bool continued = line.size() >= 2 && line.compare(line.size() - 2, 2, " _") == 0;
        run = continued ? run + 1 : 0;
        most = std::max(most, run);
    }
    return most;
}

} // namespace

TEST(ContinueLongLines, WorkedExamples) {
    const std::vector<FormatCase> cases = {
        {"a literal is closed, joined with & and reopened",
         Breaking(40),
         {"    x = \"Press OK to Close this message\" & y"},
         {"    x = \"Press OK to Close this \" & _", "        \"message\" & y"},
         NoAdd},
        {"a comment too long for the line goes on under the prefix",
         Breaking(40),
         {"    y = 1 ' a comment that is far too long to fit on the line"},
         {"    y = 1 ' a comment that is far too _", "        long to fit on the line"}},
        {"the comment moves onto a continuation line of its own",
         Breaking(40),
         {"    Call DoSomething(FirstArgument, SecondArgument, ThirdArgument) ' explains it"},
         {"    Call _", "        DoSomething(FirstArgument, _",
          "        SecondArgument, ThirdArgument) _", "        ' explains it"}},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

TEST(ContinueLongLines, BreaksFallAfterABlankOrAnEqualsSign) {
    const std::string a34 = Repeat("a", 34);
    const std::vector<FormatCase> cases = {
        {"a line exactly as long as the size is left alone",
         Breaking(40),
         {"x = \"" + a34 + "\""},
         {"x = \"" + a34 + "\""}},
        {"one character more, and a literal without blanks goes whole onto the next line",
         Breaking(40),
         {"x = \"" + a34 + "a\""},
         {"x = _", "    \"" + a34 + "a\""},
         NoAdd},
        {"after the = of >=",
         Breaking(40),
         {"If aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa >= bbbbbbbbbb Then"},
         {"If aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa >= _", "    bbbbbbbbbb Then"}},
        // An "=" or a blank inside a literal stays on the line it ends, so the
        // break falls before it when the line would run past the size with it.
        {"before the >= when the line with it would be one too long",
         Breaking(20),
         {"If aaaaaaaaaaaaa >= b Then"},
         {"If aaaaaaaaaaaaa _", "    >= b Then"},
         [](FormatOptions &o) { o.ContinuationSize(21); }},
        {"inside a literal, with room for the closing quote and &",
         Breaking(30),
         {"x = \"one two three four five six seven eight nine ten eleven twelve\""},
         {"x = \"one two three four \" & _", "    \"five six seven \" & _",
          "    \"eight nine ten \" & _", "    \"eleven twelve\""}},
        {"a double quote in a comment opens no literal",
         Breaking(30),
         {"x = 1 ' say \"hello there\" to them all"},
         {"x = 1 ' say \"hello there\" to _", "    them all"}},
        {"code that fits stays whole while its comment is broken",
         Breaking(30),
         {"    total = total + 1 ' one more of the things seen"},
         {"    total = total + 1 ' one _", "        more of the things _", "        seen"}},
        // The piece ends at the last blank before the limit, here the one
        // after the apostrophe.
        {"a comment whose first word does not fit keeps only its apostrophe",
         Breaking(30),
         {"    total = total + 1 ' counting the things seen"},
         {"    total = total + 1 ' _", "        counting the things _", "        seen"}},
        // The first physical line counts its indentation twice: once as the
        // column it starts at and once in its text.
        {"continuation lines take the line's indentation and one step more",
         [](FormatOptions &o) {
             o.ContinuationAdd(true);
             o.ContinuationSize(30);
             o.IndentSize(2);
         },
         {"Sub A()", "If x Then", "Call Work(FirstArgument, SecondArgument)", "End If", "End Sub"},
         {"Sub A()", "  If x Then", "    Call _", "      Work(FirstArgument, _",
          "      SecondArgument)", "  End If", "End Sub"}},
        {"no indentation unit below zero",
         Breaking(20, [](FormatOptions &o) { o.IndentSize(-1); }),
         {"  Call Work(First, Second)"},
         {"  Call _", "  Work(First, _", "  Second)"}},
        // Unindented, the statement is written after the number and a blank.
        {"a line number in front of the statement takes room on the line",
         [](FormatOptions &o) {
             o.ContinuationAdd(true);
             o.ContinuationSize(24);
             o.IndentSize(0);
         },
         {"100 Call Work(First, Second)"},
         {"100 Call Work(First, _", "Second)"}},
        {"statements after a colon are measured from where they stand",
         Breaking(30),
         {"a = 1: b = 2: Call Work(First, Second)"},
         {"a = 1: b = 2: Call _", "    Work(First, Second)"}},
        {"a line read with its continuations is never broken again",
         Breaking(20),
         {"x = " + Repeat("a", 48) + " + _", "  b"},
         {"x = " + Repeat("a", 48) + " + _", "  b"}},
        {"off, nothing is broken",
         [](FormatOptions &o) { o.Indent(false); },
         {"x = \"Press OK to Close this message\" & y + "
          "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"},
         {"x = \"Press OK to Close this message\" & y + "
          "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"}},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

// Places where a break would make the code mean something else, or not
// compile, are passed over.
TEST(ContinueLongLines, NoBreakWhereTheCodeWouldChange) {
    const std::vector<FormatCase> cases = {
        {"every blank and = at size 0, but no piece is left empty",
         Breaking(0),
         {"x = 1"},
         {"x _", "    = _", "    1"}},
        {"inside a date literal",
         Breaking(30),
         {"d = #1/2/2000 10:30:00 AM# + #1/2/2000 10:30:00 AM#"},
         {"d = #1/2/2000 10:30:00 AM# + _", "    #1/2/2000 10:30:00 AM#"}},
        {"inside a bracketed name",
         Breaking(30),
         {"v = rs![My Field Name With Blanks] + 1"},
         {"v = _", "    rs![My Field Name With Blanks] _", "    + 1"}},
        {"inside the library name of a declared procedure, nor between it and Lib",
         Breaking(40),
         {"Private Declare Function GetTickCount Lib \"kernel32 long library name here\" () As "
          "Long"},
         {"Private Declare Function GetTickCount _",
          "    Lib \"kernel32 long library name here\" _", "    () As Long"}},
        {"inside an alias name",
         Breaking(40),
         {"Declare Sub Work Lib \"k32\" Alias \"Work With Blanks In Its Name\" ()"},
         {"Declare Sub Work Lib \"k32\" _", "    Alias \"Work With Blanks In Its Name\" _",
          "    ()"}},
        // "a " & "b" + 1 would add 1 to "b" alone.
        {"inside a literal that an operator binding tighter than & takes",
         Breaking(30),
         {"s = n + \"some words that go on and on\""},
         {"s = n + _", "    \"some words that go on and on\""}},
        {"right before a closing quote, which would reopen an empty literal",
         Breaking(30),
         {"x = \"words and more words that end \" & y"},
         {"x = \"words and more \" & _", "    \"words that end \" & y"}},
        {"a doubled quote inside a literal stays in it",
         Breaking(30),
         {"x = \"say \"\"hi\"\" to everyone around here\""},
         {"x = \"say \"\"hi\"\" to \" & _", "    \"everyone around \" & _", "    \"here\""}},
        {"compiler directives stay on one line",
         Breaking(20),
         {"#If Win32 And SomeLongConstantName Then", "#End If"},
         {"#If Win32 And SomeLongConstantName Then", "#End If"}},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

TEST(ContinueLongLines, NoStatementGetsMoreThanTwentyFourContinuations) {
    std::string sum = "x = a";
    for (int i = 1; i < 28; ++i)
        sum += " + b" + std::to_string(i);
    std::string result = FormatWith(JoinLines({sum}), {Breaking(10)});
    std::vector<std::string> lines = SplitOutput(result);
    EXPECT_EQ(24, MostContinuations(lines));
    // The rest stays on the last line, however long.
    ASSERT_EQ(25u, lines.size());
    EXPECT_EQ("    b17 + b18 + b19 + b20 + b21 + b22 + b23 + b24 + b25 + b26 + b27", lines.back());

    // Continuations already on the line count, also those of another statement
    // before a ":".
    result = FormatWith(JoinLines({"y = 1 + _", "  2 + _", "  3: " + sum}), {Breaking(10)});
    EXPECT_EQ(24, MostContinuations(SplitOutput(result)));

    // Past the last continuation the rest is taken as it is, however long:
    // a statement of 200,000 characters takes no longer than reading it.
    std::string huge = "x = a" + Repeat(" + b", 50000);
    lines = SplitOutput(FormatWith(JoinLines({huge}), {Breaking(10, Combine)}));
    EXPECT_EQ(24, MostContinuations(lines));
    EXPECT_EQ(25u, lines.size());

    // A comment broken after its code shares the allowance.
    result = FormatWith(JoinLines({sum + " ' and a comment that goes on and on"}), {Breaking(10)});
    EXPECT_EQ(24, MostContinuations(SplitOutput(result)));
}

// Lines combined on reading and broken again come out as they went in: the
// join between two halves of a literal is where the break goes again, and no
// empty literal is ever reopened.
TEST(ContinueLongLines, CombinedAndBrokenAgainSettlesAtOnce) {
    const std::vector<FormatCase> cases = {
        {"a broken literal",
         Breaking(40, Combine),
         {"    x = \"Press OK to Close this \" & _", "        \"message\" & y"},
         {"    x = \"Press OK to Close this \" & _", "        \"message\" & y"}},
        {"a literal broken at every size",
         Breaking(24, Combine),
         {"    MsgBox \"This is a rather long message text that goes on\", vbOKOnly"},
         {"    MsgBox \"This \" & _", "        \"is a \" & _", "        \"rather \" & _",
          "        \"long \" & _", "        \"message \" & _", "        \"text that \" & _",
          "        \"goes on\", _", "        vbOKOnly"}},
        // The If line split off a single-line If is measured as written, at
        // exactly the size: it stays whole, and so it does on the next run.
        {"an expanded If line exactly at the size",
         [](FormatOptions &o) {
             o.SimpleIf(true);
             o.Continuation(cmCombine);
             o.ContinuationAdd(true);
             o.ContinuationSize(72);
         },
         {"Sub A()", "If a Then", "If b Then", "If c Then", "If d Then", "If e Then",
          "If multifileselection And Not Mydir.Nofiles Then FillBackSmall thisHDC, b, &HFF6622",
          "End If", "End If", "End If", "End If", "End If", "End Sub"},
         {"Sub A()", "    If a Then", "        If b Then", "            If c Then",
          "                If d Then", "                    If e Then",
          "                        If multifileselection And Not Mydir.Nofiles Then",
          "                            FillBackSmall thisHDC, b, &HFF6622",
          "                        End If", "                    End If", "                End If",
          "            End If", "        End If", "    End If", "End Sub"}},
        // Read back, the comment stands one blank after the code, which
        // then fits on its line with the start of the comment.
        {"blanks before a comment that would go onto a line of its own",
         Breaking(60, Combine),
         {"    " + std::string(54, 'b') + "   ' \"Hi\""},
         {"    " + std::string(54, 'b') + " ' _", "        \"Hi\""}},
        // Read back, the two literals are joined by "&", where no break may
        // fall; the break before them still comes first.
        {"a literal broken just after its start",
         Breaking(60, Combine),
         {"Private Const EncodableCharacters   As String = \"\\t\\n\\r "
          "'(),-./0123456789:?ABCDEFGHIJKLMNOPQRSTUVWXYZ\""},
         {"Private Const EncodableCharacters   As String = _", "    \"\\t\\n\\r \" & _",
          "    \"'(),-./0123456789:?ABCDEFGHIJKLMNOPQRSTUVWXYZ\""}},
        // Read back, the run of blanks where the line would break is one
        // blank, and the line then fits: it is written so at once.
        {"a line that fits once a run of blanks is read back as one",
         Breaking(40, Combine),
         {"Private Const MaxKeyLength              As Long = 255"},
         {"Private Const MaxKeyLength As Long = 255"}},
        // The blanks at the end of a comment go when it is broken, so they
        // neither make the line too long nor move where the comment breaks.
        {"a comment too long only by the blanks at its end",
         Breaking(55, Combine),
         {"    Call DefSubclassProc(0, 0, 0, 0) '--- load comctl32 "},
         {"    Call DefSubclassProc(0, 0, 0, 0) '--- load comctl32 "}},
        {"a broken comment with blanks at its end",
         Breaking(31, Combine),
         {"            Call DefSubclassProc(0, 0, 0, 0) '--- load comctl32  "},
         {"            Call _", "                DefSubclassProc(0, _",
          "                0, 0, 0) '--- _", "                load comctl32"}},
        {"a comment",
         Breaking(40, Combine),
         {"    y = 1 ' a comment that is far too _", "        long to fit on the line"},
         {"    y = 1 ' a comment that is far too _", "        long to fit on the line"}},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

// A comment after a run of blanks, combined and broken: the first run
// gives a text the second leaves as it is, whatever the run of blanks and
// the size, also where the line read back measures the size or one less.
TEST(ContinueLongLines, ATrailingCommentAfterBlanksSettlesAtOnce) {
    std::vector<std::string> unsettled;
    for (std::int32_t size = 20; size <= 80; ++size) {
        for (std::size_t blanks = 1; blanks <= 60; ++blanks) {
            const OptionChanges options = Breaking(size, Combine);
            const std::string source =
                JoinLines({"    x = 1" + std::string(blanks, ' ') + "' aaaaaaaaaaaaa list"});
            const std::string first = FormatWith(source, {options});
            if (FormatWith(first, {options}) != first)
                unsettled.push_back("size " + std::to_string(size) + ", " + std::to_string(blanks) +
                                    " blanks");
        }
    }
    EXPECT_EQ(std::vector<std::string>{}, unsettled);
    // The lines the fault was met in, at the size it was seen at.
    const std::string seen =
        JoinLines({"    x = 1" + std::string(40, ' ') + "' aaaaaaaaaaaaa list"});
    const std::string first = FormatWith(seen, {Breaking(30, Combine)});
    EXPECT_EQ(first, FormatWith(first, {Breaking(30, Combine)}));
}

// A comment moved off its line leaves the code as it is written, without the
// blank that stood before the comment: only code past the size is broken.
TEST(ContinueLongLines, CodeLeftByItsCommentIsMeasuredAsWritten) {
    const OptionChanges moveAndBreak = Breaking(30, [](FormatOptions &o) {
        o.CommentsInline(ciMoveToNextLine);
        o.CommentsInlineColumn(1);
    });
    for (int width : {29, 30, 31}) {
        std::string code = "x = " + std::string(static_cast<std::size_t>(width - 4), 'a');
        SCOPED_TRACE(code);
        std::string result = FormatWith(JoinLines({code + " ' note"}), {moveAndBreak});
        std::vector<std::string> expected = {code, " ' note"};
        if (width > 30)
            expected = {"x = _", "    " + code.substr(4), " ' note"};
        EXPECT_EQ(expected, SplitOutput(result));
        EXPECT_EQ(result, FormatWith(result, {moveAndBreak}));
    }
}

// Read back with its lines combined, a broken comment is the comment it was:
// a break after an "=" or in a run of blanks would come back as one blank.
TEST(ContinueLongLines, ABrokenCommentCombinesBackIntoItsText) {
    const std::vector<std::string> comments = {
        "x = 1 '+" + Repeat("=", 40),
        "x = 1 ' total=sum+count, checked=yes, written=no, sent=never",
        "x = 1 ' two  blanks  between  the  words  of  this  comment",
        "' a comment line of its own that is longer than the size",
    };
    for (const std::string &comment : comments) {
        SCOPED_TRACE(comment);
        std::string broken = FormatWith(JoinLines({comment}), {Breaking(24)});
        EXPECT_EQ(JoinLines({comment}), FormatWith(broken, {Breaking(-1, Combine)}));
    }
}

// A size below 0 is the cleared "Add if longer than" box, whatever the other
// options say; the step of a continuation keeps within the largest indent.
TEST(ContinueLongLines, SizesBelowZeroAddNothingAndStepsStayBounded) {
    const std::string line = "x = " + Repeat("alpha + ", 12) + "omega";
    for (std::int32_t size : {-1, -2, std::numeric_limits<std::int32_t>::min()})
        VerifyFormat({"size " + std::to_string(size), Breaking(size), {line}, {line}});
    VerifyFormat({"an indent size of 65536 steps by the largest indent",
                  Breaking(40, [](FormatOptions &o) { o.IndentSize(65536); }),
                  {"x = alpha + beta + gamma + delta + epsilon"},
                  {"x = alpha + beta + gamma + delta + _",
                   std::string(FormatOptions::MaxIndentSize, ' ') + "epsilon"}});
}

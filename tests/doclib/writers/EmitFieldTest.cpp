/*
 * Checks the exact RTF that fields and bookmarks write. Each test is a table of rows: a row adds
 * children to a paragraph in a fresh document, and Children returns their output to be compared
 * with the row's text. Whole strings are compared, so the order of switches, the escapes and the
 * blanks matter as much as the words.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DocLibTest.h"
#include "content/Paragraph.h"
#include "writers/EmitField.h"

using namespace DocLibTest;

namespace {

// What a paragraph's children write, the paragraph start left out.
std::string Children(CapturedDocument &doc, const std::function<void(Paragraph &)> &add) {
    auto p = doc->AddSection()->AddParagraph();
    // The empty run makes the paragraph's start go out before the capture begins. The run itself
    // is held until something follows it, so it leads the capture as the two characters {} that
    // substr(2) cuts off.
    p->AddTextItem();
    return doc
        .Written([&] {
            add(*p);
            FinishParagraph(p);
        })
        .substr(2);
}

} // namespace

TEST(EmitField, InstructionSwitchesAndResult) {
    // The instruction is escaped but a given result is written raw, so {PageCount} keeps its
    // braces. Without a result the field shows <Field>, except a styleref code, in either case,
    // which shows a blank.
    struct Row {
        const char *name;
        std::function<void(Paragraph &)> add;
        const char *rtf;
    } rows[] = {
        {"roman upper",
         [](Paragraph &p) {
             // Both settings end up in a single switch: the capitalization turns the format's word
             // into ROMAN.
             auto f = p.AddField("PAGE");
             f->NumberFormat(okFldNumRoman);
             f->Capitalization(okFldCapUpper);
         },
         "{\\field{\\*\\fldinst{PAGE \\\\* ROMAN}}{\\fldrslt{<Field>}}}"},
        {"number picture", [](Paragraph &p) { p.AddField("PAGE")->NumberPicture("0.00"); },
         "{\\field{\\*\\fldinst{PAGE \\\\#0.00}}{\\fldrslt{<Field>}}}"},
        {"date picture", [](Paragraph &p) { p.AddField("DATE")->DateTimePicture("dd/MM/yyyy"); },
         "{\\field{\\*\\fldinst{DATE \\\\@\"dd/MM/yyyy\"}}{\\fldrslt{<Field>}}}"},
        {"raw result", [](Paragraph &p) { p.AddField("NUMPAGES", "{PageCount}"); },
         "{\\field{\\*\\fldinst{NUMPAGES }}{\\fldrslt{{PageCount}}}}"},
        {"style reference", [](Paragraph &p) { p.AddField(" styleref Procedure"); },
         "{\\field{\\*\\fldinst{ styleref Procedure }}{\\fldrslt{ }}}"},
        {"style reference with a result",
         [](Paragraph &p) { p.AddField("STYLEREF Procedure", "Main"); },
         "{\\field{\\*\\fldinst{STYLEREF Procedure }}{\\fldrslt{Main}}}"},
        {"code escaped", [](Paragraph &p) { p.AddField("A\\B {x}\tC\r\nD"); },
         "{\\field{\\*\\fldinst{A\\\\B \\{x\\}\\tab C\\line D }}{\\fldrslt{<Field>}}}"},
        {"pictures escaped",
         [](Paragraph &p) {
             // The date picture is put in quotes and the number picture is not; both are escaped,
             // so {0} becomes \{0\} and the UTF-8 pair C3 A9 becomes \'e9.
             auto f = p.AddField("DATE");
             f->NumberPicture("{0}");
             f->DateTimePicture("d\\} \xC3\xA9");
         },
         "{\\field{\\*\\fldinst{DATE \\\\#\\{0\\}\\\\@\"d\\\\\\} \\'e9\"}}{\\fldrslt{<Field>}}}"},
        {"every number format",
         [](Paragraph &p) {
             // The fields come out in the order of the enum values, nine number formats and then
             // three capitalizations. The normal format writes no switch, which leaves the bare
             // "=1 ".
             for (int format = okFldNumNormal; format <= okFldNumRoman; ++format)
                 p.AddField("=1")->NumberFormat(static_cast<okFieldNumberFormat>(format));
             for (int cap = okFldCapFirst; cap <= okFldCapLower; ++cap)
                 p.AddField("=1")->Capitalization(static_cast<okFieldCapitalization>(cap));
         },
         "{\\field{\\*\\fldinst{=1 }}{\\fldrslt{<Field>}}}"
         "{\\field{\\*\\fldinst{=1 \\\\* alphabetic}}{\\fldrslt{<Field>}}}"
         "{\\field{\\*\\fldinst{=1 \\\\* arabic}}{\\fldrslt{<Field>}}}"
         "{\\field{\\*\\fldinst{=1 \\\\* cardtext}}{\\fldrslt{<Field>}}}"
         "{\\field{\\*\\fldinst{=1 \\\\* dollartext}}{\\fldrslt{<Field>}}}"
         "{\\field{\\*\\fldinst{=1 \\\\* hex}}{\\fldrslt{<Field>}}}"
         "{\\field{\\*\\fldinst{=1 \\\\* ordtext}}{\\fldrslt{<Field>}}}"
         "{\\field{\\*\\fldinst{=1 \\\\* ordinal}}{\\fldrslt{<Field>}}}"
         "{\\field{\\*\\fldinst{=1 \\\\* roman}}{\\fldrslt{<Field>}}}"
         "{\\field{\\*\\fldinst{=1 \\\\* FirstCap}}{\\fldrslt{<Field>}}}"
         "{\\field{\\*\\fldinst{=1 \\\\* Caps}}{\\fldrslt{<Field>}}}"
         "{\\field{\\*\\fldinst{=1 \\\\* lower}}{\\fldrslt{<Field>}}}"},
        {"own parts",
         [](Paragraph &p) {
             // The formatting goes before the instruction's inner group and the result gets none
             // of it. The width is in points, 0.5 * 20 = 10 twips, and a shading of 20 percent is
             // written in hundredths, as 2000.
             auto f = p.AddField("PAGE", "1");
             f->Border()->Style(okBSSingle);
             f->Border()->Width(0.5);
             f->Background()->Texture(okTextureShaded);
             f->Background()->Shading(20);
             f->FontFormat()->Bold(true);
         },
         "{\\field{\\*"
         "\\fldinst\\chbrdr\\brdrs\\brdrw10\\brdrcf0\\chshdng2000\\chcfpat0\\chcbpat1\\chshdng10000"
         "\\chcfpat2\\chcbpat2\\b1{PAGE }}"
         "{\\fldrslt{1}}}"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CapturedDocument doc;
        EXPECT_EQ(Children(doc, row.add), row.rtf);
    }
}

TEST(EmitField, BookmarkNamesAreText) {
    struct Row {
        const char *name;
        const char *rtf;
    } rows[] = {
        {"B1", "{\\*\\bkmkstart B1}{\\*\\bkmkend B1}"},
        {"", "{\\*\\bkmkstart }{\\*\\bkmkend }"},
        {"a{b}\\c;", "{\\*\\bkmkstart a\\{b\\}\\\\c;}{\\*\\bkmkend a\\{b\\}\\\\c;}"},
        {"\xC3\xA9\xE6\x97\xA5",
         "{\\*\\bkmkstart \\'e9\\u26085\\'3f}{\\*\\bkmkend \\'e9\\u26085\\'3f}"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CapturedDocument doc;
        EXPECT_EQ(Children(doc,
                           [&](Paragraph &p) {
                               // The first call writes the start mark and the one with false
                               // writes the end mark, and both must escape the name alike for a
                               // reader to pair them.
                               p.AddBookmark(row.name);
                               p.AddBookmark(row.name, false);
                           }),
                  row.rtf);
    }
}

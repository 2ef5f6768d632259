/*
 * Checks paragraph and text styles from the document's style tables through to the RTF written for
 * them. A test adds and formats its styles first, since the first section freezes both tables, and
 * then applies them by name to paragraphs, runs and fields, which copy the formatting. Some tests
 * read the copied values back, others compare the style sheet or the text of a run. A run or field
 * is written when the next item is added or its paragraph is finished, so tests set its style
 * right after adding it and capture the output of the step that follows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "DocLibTest.h"
#include "content/ParagraphStyles.h"
#include "content/TextItem.h"
#include "content/TextStyles.h"
#include "writers/EmitStyleSheet.h"

using namespace DocLibTest;

namespace {

// What the style sheet writer writes for the document as it stands.
std::string StyleSheetOf(CapturedDocument &doc) {
    return doc.WrittenAside([&] { Impl::EmitStyleSheet(doc.Doc()); });
}

// The print run's styles, in its order, as the listing sets them up.
void AddListingStyles(Document &doc) {
    doc.Fonts()->Add("Courier New");
    // "Normal" comes fourth here, so its place in the table is not the number it gets in the style
    // sheet, where it is 0 and the styles around it close the gap.
    for (const char *name : {"Footers", "Headers Bottom", "Headers Top", "Normal", "Procedure"}) {
        auto style = doc.ParagraphStyles()->Add(name);
        style->FontFormat()->FontName("Courier New");
        style->FontFormat()->Size(10);
    }
    doc.TextStyles()->Add("Comments")->FontFormat()->Italic(true);
    doc.TextStyles()->Add("Literals");
}

} // namespace

TEST(Styles, CollectionsNumberAndFindTheirStyles) {
    CapturedDocument doc;
    auto paragraphStyles = doc->ParagraphStyles();
    auto textStyles = doc->TextStyles();
    EXPECT_EQ(paragraphStyles->Document().get(), &doc.Doc());
    EXPECT_EQ(paragraphStyles->Count(), 0);
    AddListingStyles(doc.Doc());
    EXPECT_EQ(paragraphStyles->Count(), 5);
    EXPECT_EQ(textStyles->Count(), 2);
    auto &table = doc->ParagraphStyleTable();
    // StyleNumber counts from 0 within its own table, while Items counts from 1: "Footers" is
    // number 0 and item 1. Text styles have a count of their own here, so "Literals" is 1 although
    // five paragraph styles exist. The numbers written to the style sheet are different again.
    EXPECT_EQ(table.Find("Footers").StyleNumber(), 0);
    EXPECT_EQ(table.Find("Headers Top").StyleNumber(), 2);
    EXPECT_EQ(doc->TextStyleTable().Find("literals").StyleNumber(), 1);
    EXPECT_EQ(paragraphStyles->Items(1)->Name(), "Footers");
    // A lookup ignores case, and the style found keeps the spelling it was added with.
    EXPECT_EQ(paragraphStyles->Items("NORMAL")->Name(), "Normal");
    EXPECT_EQ(textStyles->Items("LITERALS")->Name(), "Literals");
    EXPECT_EQ(textStyles->Items(1)->Parent().get(), &doc.Doc());

    // Names that are missing, empty or taken.
    EXPECT_RAISES(paragraphStyles->Items(0), okErrItemNotFound, "Item not found '%1'.");
    EXPECT_RAISES(paragraphStyles->Items(99), okErrItemNotFound, "Item not found '%1'.");
    EXPECT_RAISES(textStyles->Items("nope"), okErrItemNotFound, "Item not found 'nope'.");
    EXPECT_RAISES(paragraphStyles->Add(""), okErrZeroLengthName,
                  "Names for Paragraph Styles can't be zero length.");
    EXPECT_RAISES(textStyles->Add(""), okErrZeroLengthName,
                  "Names for Text Styles can't be zero length.");
    // Names are compared without case when adding too, so "normal" collides with the "Normal"
    // already there. The counts below show that a refused name leaves no half-added style behind.
    EXPECT_EQ(DocLibTest::ErrorOf([&] { paragraphStyles->Add("normal"); }).Number, 457);
    EXPECT_EQ(DocLibTest::ErrorOf([&] { textStyles->Add("comments"); }).Number, 457);
    EXPECT_EQ(paragraphStyles->Count(), 5);
    EXPECT_EQ(textStyles->Count(), 2);
}

TEST(Styles, BasedOnCopiesOnceAndNextStyleOnlyNames) {
    CapturedDocument doc;
    doc->Fonts()->Add("Courier New");
    auto normal = doc->ParagraphStyles()->Add("Normal");
    normal->FontFormat()->Bold(true);
    normal->Format()->KeepIntact(true);
    normal->Background()->Texture(okTextureSolid);
    auto procedure = doc->ParagraphStyles()->Add("Procedure");
    // The formatting is copied at this call, so the base must have its formats set before it.
    // NextStyle copies nothing and can come at any point before the first section.
    procedure->BasedOn("NORMAL");
    procedure->NextStyle("normal");
    // Both properties give back the name as the style found spells it, not as the caller typed it.
    EXPECT_EQ(procedure->BasedOn(), "Normal");
    EXPECT_EQ(procedure->NextStyle(), "Normal");
    EXPECT_TRUE(procedure->FontFormat()->Bold());
    EXPECT_TRUE(procedure->Format()->KeepIntact());
    EXPECT_EQ(procedure->Background()->Texture(), okTextureSolid);
    // A snapshot: later changes of the base stay with the base.
    normal->FontFormat()->Italic(true);
    EXPECT_FALSE(procedure->FontFormat()->Italic());
    // An empty name forgets the base and keeps what it copied.
    procedure->BasedOn("");
    EXPECT_EQ(procedure->BasedOn(), "");
    EXPECT_TRUE(procedure->FontFormat()->Bold());
    EXPECT_RAISES(procedure->BasedOn("nope"), okErrItemNotFound, "Item not found 'nope'.");
    EXPECT_RAISES(procedure->NextStyle("nope"), okErrItemNotFound, "Item not found 'nope'.");
    // The failed call above left the earlier next style in place.
    EXPECT_EQ(procedure->NextStyle(), "Normal");

    auto comments = doc->TextStyles()->Add("Comments");
    comments->FontFormat()->Color(0x8000);
    comments->Border()->Style(okBSSingle);
    comments->Background()->Texture(okTextureSolid);
    auto quiet = doc->TextStyles()->Add("Quiet");
    // Text styles follow the same rule: color, border and shading come over in this one call.
    quiet->BasedOn("comments");
    EXPECT_EQ(quiet->BasedOn(), "Comments");
    EXPECT_EQ(quiet->FontFormat()->Color(), 0x8000u);
    EXPECT_EQ(quiet->Border()->Style(), okBSSingle);
    EXPECT_EQ(quiet->Background()->Texture(), okTextureSolid);

    // Everything of the tables freezes at the first section.
    doc->AddSection();
    EXPECT_RAISES(doc->ParagraphStyles()->Add("Late"), okErrTargetEmitted, Emitted("Document"));
    EXPECT_RAISES(doc->TextStyles()->Add("Late"), okErrTargetEmitted, Emitted("Document"));
    // These objects were fetched before the section existed and freeze all the same. The error
    // names the document rather than the style, and even an empty name is refused.
    EXPECT_RAISES(procedure->BasedOn("Normal"), okErrTargetEmitted, Emitted("Document"));
    EXPECT_RAISES(procedure->NextStyle(""), okErrTargetEmitted, Emitted("Document"));
    EXPECT_RAISES(quiet->BasedOn(""), okErrTargetEmitted, Emitted("Document"));
    EXPECT_RAISES(normal->FontFormat()->Size(8), okErrTargetEmitted, Emitted("Document"));
    EXPECT_RAISES(normal->Format()->Align(okAlignRight), okErrTargetEmitted, Emitted("Document"));
    EXPECT_RAISES(comments->Border()->Width(2), okErrTargetEmitted, Emitted("Document"));
}

TEST(Styles, ParagraphsAndRunsApplyStylesByValue) {
    CapturedDocument doc;
    doc->Fonts()->Add("Courier New");
    auto procedure = doc->ParagraphStyles()->Add("Procedure");
    procedure->Format()->Align(okAlignRight);
    procedure->FontFormat()->Size(10);
    procedure->Background()->Texture(okTextureSolid);
    auto literals = doc->TextStyles()->Add("Literals");
    literals->Background()->Texture(okTextureSolid);
    literals->Background()->BackColor(0x00FFFF);
    literals->FontFormat()->Bold(true);
    literals->Border()->Style(okBSDouble);

    auto section = doc->AddSection();
    auto p = section->AddParagraph();
    EXPECT_RAISES(p->StyleName("nope"), okErrItemNotFound, "Item not found 'nope'.");
    // HasFontFormat is not on the public interface, hence the cast. It shows that the failed
    // StyleName above created no format, which a read through FontFormat could not show.
    auto *inside = static_cast<Impl::Paragraph *>(p.get());
    EXPECT_FALSE(inside->HasFontFormat());
    p->StyleName("PROCEDURE");
    EXPECT_EQ(p->StyleName(), "Procedure");
    EXPECT_EQ(p->Format()->Align(), okAlignRight);
    EXPECT_EQ(p->FontFormat()->Size(), 10);
    EXPECT_EQ(p->Background()->Texture(), okTextureSolid);
    // An empty name takes away the style's name only; the alignment copied from it stays with the
    // paragraph.
    p->StyleName("");
    EXPECT_EQ(p->StyleName(), "");
    EXPECT_EQ(p->Format()->Align(), okAlignRight);
    p->StyleName("Procedure");

    // The first run starts the paragraph, which fixes its style. The run itself stays open until
    // the next item is added.
    auto run = p->AddTextItem("\"text\"");
    EXPECT_RAISES(p->StyleName("Procedure"), okErrTargetEmitted, Emitted("Paragraph"));
    EXPECT_RAISES(run->StyleName("nope"), okErrItemNotFound, "Item not found 'nope'.");
    run->StyleName("literals");
    EXPECT_EQ(run->StyleName(), "Literals");
    // The run's format started as its paragraph's, and what the client gave
    // the style went over it.
    EXPECT_TRUE(run->FontFormat()->Bold());
    // The size is the paragraph's 10 points, since "Literals" sets no size.
    EXPECT_EQ(run->FontFormat()->Size(), 10);
    EXPECT_EQ(run->Background()->BackColor(), 0x00FFFFu);
    EXPECT_EQ(run->Border()->Style(), okBSDouble);
    // Adding the second run writes the first one, so the captured text begins with the styled run.
    // Its number is 2: "Normal" is 0, "Procedure" 1, and text styles count on from there.
    std::string written = doc.Written([&] { p->AddTextItem(" and on"); });
    // "Procedure" comes after the "Normal" every style sheet has.
    EXPECT_EQ(written.substr(0, 5), "{\\cs2");
    // Now that the run is written, even clearing its style is refused.
    EXPECT_RAISES(run->StyleName(""), okErrTargetEmitted, Emitted("TextItem"));
    EXPECT_NE(doc.Body().find("\\pard\\s1"), std::string::npos);
}

TEST(StyleSheet, WritesEachStyleWithItsNumbersAndName) {
    // One case of the table: build sets up the styles of a new document, and expected is the whole
    // style sheet, compared to the letter. In it \sbasedon222 stands for a style without a base.
    struct Row {
        const char *name;
        std::function<void(Document &)> build;
        const char *expected;
    } rows[] = {
        {"no styles", [](Document &) {}, ""},
        {"text styles only", [](Document &doc) { doc.TextStyles()->Add("Comments"); },
         "{\\stylesheet{\\s0\\sbasedon222 Normal;}{\\*\\cs1\\sbasedon222 Comments;}}"},
        {"the listing's Normal",
         [](Document &doc) {
             // A client's own "Normal" takes the place of number 0 instead of getting a second
             // entry. Without one, a bare "Normal" is written as soon as there is another style,
             // and nothing at all when there is none.
             doc.Fonts()->Add("Courier New");
             auto normal = doc.ParagraphStyles()->Add("Normal");
             normal->FontFormat()->FontName("Courier New");
             // RTF counts font sizes in half points, so 10 becomes \fs20. A paragraph style that
             // sets no size is written with 12 points, \fs24.
             normal->FontFormat()->Size(10);
             normal->Format()->KeepIntact(true);
         },
         "{\\stylesheet{\\s0\\sbasedon222\\keep\\sb0\\sa0\\sl240\\slmult1\\f0\\fs20\\cf0 "
         "Normal;}}"},
        {"the listing's Procedure: its rule right after its base",
         [](Document &doc) {
             auto procedure = doc.ParagraphStyles()->Add("Procedure");
             // Width and spacing keep their defaults of 1 point, which the sheet gives in twips:
             // \brdrw20 and \brsp20.
             procedure->Borders()->Items(okPBorderTop)->Style(okBSSingle);
             procedure->Format()->Align(okAlignRight);
             // The expected entry holds no \tx for this stop: the sheet leaves a style's tab stops
             // out, and paragraphs get them by copying.
             procedure->TabStops()->Add(1);
         },
         "{\\stylesheet{\\s0\\sbasedon222 "
         "Normal;}{\\s1\\sbasedon222\\brdrt\\brdrs\\brsp20\\brdrw20\\brdrcf0\\qr\\sb0\\sa0"
         "\\sl240\\slmult1\\fs24\\cf0 Procedure;}}"},
        {"a base and a next style, and a text style numbered after them",
         [](Document &doc) {
             // Added but left unformatted, "Normal" is written with the full paragraph and font
             // defaults, unlike the bare entry it has when the client adds none.
             doc.ParagraphStyles()->Add("Normal");
             auto procedure = doc.ParagraphStyles()->Add("Procedure");
             // The two links are written as numbers, \sbasedon0 and \snext0, both meaning
             // "Normal".
             procedure->BasedOn("Normal");
             procedure->NextStyle("Normal");
             procedure->Format()->Align(okAlignRight);
             // Text styles go on counting where paragraph styles end: after "Normal" 0 and
             // "Procedure" 1 this one is 2 and "Quiet" is 3.
             auto comments = doc.TextStyles()->Add("Comments");
             comments->FontFormat()->Italic(true);
             comments->FontFormat()->Color(0x8000);
             // "Quiet" holds a copy of italic and color, but as it differs in nothing from its
             // base, its entry has only the link \sbasedon2.
             doc.TextStyles()->Add("Quiet")->BasedOn("Comments");
         },
         "{\\stylesheet{\\s0\\sbasedon222\\sb0\\sa0\\sl240\\slmult1\\fs24\\cf0 Normal;}"
         "{\\s1\\sbasedon0\\snext0\\qr\\sb0\\sa0\\sl240\\slmult1\\fs24\\cf0 Procedure;}"
         "{\\*\\cs2\\sbasedon222\\i1\\cf1 Comments;}"
         "{\\*\\cs3\\sbasedon2 Quiet;}}"},
        {"a style set back to what its base changes writes it: left, no keep, no indent",
         [](Document &doc) {
             auto heading = doc.ParagraphStyles()->Add("Heading");
             heading->Format()->Align(okAlignJustify);
             heading->Format()->KeepIntact(true);
             // One inch becomes \li1440. The outline level below is written one lower, 2 as
             // \outlinelevel1, and level 0, meaning none, as \outlinelevel9.
             heading->Format()->IndentLeft(1);
             heading->Format()->OutlineLevel(2);
             heading->FontFormat()->Bold(true);
             heading->FontFormat()->Underline(okUnderlineSingle);
             auto body = doc.ParagraphStyles()->Add("Body");
             // The base has to come before the settings below, as its copy would otherwise go over
             // them.
             body->BasedOn("Heading");
             body->Format()->Align(okAlignLeft);
             body->Format()->KeepIntact(false);
             body->Format()->IndentLeft(0);
             body->Format()->OutlineLevel(0);
             body->FontFormat()->Bold(false);
             body->FontFormat()->Underline(okUnderlineNone);
             // Nothing is changed after the copy, yet the entry repeats the base's formatting.
             // Paragraph styles are written whole, while text styles give only what differs.
             auto same = doc.ParagraphStyles()->Add("Same");
             same->BasedOn("Heading");
             doc.TextStyles()->Add("Strong")->FontFormat()->Bold(true);
             auto plain = doc.TextStyles()->Add("Plain");
             plain->BasedOn("Strong");
             // Bold off is a difference from "Strong", so \b0 is written. In a text style without
             // a base, formatting that was left alone does not appear.
             plain->FontFormat()->Bold(false);
         },
         "{\\stylesheet{\\s0\\sbasedon222 Normal;}"
         "{\\s1\\sbasedon222\\keep\\qj\\li1440\\sb0\\sa0\\sl240\\slmult1\\outlinelevel1"
         "\\b\\fs24\\ul\\cf0 Heading;}"
         "{\\s2\\sbasedon1\\keep0\\ql\\li0\\sb0\\sa0\\sl240\\slmult1\\outlinelevel9"
         "\\b0\\fs24\\ulnone\\cf0 Body;}"
         "{\\s3\\sbasedon1\\keep\\qj\\li1440\\sb0\\sa0\\sl240\\slmult1\\outlinelevel1"
         "\\b\\fs24\\ul\\cf0 Same;}"
         "{\\*\\cs4\\sbasedon222\\b1 Strong;}{\\*\\cs5\\sbasedon4\\b0 Plain;}}"},
        {"a style based on itself, and two based on each other",
         [](Document &doc) {
             // A style whose chain of bases leads back to itself is written as having none, so
             // that the sheet holds no loop: "Self", "A" and "B" get \sbasedon222. "C" is outside
             // the loop it points into and keeps its link to "A", \sbasedon2.
             auto self = doc.ParagraphStyles()->Add("Self");
             self->BasedOn("Self");
             auto a = doc.ParagraphStyles()->Add("A");
             auto b = doc.ParagraphStyles()->Add("B");
             a->BasedOn("B");
             b->BasedOn("A");
             doc.ParagraphStyles()->Add("C")->BasedOn("A");
         },
         "{\\stylesheet{\\s0\\sbasedon222 Normal;}"
         "{\\s1\\sbasedon222\\sb0\\sa0\\sl240\\slmult1\\fs24\\cf0 Self;}"
         "{\\s2\\sbasedon222\\sb0\\sa0\\sl240\\slmult1\\fs24\\cf0 A;}"
         "{\\s3\\sbasedon222\\sb0\\sa0\\sl240\\slmult1\\fs24\\cf0 B;}"
         "{\\s4\\sbasedon2\\sb0\\sa0\\sl240\\slmult1\\fs24\\cf0 C;}}"},
        {"names that need escaping",
         [](Document &doc) { doc.TextStyles()->Add("A;B {x} \\ caf\xC3\xA9 \xE6\x97\xA5"); },
         "{\\stylesheet{\\s0\\sbasedon222 Normal;}{\\*\\cs1\\sbasedon222 A\\'3bB "
         "\\{x\\} \\\\ caf\\'e9 "
         "\\u26085\\'3f;}}"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each case gets a new document, so style, font and color numbers start afresh and do not
        // depend on the cases before.
        CapturedDocument doc;
        row.build(doc.Doc());
        EXPECT_EQ(StyleSheetOf(doc), row.expected);
    }
}

TEST(StyleSheet, TheListingsStylesGetTheirNumbersInTheBody) {
    CapturedDocument doc;
    AddListingStyles(doc.Doc());
    std::string sheet = StyleSheetOf(doc);
    // The listing's "Normal" is number 0, the style of paragraphs that name
    // none; the others count from 1 in the order added, and no style is
    // written twice.
    struct Entry {
        // Start picks out the entry by its number, and name is the text that must close that same
        // entry, its leading blank and closing brace included.
        const char *start;
        const char *name;
    } entries[] = {
        {"{\\s0\\sbasedon222", " Normal;}"},       {"{\\s1\\sbasedon222", " Footers;}"},
        {"{\\s3\\sbasedon222", " Headers Top;}"},  {"{\\s4\\sbasedon222", " Procedure;}"},
        {"{\\*\\cs5\\sbasedon222", " Comments;}"}, {"{\\*\\cs6\\sbasedon222", " Literals;}"}};
    for (const Entry &entry : entries) {
        std::size_t at = sheet.find(entry.start);
        ASSERT_NE(at, std::string::npos) << entry.start;
        // The name's last character must be the first closing brace after the start, so a name in
        // a later entry doesn't count. " Normal;}" has 9 characters: with the brace at position p
        // it has to begin at p - 8.
        EXPECT_EQ(sheet.find(entry.name, at), sheet.find('}', at) - std::strlen(entry.name) + 1)
            << entry.name;
    }
    // Four paragraph styles besides "Normal" take 1 to 4, and 5 goes to a text style. A \s5 would
    // mean that "Normal" was written a second time.
    EXPECT_EQ(sheet.find("{\\s5"), std::string::npos);
    auto p = doc->AddSection()->AddParagraph();
    p->StyleName("Normal");
    p->AddTextItem("x")->StyleName("Literals");
    // Adding "y" writes "x", so the capture shows the number of "Literals", 6, and not that of
    // "Comments", which is 5.
    std::string written = doc.Written([&] { p->AddTextItem("y")->StyleName("Comments"); });
    EXPECT_EQ(written.substr(0, 5), "{\\cs6");
    auto q = doc->CurrentSection()->AddParagraph();
    q->StyleName("Procedure");
    q->AddTextItem("z");
    // The backslash after the digit ends the number, so that \s4 is not found in something like
    // \s40.
    EXPECT_NE(doc.Body().find("\\pard\\s0\\"), std::string::npos);
    EXPECT_NE(doc.Body().find("\\pard\\s4\\"), std::string::npos);
}

TEST(Styles, BordersAndTabStopsComeWithTheStyleAndStopsAreAdded) {
    CapturedDocument doc;
    auto procedure = doc->ParagraphStyles()->Add("Procedure");
    auto rule = procedure->Borders()->Items(okPBorderTop);
    rule->Style(okBSSingle);
    // The number of stops is large on purpose of the check below: the copy must bring all 300, and
    // one stop of the target's own makes 301.
    for (int stop = 1; stop <= 300; ++stop)
        procedure->TabStops()->Add(stop * 0.01);
    auto copy = doc->ParagraphStyles()->Add("Copy");
    // This stop is set before the base is named. Stops are added by the copy, not replaced, so it
    // stays item 1.
    copy->TabStops()->Add(5);
    copy->BasedOn("Procedure");
    EXPECT_EQ(copy->TabStops()->Count(), 301);
    EXPECT_EQ(copy->TabStops()->Items(1)->Position(), 5);
    EXPECT_EQ(copy->Borders()->Items(okPBorderTop)->Style(), okBSSingle);
    // Based on itself, a style copies nothing, so its stops stay as they are.
    copy->BasedOn("Copy");
    EXPECT_EQ(copy->TabStops()->Count(), 301);
    EXPECT_EQ(copy->BasedOn(), "Copy");

    // From this section on the styles are frozen, but they can still be copied into new
    // paragraphs.
    auto p = doc->AddSection()->AddParagraph();
    p->TabStops()->Add(7);
    p->StyleName("procedure");
    // The paragraph's own stop stays first, the style's come after it.
    EXPECT_EQ(p->TabStops()->Count(), 301);
    EXPECT_EQ(p->TabStops()->Items(1)->Position(), 7);
    // The paragraph's second stop is the style's first, so the copy keeps the style's order.
    EXPECT_EQ(p->TabStops()->Items(2)->Position(), procedure->TabStops()->Items(1)->Position());
    EXPECT_EQ(p->Borders()->Items(okPBorderTop)->Style(), okBSSingle);
    // The first run brings out the paragraph's start, where the style number is followed directly
    // by the copied border.
    std::string written = doc.Written([&] { p->AddTextItem("x"); });
    EXPECT_NE(written.find("\\s1\\brdrt\\brdrs"), std::string::npos) << written;
    // The style's stops and border answer for the document, while the paragraph's own stops below
    // answer for the paragraph.
    EXPECT_RAISES(procedure->TabStops()->Clear(), okErrTargetEmitted, Emitted("Document"));
    EXPECT_RAISES(rule->Width(2), okErrTargetEmitted, Emitted("Document"));
    EXPECT_RAISES(p->TabStops()->Add(1), okErrTargetEmitted, Emitted("Paragraph"));
}

TEST(Styles, FieldsApplyTextStylesByValue) {
    CapturedDocument doc;
    auto comments = doc->TextStyles()->Add("Comments");
    comments->FontFormat()->Italic(true);
    comments->Border()->Style(okBSSingle);
    comments->Background()->Texture(okTextureSolid);
    auto p = doc->AddSection()->AddParagraph();
    // Bold has to be set before the field is added, because the field takes its paragraph's format
    // as its starting point.
    p->FontFormat()->Bold(true);
    auto field = p->AddField("PAGE", "1");
    EXPECT_RAISES(field->StyleName("nope"), okErrItemNotFound, "Item not found 'nope'.");
    EXPECT_EQ(field->StyleName(), "");
    field->StyleName("COMMENTS");
    EXPECT_EQ(field->StyleName(), "Comments");
    EXPECT_TRUE(field->FontFormat()->Italic());
    // "Comments" says nothing about bold, so the paragraph's bold survives under the style's
    // italic.
    EXPECT_TRUE(field->FontFormat()->Bold());
    EXPECT_EQ(field->Border()->Style(), okBSSingle);
    EXPECT_EQ(field->Background()->Texture(), okTextureSolid);
    // The name goes, the formatting stays, as with paragraphs. The text captured below still has
    // the border and the italic.
    field->StyleName("");
    EXPECT_EQ(field->StyleName(), "");
    EXPECT_TRUE(field->FontFormat()->Italic());
    // The field is held back until this item is added, so its whole text lands in the capture.
    std::string written = doc.Written([&] { p->AddTextItem("after"); });
    EXPECT_NE(written.find("\\fldinst\\chbrdr"), std::string::npos) << written;
    EXPECT_NE(written.find("\\i1{PAGE"), std::string::npos) << written;
    // Bold that the style left unset must not be written as switched off, which would undo the
    // paragraph's bold.
    EXPECT_EQ(written.find("\\b0"), std::string::npos) << written;
    EXPECT_RAISES(field->StyleName("Comments"), okErrTargetEmitted, Emitted("Field"));
}

// A run in a text style takes what the client gave the style and the rest
// from its paragraph: an 11-point paragraph keeps its size in a run whose
// style names only a font, and the style sheet holds only that font.
TEST(Styles, ARunTakesWhatItsTextStyleGivesAndTheRestFromItsParagraph) {
    CapturedDocument doc;
    doc->Fonts()->Add("Arial");
    // The second font added is number 1, which is the \f1 looked for below.
    doc->Fonts()->Add("Courier New");
    doc->DefaultFontName("Arial");
    doc->TextStyles()->Add("Code")->FontFormat()->FontName("Courier New");
    auto p = doc->AddSection()->AddParagraph();
    p->FontFormat()->Size(11);
    // This run opens the paragraph, so the paragraph's own formatting is not mixed into the
    // capture.
    p->AddTextItem("Call ");
    std::string written = doc.Written([&] {
        p->AddTextItem("Main")->StyleName("Code");
        // No further item follows "Main", so finishing the paragraph is what writes it.
        FinishParagraph(p);
    });
    // The closed pattern leaves no room for a size: an \fs between \cs1 and the text would fail
    // here.
    EXPECT_NE(written.find("{\\cs1\\f1 Main}"), std::string::npos) << written;
    auto q = doc->CurrentSection()->AddParagraph();
    q->FontFormat()->Size(11);
    auto run = q->AddTextItem("x");
    run->StyleName("Code");
    // Read from the run, the two sources are already merged: size from the paragraph, font from
    // the style.
    EXPECT_EQ(run->FontFormat()->Size(), 11);
    EXPECT_EQ(run->FontFormat()->FontName(), "Courier New");
    EXPECT_EQ(StyleSheetOf(doc),
              "{\\stylesheet{\\s0\\sbasedon222 Normal;}{\\*\\cs1\\sbasedon222\\f1 Code;}}");
}

// A paragraph without formatting of its own is written as one whose own
// format is a copy of its style's, or of the defaults: in every container,
// with and without a "Normal" style, whatever the paragraph before named.
TEST(Styles, AParagraphOfItsStyleAloneIsWrittenAsOneWithItsOwnCopy) {
    // Builds the same document for either setting and returns what is written from the first
    // section on. The two flags are the only differences, so two results can be compared as whole
    // strings.
    auto build = [](bool withNormal, bool ownFormat) {
        CapturedDocument doc;
        doc->Fonts()->Add("Courier New");
        doc->Lists()->Add("Steps");
        if (withNormal)
            doc->ParagraphStyles()->Add("Normal")->FontFormat()->Size(9);
        auto code = doc->ParagraphStyles()->Add("Code");
        code->FontFormat()->FontName("Courier New");
        code->FontFormat()->Bold(true);
        code->FontFormat()->Color(0x008000);
        code->Format()->IndentLeft(0.5);
        code->Background()->Texture(okTextureSolid);
        code->Background()->Color(0x00FFFF);
        code->Borders()->Items(okPBorderBottom)->Style(okBSSingle);
        code->TabStops()->Add(2, okTabRight);
        auto heading = doc->ParagraphStyles()->Add("Heading");
        heading->Format()->OutlineLevel(1);
        heading->Format()->Align(okAlignCenter);
        doc->ParagraphStyles()->Add("Step")->Format()->ListName("Steps");
        // Unstyled paragraphs stand first, between styled ones and near the end, so formatting
        // left over from the one before would show. Each container starts again at the first name;
        // with 9 paragraphs the last wraps round to the unstyled one, 8 % 8 being 0.
        const char *const styles[] = {"", "Code", "Heading", "", "Step", "Code", "", "Heading"};
        return doc.Written([&] {
            auto section = doc->AddSection();
            // Takes the call that adds a paragraph, so header, section, footnote and text box go
            // through the same steps.
            auto fill = [&](auto add, std::size_t count) {
                for (std::size_t i = 0; i < count; ++i) {
                    auto paragraph = add();
                    paragraph->StyleName(styles[i % std::size(styles)]);
                    // Reading the format is enough to give the paragraph one of its own. It comes
                    // after the style is named, so it starts from that style's values.
                    if (ownFormat)
                        paragraph->Format();
                    paragraph->AddTextItem("line " + std::to_string(i), false);
                }
            };
            auto header = section->AddHeader(okHeader);
            fill([&] { return header->AddParagraph(); }, 3);
            fill([&] { return section->AddParagraph(); }, 9);
            auto note = section->CurrentParagraph()->AddFootnote(false);
            fill([&] { return note->AddParagraph(); }, 4);
            auto box = section->AddParagraph()->AddShape(okSKTextBox);
            fill([&] { return box->AddParagraph(); }, 5);
            fill([&] { return section->AddParagraph(); }, 8);
        });
    };
    for (bool withNormal : {false, true}) {
        std::string alone = build(withNormal, false);
        // Makes sure the comparison below is about styled text. "Code" is number 1 in both
        // documents, because 0 belongs to "Normal" whether or not it was added.
        EXPECT_NE(alone.find("\\s1\\brdrb\\brdrs"), std::string::npos) << alone;
        EXPECT_EQ(alone, build(withNormal, true)) << withNormal;
    }
}

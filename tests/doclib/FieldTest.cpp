/*
 * Checks how fields, bookmarks and raw RTF text behave while a paragraph is being built and after
 * they have been written. A paragraph holds its newest child open for changes and writes it when
 * the next child is added or the paragraph is finished. From then on setters raise the emitted
 * error, while getters still answer. The raw text tests feed malformed RTF to the field and text
 * item calls and check that a refusal leaves both the stored text and the paragraph's current
 * child as they were.
 */
#include <gtest/gtest.h>

#include "DocLibTest.h"
#include "content/Paragraph.h"

using namespace DocLibTest;

namespace {} // namespace

TEST(Field, DefaultsRangesAndFreezing) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto p = section->AddParagraph();
    auto empty = p->AddField();
    EXPECT_EQ(empty->Code(), "");
    EXPECT_EQ(empty->Text(), "");
    auto field = p->AddField("PAGE", "1");
    EXPECT_EQ(field->Code(), "PAGE");
    EXPECT_EQ(field->Text(), "1");
    EXPECT_EQ(field->Capitalization(), okFldCapNormal);
    EXPECT_EQ(field->NumberFormat(), okFldNumNormal);
    EXPECT_EQ(field->Parent().get(), static_cast<Object *>(p.get()));
    // The setters check the enum value themselves, so a cast cannot smuggle in a bad number: 0 and
    // 6 are both refused for the capitalization, and 10 for the number format.
    EXPECT_RAISES(field->Capitalization(static_cast<okFieldCapitalization>(0)),
                  okErrPropertyOutOfRange, OutOfRange("Field.Capitalization"));
    EXPECT_RAISES(field->Capitalization(static_cast<okFieldCapitalization>(6)),
                  okErrPropertyOutOfRange, OutOfRange("Field.Capitalization"));
    EXPECT_RAISES(field->NumberFormat(static_cast<okFieldNumberFormat>(10)),
                  okErrPropertyOutOfRange, OutOfRange("Field.NumberFormat"));
    field->Capitalization(okFldCapLower);
    field->NumberFormat(okFldNumRoman);
    field->Border()->Style(okBSSingle);
    field->Background()->Texture(okTextureShaded);
    field->FontFormat()->Italic(true);

    // Adding the next paragraph finishes the first one, which writes the field; the checks below
    // depend on this call.
    section->AddParagraph();
    EXPECT_TRUE(field->Emitted());
    EXPECT_RAISES(field->Code("DATE"), okErrTargetEmitted, Emitted("Field"));
    EXPECT_RAISES(field->Text("x"), okErrTargetEmitted, Emitted("Field"));
    // The value 10 gave the range error before the field was written and gives the emitted error
    // now, so the written state is tested before the range.
    EXPECT_RAISES(field->NumberFormat(static_cast<okFieldNumberFormat>(10)), okErrTargetEmitted,
                  Emitted("Field"));
    EXPECT_RAISES(field->NumberPicture("0"), okErrTargetEmitted, Emitted("Field"));
    EXPECT_RAISES(field->DateTimePicture("d"), okErrTargetEmitted, Emitted("Field"));
    // Border, background and font format belong to the field: once it is written their setters
    // fail too, and the error names Field rather than the part that was touched.
    EXPECT_RAISES(field->Border()->Width(2), okErrTargetEmitted, Emitted("Field"));
    EXPECT_RAISES(field->Background()->Shading(5), okErrTargetEmitted, Emitted("Field"));
    EXPECT_RAISES(field->FontFormat()->Bold(true), okErrTargetEmitted, Emitted("Field"));
    EXPECT_EQ(field->Code(), "PAGE");
    EXPECT_EQ(field->NumberFormat(), okFldNumRoman);
}

TEST(Field, FormatStartsAsACopyOfTheParagraphs) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto bold = section->AddParagraph();
    bold->FontFormat()->Bold(true);
    auto field = bold->AddField("PAGE");
    EXPECT_TRUE(field->FontFormat()->Bold());
    bold->FontFormat();
    // The bold set on the first paragraph does not reach the next one, so a field added there
    // starts out not bold.
    EXPECT_FALSE(section->AddParagraph()->AddField("PAGE")->FontFormat()->Bold());
}

TEST(Bookmark, NameAndKindChangeUntilWritten) {
    CapturedDocument doc;
    auto p = doc->AddSection()->AddParagraph();
    auto mark = p->AddBookmark("B1");
    EXPECT_TRUE(mark->IsStart());
    // A bookmark is a start unless false is passed, and an empty name is accepted. Adding this
    // second one also writes the first, which the next three checks rely on.
    EXPECT_FALSE(p->AddBookmark("", false)->IsStart());
    EXPECT_TRUE(mark->Emitted());
    EXPECT_RAISES(mark->Name("B2"), okErrTargetEmitted, Emitted("Bookmark"));
    EXPECT_RAISES(mark->IsStart(false), okErrTargetEmitted, Emitted("Bookmark"));
    // This is the unnamed end mark added above. As the newest child it is still unwritten, so both
    // its name and its kind can change.
    auto last = p->CurrentBookmark();
    last->Name("End");
    last->IsStart(true);
    FinishParagraph(p);
    EXPECT_EQ(last->Name(), "End");
    EXPECT_RAISES(last->Name("x"), okErrTargetEmitted, Emitted("Bookmark"));
}

TEST(Special, ControlWords) {
    // The code becomes two uppercase hex digits padded with a zero: 171 is 10 * 16 + 11, hence AB,
    // and 9 gives 09.
    EXPECT_EQ(Special::ASCII(0), "\\'00");
    EXPECT_EQ(Special::ASCII(9), "\\'09");
    EXPECT_EQ(Special::ASCII(171), "\\'AB");
    EXPECT_EQ(Special::Footnote(), "\\chftn");
    EXPECT_EQ(Special::NonBreakingSpace(), "\\~");
    EXPECT_EQ(Special::EmDash(), "\\emdash");
    CapturedDocument doc;
    auto p = doc->AddSection()->AddParagraph();
    auto run = p->AddTextItem();
    run->AddSpecial(Special::Footnote());
    run->AddSpecial(Special::ASCII(9));
    run->AddSpecial(Special::NonBreakingSpace());
    run->AddSpecial(Special::Bullet());
    run->AddRawText(Special::Footnote());
    // A special that ends in a letter gets a space after it, so that following text cannot run
    // into the control word; \'09 and \~ need none. The last \chftn went in through AddRawText,
    // which adds nothing, so the string ends without a space.
    EXPECT_EQ(run->Text(), "\\chftn \\'09\\~\\bullet \\chftn");
    auto same = p->AddTextItem();
    same->AddSpecial("\\chftn");
    EXPECT_EQ(same->Text(), "\\chftn ");
}

// Raw RTF stays raw, but only as long as it stays inside the group it is
// written into: a brace that closes what it did not open, a group left open or
// a backslash at its end, a \' without its two digits (a reader takes the
// next characters, or the closing brace, for them) or a \bin (a reader skips
// that many bytes, braces included) is refused with the range error where it
// is given, and nothing changes. A special is one control word or symbol.
TEST(RawRtf, TextThatWouldLeaveItsGroupIsRefusedWhereItIsGiven) {
    // Counting braces is not enough: "x}{y" has one of each, but its first brace closes a group
    // the text never opened. In "D:\'Old' files" the O after \' is no hex digit, and "\'4g" has
    // just one. A \bin is refused with a number, without one, and with a negative one.
    const char *const bad[] = {
        "C:\\temp\\new {draft", "}",       "x}{y",    "{\\b x", "ends\\", "\\",
        "D:\\'Old' files",      "\\'",     "\\'4",    "\\'4g",  "a\\'",   "\\bin5 ",
        "\\bin99999 ",          "{\\bin}", "x\\bin-1"};
    CapturedDocument doc;
    auto p = doc->AddSection()->AddParagraph();
    auto field = p->AddField("NUMPAGES", "{PageCount}");
    for (const char *text : bad) {
        SCOPED_TRACE(text);
        EXPECT_RAISES(field->Text(text), okErrPropertyOutOfRange, OutOfRange("Field.Text"));
        // The text is checked before the paragraph finishes its current child. Otherwise a refused
        // AddField would already have written the earlier field, and the checks after the loop
        // would fail.
        EXPECT_RAISES(p->AddField("FILENAME \\p", text), okErrPropertyOutOfRange,
                      OutOfRange("Field.Text"));
    }
    // Nothing was taken, and the refused field finished nothing.
    EXPECT_EQ(field->Text(), "{PageCount}");
    EXPECT_FALSE(field->Emitted());
    EXPECT_EQ(p->CurrentField(), field);
    // Near misses of the refused list that must pass: a balanced group, a \' with both digits and
    // a control word at the very end.
    field->Text("{\\b x}\\'e9\\par");
    EXPECT_EQ(field->Text(), "{\\b x}\\'e9\\par");
    // Each doubled backslash is an escaped literal one, so \\temp is plain text here and not a
    // control word.
    field->Text("C:\\\\temp\\\\new draft");
    EXPECT_EQ(field->Text(), "C:\\\\temp\\\\new draft");

    // Passing true has the text taken as raw RTF, which is why the bad strings are refused by this
    // call as well as by AddRawText.
    auto item = p->AddTextItem("kept", true);
    for (const char *text : bad) {
        SCOPED_TRACE(text);
        EXPECT_RAISES(item->AddRawText(text), okErrPropertyOutOfRange, OutOfRange("TextItem.Text"));
        EXPECT_RAISES(p->AddTextItem(text, true), okErrPropertyOutOfRange,
                      OutOfRange("TextItem.Text"));
    }
    // Each entry is more than one control word or symbol, or an incomplete or forbidden one:
    // "par\par" is two words, "b x" carries text, "line " ends in a space, "'4" lacks a digit. The
    // \bin forms are refused with and without the leading backslash.
    for (const char *special : {"tab}", "par\\par", "b x", "line ", "u8364{", "'g1", "*", "9", "\\",
                                "'4", "bin5", "\\bin99999"}) {
        SCOPED_TRACE(special);
        EXPECT_RAISES(item->AddSpecial(special), okErrPropertyOutOfRange,
                      OutOfRange("TextItem.AddSpecial"));
    }
    EXPECT_EQ(item->Text(), "kept");
    EXPECT_EQ(p->CurrentTextItem(), item);
    for (const char *good : {"{\\b{\\i x}}", "a\\{b\\}", "x\\\\", "", "\\'e9", "\\par"})
        item->AddRawText(good);
    item->AddSpecial("\\{");
    // The pieces are joined with nothing between them, and the empty one leaves no trace. Escaped
    // braces do not count as groups, which lets "a\{b\}" through, and the symbol \{ gets no space
    // after it, unlike a control word.
    EXPECT_EQ(item->Text(), "kept{\\b{\\i x}}a\\{b\\}x\\\\\\'e9\\par\\{");
}

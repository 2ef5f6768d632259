/*
 * Checks paragraphs, their runs and their formatting parts, together with the font table that
 * fonts are named from. Output is streamed: adding the first run writes the paragraph's start,
 * adding another run writes the one before it, and adding another paragraph finishes the current
 * one. Whatever has been written can still be read but refuses changes with an error that names
 * the written owner. Most tests therefore set properties first, then add a run or paragraph to
 * force the writing, and then try the change again. The rest cover defaults, ranges, rounding and
 * the text fragments that runs build.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DocLibTest.h"
#include "content/Paragraph.h"

using namespace DocLibTest;

TEST(Paragraph, StreamsItsRunsInOrder) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto p = section->AddParagraph();
    EXPECT_EQ(p->Parent().get(), static_cast<Object *>(section.get()));
    EXPECT_EQ(section->CurrentParagraph(), p);
    EXPECT_FALSE(p->Emitted());
    auto first = p->AddTextItem("one");
    // The first run writes the paragraph's start, while the run itself waits, still open, until
    // something follows it.
    EXPECT_TRUE(p->Emitted());
    EXPECT_FALSE(first->Emitted());
    // The second argument marks the text as raw RTF, so it would be written without escaping.
    auto second = p->AddTextItem("two", true);
    EXPECT_TRUE(first->Emitted());
    EXPECT_EQ(p->CurrentTextItem(), second);
    // A new paragraph closes the current one: its last run is written first, so the captured text
    // begins with that run.
    std::string written = doc.Written([&] { section->AddParagraph(); });
    EXPECT_TRUE(p->Finished());
    EXPECT_TRUE(second->Emitted());
    EXPECT_EQ(written.substr(0, 5), "{two}");
    EXPECT_NE(doc.Body().find("{one}"), std::string::npos);
    // A finished paragraph takes no more runs, whereas one that is merely emitted still does.
    EXPECT_RAISES(p->AddTextItem("late"), okErrTargetEmitted, Emitted("Paragraph"));
}

TEST(Paragraph, AnEmptyParagraphStillWritesItsStart) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto p = section->AddParagraph();
    // No run ever triggers the start here, so finishing the paragraph has to write it; otherwise
    // the empty paragraph would be lost from the file.
    std::string written = doc.Written([&] { section->AddParagraph(); });
    EXPECT_TRUE(p->Emitted());
    EXPECT_NE(written.find("\\pard"), std::string::npos);
}

TEST(Paragraph, FormattingFreezesAtTheFirstRun) {
    CapturedDocument doc;
    auto p = doc->AddSection()->AddParagraph();
    p->Format()->Align(okAlignCenter);
    p->FontFormat()->Bold(true);
    p->Background()->Texture(okTextureSolid);
    p->AddTextItem("x");
    // The paragraph format names "Document" in its refusal, while the font format and background
    // name "Paragraph". Callers see these texts, so the difference is checked.
    EXPECT_RAISES(p->Format()->Align(okAlignRight), okErrTargetEmitted, Emitted("Document"));
    // 99 is out of range as well, but the check for written output comes first and decides which
    // error is raised.
    EXPECT_RAISES(p->Format()->OutlineLevel(99), okErrTargetEmitted, Emitted("Document"));
    EXPECT_RAISES(p->FontFormat()->Bold(false), okErrTargetEmitted, Emitted("Paragraph"));
    EXPECT_RAISES(p->Background()->Color(255), okErrTargetEmitted, Emitted("Paragraph"));
    EXPECT_EQ(p->Format()->Align(), okAlignCenter);
    EXPECT_TRUE(p->FontFormat()->Bold());
    // Runs can still be added.
    p->AddTextItem("y");
}

// Every change of a written paragraph's parts is refused and changes nothing;
// the format reports "Document", the other parts the paragraph.
TEST(Paragraph, EveryChangeOfAWrittenParagraphIsRefused) {
    CapturedDocument doc;
    // The font must be in the table, so that setting the name below cannot fail as an unknown font
    // instead of as a late change.
    doc->Fonts()->Add("Arial");
    auto p = doc->AddSection()->AddParagraph();
    // The parts are fetched before the run is added, so the refusals are tested on handles that
    // were open when the client took them.
    auto format = p->Format();
    auto font = p->FontFormat();
    auto background = p->Background();
    p->AddTextItem("x");
    std::vector<std::function<void()>> formatChanges = {
        [&] { format->OutlineLevel(1); },
        [&] { format->Align(okAlignRight); },
        [&] { format->SuppressHyphen(true); },
        [&] { format->IndentFirst(1); },
        [&] { format->IndentLeft(1); },
        [&] { format->IndentRight(1); },
        [&] { format->KeepIntact(true); },
        [&] { format->KeepWithNext(true); },
        [&] { format->LineSpacingDistance(12); },
        [&] { format->LineSpacingMultiple(2); },
        [&] { format->LineSpacingStyle(okSpacingExactly); },
        [&] { format->NoLineNumbering(true); },
        [&] { format->PageBreakBefore(true); },
        [&] { format->SpaceAfter(6); },
        [&] { format->SpaceBefore(6); },
        [&] { format->WidowOrphanControl(false); },
    };
    // The index in the trace tells which setter of the list failed, as the lambdas carry no names.
    for (std::size_t i = 0; i < formatChanges.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_RAISES(formatChanges[i](), okErrTargetEmitted, Emitted("Document"));
    }
    std::vector<std::function<void()>> partChanges = {
        [&] { font->AllCaps(true); },
        [&] { font->Animation(okTxAnimShimmer); },
        [&] { font->Bold(true); },
        [&] { font->Emboss(true); },
        [&] { font->Engrave(true); },
        [&] { font->FontName("Arial"); },
        [&] { font->Color(255); },
        [&] { font->Hidden(true); },
        [&] { font->Italic(true); },
        [&] { font->Outline(true); },
        [&] { font->Shadow(true); },
        [&] { font->Size(20); },
        [&] { font->SmallCaps(true); },
        [&] { font->Strikethrough(true); },
        [&] { font->StrikethroughDouble(true); },
        [&] { font->Subscript(true); },
        [&] { font->SubscriptPosition(5); },
        [&] { font->Superscript(true); },
        [&] { font->SuperscriptPosition(5); },
        [&] { font->Underline(okUnderlineSingle); },
        [&] { background->BackColor(0); },
        [&] { background->Color(255); },
        [&] { background->Shading(50); },
        [&] { background->Texture(okTextureSolid); },
    };
    for (std::size_t i = 0; i < partChanges.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_RAISES(partChanges[i](), okErrTargetEmitted, Emitted("Paragraph"));
    }
    // These are all still the defaults, which shows that the refused setters stopped before
    // storing anything.
    EXPECT_EQ(format->Align(), okAlignLeft);
    EXPECT_EQ(format->SpaceAfter(), 0);
    EXPECT_FALSE(font->Bold());
    EXPECT_EQ(font->Size(), 12);
    EXPECT_EQ(font->FontName(), "");
    EXPECT_EQ(background->Texture(), okTextureNone);
}

TEST(Paragraph, PartsReadAfterTheStartAreCreatedButFrozen) {
    CapturedDocument doc;
    auto p = doc->AddSection()->AddParagraph();
    p->AddTextItem("x");
    // The cast reaches HasBackground, which can tell whether the part exists; asking through
    // Background would create it.
    auto *impl = static_cast<Impl::Paragraph *>(p.get());
    EXPECT_FALSE(impl->HasBackground());
    // Reading the part creates it even after the paragraph was written. It has defaults and a
    // parent, but is closed to changes from the beginning.
    auto background = p->Background();
    EXPECT_TRUE(impl->HasBackground());
    EXPECT_EQ(background->Parent().get(), static_cast<Object *>(p.get()));
    EXPECT_RAISES(background->Texture(okTextureSolid), okErrTargetEmitted, Emitted("Paragraph"));
}

TEST(ParagraphFormat, DefaultsFollowTheDocumentsWidowControl) {
    CapturedDocument doc;
    // This must be set before the paragraph is added, as the new format takes its widow control
    // from the document.
    doc->WidowOrphanControl(false);
    auto format = doc->AddSection()->AddParagraph()->Format();
    EXPECT_FALSE(format->WidowOrphanControl());
    EXPECT_EQ(format->Align(), okAlignLeft);
    EXPECT_EQ(format->LineSpacingMultiple(), 1.0);
    EXPECT_EQ(format->LineSpacingStyle(), okSpacingMultiple);
    EXPECT_EQ(format->OutlineLevel(), 0);
    EXPECT_EQ(format->SpaceBefore(), 0);
    EXPECT_EQ(format->IndentFirst(), 0);
}

TEST(ParagraphFormat, RangesUnitsAndOverflow) {
    CapturedDocument doc;
    auto format = doc->AddSection()->AddParagraph()->Format();
    // Both ends of the range, 0 and 9, are accepted; 10 is the first value refused.
    format->OutlineLevel(0);
    format->OutlineLevel(9);
    EXPECT_RAISES(format->OutlineLevel(10), okErrPropertyOutOfRange,
                  OutOfRange("ParagraphFormat.OutlineLevel"));
    EXPECT_RAISES(format->Align(static_cast<okParagraphAlign>(5)), okErrPropertyOutOfRange,
                  OutOfRange("ParagraphFormat.Align"));
    EXPECT_RAISES(format->LineSpacingStyle(static_cast<okLineSpacingStyle>(0)),
                  okErrPropertyOutOfRange, OutOfRange("ParagraphFormat.LineSpacingStyle"));
    format->IndentLeft(0.5);
    EXPECT_EQ(format->IndentLeft(), 0.5);
    // Indents are held to 16 bits in twips, and 23 * 1440 = 33120 does not fit.
    EXPECT_RAISES(format->IndentLeft(23), Kelo::errOverflow, "Overflow");
    format->SpaceBefore(6);
    // Changing the scale mode does not change the stored indent, only the unit it is read in: 0.5
    // inch reads as 0.5 * 1440 = 720 twips.
    doc->ScaleMode(okTwips);
    EXPECT_EQ(format->IndentLeft(), 720);
    EXPECT_EQ(format->SpaceBefore(), 6); // points in every mode
}

TEST(FontFormat, DefaultsAndSideEffects) {
    CapturedDocument doc;
    doc->Fonts()->Add("Arial");
    auto before = doc->AddSection()->AddParagraph()->FontFormat();
    EXPECT_EQ(before->FontName(), "");
    EXPECT_EQ(before->Size(), 12.0);
    EXPECT_EQ(before->SubscriptPosition(), 3);
    EXPECT_EQ(before->Underline(), okUnderlineNone);
    EXPECT_EQ(before->Animation(), okTxAnimNone);

    // Emboss and engrave exclude each other, and the one set last wins. Switching the winner off
    // does not bring the other back.
    before->Engrave(true);
    before->Emboss(true);
    EXPECT_FALSE(before->Engrave());
    before->Engrave(true);
    EXPECT_FALSE(before->Emboss());
    before->Engrave(false);
    EXPECT_FALSE(before->Emboss());

    // The clearing works in one direction: setting subscript turns superscript off, but setting
    // superscript leaves subscript on, so both can be set at once.
    before->Superscript(true);
    before->Subscript(true);
    EXPECT_FALSE(before->Superscript());
    before->Superscript(true);
    EXPECT_TRUE(before->Subscript());

    // Positions are whole numbers and ties go to the even one, so 2.5 becomes 2 and 3.5 becomes 4.
    // The font size, in contrast, keeps its half point.
    before->SubscriptPosition(2.5);
    EXPECT_EQ(before->SubscriptPosition(), 2);
    before->SuperscriptPosition(3.5);
    EXPECT_EQ(before->SuperscriptPosition(), 4);
    before->Size(10.5);
    EXPECT_EQ(before->Size(), 10.5);
    EXPECT_RAISES(before->SubscriptPosition(1e6), Kelo::errOverflow, "Overflow");
}

TEST(FontFormat, FontNameMustBeInTheFontTable) {
    CapturedDocument doc;
    doc->Fonts()->Add("Courier New");
    auto format = doc->AddSection()->AddParagraph()->FontFormat();
    // The lookup ignores case, and the format then reports the spelling used in the font table.
    format->FontName("COURIER NEW");
    EXPECT_EQ(format->FontName(), "Courier New");
    EXPECT_RAISES(format->FontName("Arial"), okErrItemNotFound, "Item not found 'Arial'.");
    // The failed lookup leaves the earlier font in place.
    EXPECT_EQ(format->FontName(), "Courier New");
    // An empty name is accepted without a lookup and clears the font.
    format->FontName("");
    EXPECT_EQ(format->FontName(), "");
    EXPECT_RAISES(format->Underline(static_cast<okUnderlineStyle>(10)), okErrPropertyOutOfRange,
                  OutOfRange("FontFormat.Underline"));
    EXPECT_RAISES(format->Animation(static_cast<okTextAnimation>(8)), okErrPropertyOutOfRange,
                  OutOfRange("FontFormat.Animation"));
}

TEST(FontFormat, TakesTheDefaultFontNameOfItsMoment) {
    CapturedDocument doc;
    doc->Fonts()->Add("Arial");
    // The default has to be set before the font format is created, because the format takes the
    // name that holds at that moment.
    doc->DefaultFontName("Arial");
    auto p = doc->AddSection()->AddParagraph();
    EXPECT_EQ(p->FontFormat()->FontName(), "Arial");
}

TEST(FontFormat, TheDocumentsDefaultFormatIsNeverRefused) {
    CapturedDocument doc;
    // The document's own parts have no owner that is ever written, so they
    // take changes after the body has started, and keep them.
    doc->AddSection()->AddParagraph()->AddTextItem("x");
    EXPECT_NO_THROW(doc->DefaultFontFormat().Bold(true));
    EXPECT_TRUE(doc->DefaultFontFormat().Bold());
    EXPECT_NO_THROW(doc->DefaultBackground().Color(5));
    EXPECT_EQ(doc->DefaultBackground().Color(), 5u);
    EXPECT_NO_THROW(doc->DefaultTextBorder().Width(3));
    EXPECT_EQ(doc->DefaultTextBorder().Width(), 3);
    EXPECT_NO_THROW(doc->DefaultFontFormat().Bold(false));
    EXPECT_FALSE(doc->DefaultFontFormat().Bold());
}

TEST(Background, DefaultsRangeAndRounding) {
    CapturedDocument doc;
    auto background = doc->AddSection()->AddParagraph()->Background();
    EXPECT_EQ(background->Texture(), okTextureNone);
    EXPECT_EQ(background->Shading(), 0);
    EXPECT_EQ(background->Color(), 0u);
    EXPECT_EQ(background->BackColor(), 0xFFFFFFu);
    // Shading is rounded to a whole number with ties to even: 12.5 gives 12 and 13.5 gives 14.
    background->Shading(12.5);
    EXPECT_EQ(background->Shading(), 12);
    background->Shading(13.5);
    EXPECT_EQ(background->Shading(), 14);
    // There is no check against 100. The limit is the 16-bit range, which 40000 exceeds, and that
    // failure keeps the 150.
    background->Shading(150);
    EXPECT_EQ(background->Shading(), 150);
    EXPECT_RAISES(background->Shading(40000), Kelo::errOverflow, "Overflow");
    EXPECT_EQ(background->Shading(), 150);
    EXPECT_RAISES(background->Texture(static_cast<okTexture>(16)), okErrPropertyOutOfRange,
                  OutOfRange("Background.Texture"));
}

TEST(Fonts, NumbersFollowTheOrderOfAdding) {
    CapturedDocument doc;
    auto fonts = doc->Fonts();
    auto arial = fonts->Add("Arial");
    auto courier = fonts->Add("Courier New");
    // Font numbers start at 0 although Items counts from 1, so the font at index 1 has number 0.
    EXPECT_EQ(static_cast<Impl::Font *>(arial.get())->FontNumber(), 0);
    EXPECT_EQ(static_cast<Impl::Font *>(courier.get())->FontNumber(), 1);
    EXPECT_EQ(fonts->Items(1), arial);
    EXPECT_EQ(fonts->Items("ARIAL"), arial);
    EXPECT_EQ(arial->Name(), "Arial");
    EXPECT_EQ(arial->Family(), okNil);
    EXPECT_EQ(arial->Parent().get(), static_cast<Object *>(&doc.Doc()));

    EXPECT_RAISES(fonts->Add("arial"), Kelo::errDuplicateKey,
                  "This key is already associated with an element of this collection");
    EXPECT_EQ(fonts->Count(), 2);
    // The refused duplicate used up no number: the third font gets 2, directly after Courier New.
    auto third = fonts->Add("Times");
    EXPECT_EQ(static_cast<Impl::Font *>(third.get())->FontNumber(), 2);

    EXPECT_RAISES(fonts->Add(""), okErrZeroLengthName, "Names for Fonts can't be zero length.");
    EXPECT_RAISES(fonts->Items("Symbol"), okErrItemNotFound, "Item not found 'Symbol'.");
    EXPECT_RAISES(fonts->Items(7), okErrItemNotFound, "Item not found '%1'.");
    EXPECT_RAISES(arial->Family(static_cast<okFontFamily>(8)), okErrPropertyOutOfRange,
                  OutOfRange("Font.Family"));
    // The alternative name may be emptied again, unlike the font's own name, which must not be
    // empty when it is added.
    arial->AltName("Helvetica");
    arial->AltName("");
    EXPECT_EQ(arial->AltName(), "");
}

TEST(Fonts, FrozenAtTheFirstSection) {
    CapturedDocument doc;
    auto arial = doc->Fonts()->Add("Arial");
    // Adding a section is enough to close the font table, even without any paragraph. This covers
    // new fonts and changes to fonts already in it.
    doc->AddSection();
    EXPECT_RAISES(doc->Fonts()->Add("Times"), okErrTargetEmitted, Emitted("Document"));
    EXPECT_RAISES(arial->AltName("x"), okErrTargetEmitted, Emitted("Document"));
    EXPECT_RAISES(arial->Family(okSwiss), okErrTargetEmitted, Emitted("Document"));
    EXPECT_EQ(doc->Fonts()->Count(), 1);
}

TEST(TextItem, BuildsItsFragment) {
    CapturedDocument doc;
    auto p = doc->AddSection()->AddParagraph();
    auto item = p->AddTextItem("a{b}\\c");
    // Text holds the escaped RTF fragment, not the string that was passed in.
    EXPECT_EQ(item->Text(), "a\\{b\\}\\\\c");
    // The tab becomes \tab and the CR LF pair a single \line, each with a blank to end the word.
    item->AddText("\tx\r\ny");
    item->AddRawText("\\b bold\\b0");
    // The name is put in lower case and may come with or without its backslash, so "Bullet" gives
    // \bullet and "\Line" gives \line.
    item->AddSpecial("Bullet");
    item->AddSpecial("\\Line");
    EXPECT_EQ(item->Text(), "a\\{b\\}\\\\c\\tab x\\line y\\b bold\\b0\\bullet \\line ");
    // Adding this run writes the previous one, which is why the three calls on the earlier item
    // below are refused. Its braces stay as they are because the text is passed as raw.
    EXPECT_EQ(p->AddTextItem("{x}", true)->Text(), "{x}");
    EXPECT_EQ(p->AddTextItem()->Text(), "");
    EXPECT_RAISES(item->AddText("late"), okErrTargetEmitted, Emitted("TextItem"));
    EXPECT_RAISES(item->AddRawText("late"), okErrTargetEmitted, Emitted("TextItem"));
    EXPECT_RAISES(item->AddSpecial("tab"), okErrTargetEmitted, Emitted("TextItem"));
}

// A control word needs a blank to end it; a control symbol ends by itself,
// and a blank after it would show as a space.
TEST(TextItem, SpecialEndsWithABlankOnlyAfterAControlWord) {
    // The name is lowered throughout, hex digits included, so 'E9 gives \'e9. In u8364? the
    // question mark already ends the number, so no blank follows. An empty name adds nothing at
    // all.
    struct Case {
        const char *special;
        const char *fragment;
    };
    const Case cases[] = {
        {"Tab", "\\tab "},
        {"\\Line", "\\line "},
        {"emdash", "\\emdash "},
        {"li-360", "\\li-360 "},
        {"~", "\\~"},
        {"\\-", "\\-"},
        {"_", "\\_"},
        {"'E9", "\\'e9"},
        {"u8364?", "\\u8364?"},
        {"\\\\", "\\\\"},
        {"", ""},
    };
    CapturedDocument doc;
    auto p = doc->AddSection()->AddParagraph();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.special);
        // Each case gets a new run, as AddSpecial appends and the fragments would otherwise pile
        // up in one text.
        auto item = p->AddTextItem();
        item->AddSpecial(c.special);
        EXPECT_EQ(item->Text(), c.fragment);
    }
}

TEST(TextItem, PartsFreezeWhenTheRunIsWritten) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto p = section->AddParagraph();
    auto item = p->AddTextItem("x");
    item->Border()->Width(0.5);
    item->Background()->Shading(20);
    item->FontFormat()->Italic(true);
    // Setting the width leaves the border style at none; neither property implies the other.
    EXPECT_EQ(item->Border()->Width(), 0.5);
    EXPECT_EQ(item->Border()->Style(), okBSNone);
    EXPECT_RAISES(item->Border()->Style(static_cast<okBorderStyle>(25)), okErrPropertyOutOfRange,
                  OutOfRange("Border.Style"));
    // No further run follows, so the paragraph has to be finished for this one to be written. Only
    // then do its three parts close, and they name the run as the written owner, not the
    // paragraph.
    FinishParagraph(p);
    EXPECT_RAISES(item->Border()->Width(2), okErrTargetEmitted, Emitted("TextItem"));
    EXPECT_RAISES(item->Background()->Shading(5), okErrTargetEmitted, Emitted("TextItem"));
    EXPECT_RAISES(item->FontFormat()->Italic(false), okErrTargetEmitted, Emitted("TextItem"));
}

TEST(TextItem, FormatStartsAsACopyOfTheParagraphs) {
    CapturedDocument doc;
    doc->Fonts()->Add("Courier");
    auto p = doc->AddSection()->AddParagraph();
    p->FontFormat()->Bold(true);
    p->FontFormat()->FontName("Courier");
    p->FontFormat()->Size(9);
    // The run's format starts with the values set on the paragraph before, but it is a separate
    // object with the run as its parent.
    auto item = p->AddTextItem("x");
    EXPECT_TRUE(item->FontFormat()->Bold());
    EXPECT_EQ(item->FontFormat()->FontName(), "Courier");
    EXPECT_EQ(item->FontFormat()->Size(), 9);
    EXPECT_EQ(item->FontFormat()->Parent().get(), static_cast<Object *>(item.get()));

    // A new paragraph starts from the defaults again, so bold and size 9 do not carry over from
    // the one before it.
    auto plain = doc->CurrentSection()->AddParagraph();
    auto other = plain->AddTextItem("y");
    EXPECT_FALSE(other->FontFormat()->Bold());
    EXPECT_EQ(other->FontFormat()->Size(), 12);
}

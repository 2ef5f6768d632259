/*
 * Sets and reads back the properties of a document and of the sections, paragraphs, shapes, tables
 * and cells in it, and checks defaults, unit conversion, rounding, refused values and the order in
 * which parts open and close. Nearly every test works on a CapturedDocument, whose destructor
 * closes the body of a document that has a section and runs the RTF checker over it, so values a
 * test leaves set must also give a valid file. Refusals are mostly driven by tables of setters and
 * getters: a bad value must raise the exact error and leave the old value readable. Lengths are
 * given and read in the current ScaleMode, so the figures in a test depend on the last mode set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "DocLibTest.h"
#include "TempDir.h"

using namespace DocLibTest;

TEST(Document, DefaultsInEveryScaleMode) {
    CapturedDocument doc;
    struct Row {
        okScaleMode mode;
        double width, height, margin, tab, hotZone;
    } rows[] = {
        {okInches, 8.5, 11, 0.5, 0.5, 0.25},
        {okPoints, 612, 792, 36, 36, 18},
        {okTwips, 12240, 15840, 720, 720, 360},
    };
    // Nothing but the unit changes between rounds, so the three rows describe the same lengths: a
    // margin of 0.5 inch is 36 points or 720 twips, and a hot zone of 0.25 inch is 18 points or
    // 360 twips.
    for (const Row &row : rows) {
        doc->ScaleMode(row.mode);
        EXPECT_EQ(doc->PageWidth(), row.width);
        EXPECT_EQ(doc->PageHeight(), row.height);
        EXPECT_EQ(doc->MarginTop(), row.margin);
        EXPECT_EQ(doc->MarginLeft(), row.margin);
        EXPECT_EQ(doc->MarginRight(), row.margin);
        EXPECT_EQ(doc->MarginBottom(), row.margin);
        EXPECT_EQ(doc->TabWidth(), row.tab);
        EXPECT_EQ(doc->HyphenHotZone(), row.hotZone);
        EXPECT_EQ(doc->Gutter(), 0);
    }
    EXPECT_EQ(doc->Orientation(), okPortrait);
    EXPECT_TRUE(doc->HyphenCaps());
    EXPECT_FALSE(doc->HyphenAuto());
    EXPECT_TRUE(doc->WidowOrphanControl());
    EXPECT_TRUE(doc->PageBorderAroundHeader());
    EXPECT_EQ(doc->ViewKind(), okViewNone);
    EXPECT_EQ(doc->ZoomKind(), okZoomPercent);
    EXPECT_EQ(doc->ZoomScale(), 100);
    EXPECT_EQ(doc->FootnoteLocation(), okFLBottomOfPage);
    EXPECT_EQ(doc->EndnoteLocation(), okELSection);
    EXPECT_EQ(doc->FootnoteRestart(), okFRContinuous);
    EXPECT_EQ(doc->EndnoteFormat(), okFFDecimal);
    EXPECT_EQ(doc->PageNumberStart(), 1);
    EXPECT_EQ(doc->ActualFileName(), "");
    EXPECT_EQ(doc->CurrentSection(), nullptr);
    EXPECT_FALSE(doc->Emitted());
    EXPECT_EQ(doc->VerMajor(), 1);
    EXPECT_EQ(doc->VerMinor(), 0);
    EXPECT_EQ(doc->VerRevision(), 29);
}

TEST(Document, LengthsAreWholeTwipsRoundedHalfToEven) {
    CapturedDocument doc;
    // A new document measures in inches, at 1440 twips each: 0.0003 * 1440 = 0.432 goes down to 0,
    // and 0.00035 * 1440 = 0.504 goes up to 1.
    doc->MarginLeft(0.0003);   // 0.432 twips
    doc->MarginRight(0.00035); // 0.504 twips
    // Read in twips, the stored whole numbers show as they are, with no conversion to hide the
    // rounding.
    doc->ScaleMode(okTwips);
    EXPECT_EQ(doc->MarginLeft(), 0);
    EXPECT_EQ(doc->MarginRight(), 1);
    // Both values lie exactly halfway. Rounding half up would give 3 and 4; half to even gives 2
    // and 4, so the first of the two tells the rules apart.
    doc->MarginTop(2.5);
    doc->MarginBottom(3.5);
    EXPECT_EQ(doc->MarginTop(), 2);
    EXPECT_EQ(doc->MarginBottom(), 4);
    doc->ScaleMode(okPoints);
    // 1.5 points * 20 = 30 twips, so a fraction in a larger unit survives when it comes to whole
    // twips.
    doc->Gutter(1.5);
    doc->ScaleMode(okTwips);
    EXPECT_EQ(doc->Gutter(), 30);
}

TEST(Document, ValuesBeyondSixteenBitsOverflowAndChangeNothing) {
    CapturedDocument doc;
    // 23 inches * 1440 = 33120 twips, above the 32767 that a signed 16-bit number holds.
    EXPECT_RAISES(doc->PageWidth(23), Kelo::errOverflow, "Overflow");
    EXPECT_EQ(doc->PageWidth(), 8.5);
    EXPECT_RAISES(doc->PageNumberStart(32768), Kelo::errOverflow, "Overflow");
    EXPECT_RAISES(doc->ZoomScale(-40000), Kelo::errOverflow, "Overflow");
    EXPECT_RAISES(doc->FootnoteStartAt(70000), Kelo::errOverflow, "Overflow");
    EXPECT_EQ(doc->PageNumberStart(), 1);
    // The lowest 16-bit value is still taken, which fixes the lower end of the range exactly.
    doc->EndnoteStartAt(-32768);
    EXPECT_EQ(doc->EndnoteStartAt(), -32768);
    // A value this large fits no integer type, and converting it to one is undefined in C++, so
    // the range has to be checked while it is still a double.
    EXPECT_RAISES(doc->MarginTop(1e300), Kelo::errOverflow, "Overflow");
}

// A value the file cannot hold (not finite, or beyond 16 bits in the unit it is
// written in) is refused by its setter with the overflow error and changes
// nothing, so Finish always completes and leaves no temporary file behind.
TEST(Document, ValuesTheFileCannotHoldAreRefusedWhereTheyAreSet) {
    TestSupport::TempDir dir;
    // No TempPath is set here; TEMP leads to the test's own folder, so that a temporary file left
    // behind shows in the count at the end.
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    // Created directly rather than as a CapturedDocument, because the test needs Finish to write a
    // real file.
    auto doc = Impl::Document::Create(FixedClock());
    doc->Filename(dir / "Values.rtf");
    auto section = doc->AddSection();
    auto paragraph = section->AddParagraph();
    auto format = paragraph->Format();
    auto font = paragraph->FontFormat();
    // Still empty while the first table runs. The second table's lambdas use it by reference, so
    // it must be assigned before that table is checked.
    std::shared_ptr<TextItem> run;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Row {
        const char *name;
        std::function<void(double)> set;
        std::function<double()> get;
        double bad;
    };
    // The old value is read first, so a row need not know the default. A NaN that got stored would
    // also be caught, as NaN equals nothing, not even itself.
    auto check = [](const std::vector<Row> &rows) {
        for (const Row &row : rows) {
            SCOPED_TRACE(row.name);
            double kept = row.get();
            EXPECT_RAISES(row.set(row.bad), Kelo::errOverflow, "Overflow");
            EXPECT_EQ(row.get(), kept);
        }
    };
    // Two of the finite values lie just past the limit: a size of 1638.4 * 20 = 32768, and a
    // multiple of 137 * 240 = 32880, as RTF counts line multiples in 240ths of a line.
    check({
        {"font size NaN", [&](double v) { font->Size(v); }, [&] { return font->Size(); }, nan},
        {"font size beyond 16 bits", [&](double v) { font->Size(v); }, [&] { return font->Size(); },
         1638.4},
        {"space after", [&](double v) { format->SpaceAfter(v); },
         [&] { return format->SpaceAfter(); }, 1e308},
        {"space before", [&](double v) { format->SpaceBefore(v); },
         [&] { return format->SpaceBefore(); }, -infinity},
        {"line spacing", [&](double v) { format->LineSpacingDistance(v); },
         [&] { return format->LineSpacingDistance(); }, infinity},
        {"line multiple", [&](double v) { format->LineSpacingMultiple(v); },
         [&] { return format->LineSpacingMultiple(); }, 137},
        {"indent", [&](double v) { format->IndentLeft(v); }, [&] { return format->IndentLeft(); },
         nan},
    });
    // The outermost values that fit: 1638.35 * 20 = 32767 and -1638.4 * 20 = -32768. They stay
    // set, so Finish has to write them.
    font->Size(1638.35);
    format->SpaceAfter(-1638.4);
    run = paragraph->AddTextItem("text");
    check({
        {"run border width", [&](double v) { run->Border()->Width(v); },
         [&] { return run->Border()->Width(); }, nan},
        {"run shading", [&](double v) { run->Background()->Shading(v); },
         [&] { return run->Background()->Shading(); }, infinity},
        {"superscript position", [&](double v) { run->FontFormat()->SuperscriptPosition(v); },
         [&] { return run->FontFormat()->SuperscriptPosition(); }, nan},
    });
    doc->Finish();
    EXPECT_EQ(TestSupport::RtfProblems(TestSupport::ReadAll(doc->ActualFileName())),
              std::vector<std::string>());
    // The single entry is the finished output; a body or other temporary file still there would
    // make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// A size no reader can lay out (a width or a font size of nothing or less, a
// height or a line below nothing) is refused where it is set, with the range
// error, and changes nothing; values that may be negative by their nature
// keep their meaning, and a height or a line of nothing stays allowed.
TEST(Document, SizesNoReaderCanLayOutAreRefusedWhereTheyAreSet) {
    CapturedDocument doc;
    doc->ScaleMode(okTwips);
    // The name is also the property name expected in the error text, so it must match the
    // library's wording letter by letter.
    struct Row {
        const char *name;
        std::function<void(double)> set;
        std::function<double()> get;
        std::vector<double> bad;
    };
    auto check = [](const std::vector<Row> &rows) {
        for (const Row &row : rows) {
            for (double bad : row.bad) {
                SCOPED_TRACE(std::string(row.name) + " " + std::to_string(bad));
                double kept = row.get();
                EXPECT_RAISES(row.set(bad), okErrPropertyOutOfRange, OutOfRange(row.name));
                EXPECT_EQ(row.get(), kept);
            }
        }
    };
    // The tab width of 0.4 twips is above zero but rounds to 0, and is refused like a plain zero.
    check({
        {"Document.PageWidth",
         [&](double v) { doc->PageWidth(v); },
         [&] { return doc->PageWidth(); },
         {0, -1}},
        {"Document.PageHeight",
         [&](double v) { doc->PageHeight(v); },
         [&] { return doc->PageHeight(); },
         {0, -12240}},
        {"Document.TabWidth",
         [&](double v) { doc->TabWidth(v); },
         [&] { return doc->TabWidth(); },
         {0, -720, 0.4}},
    });
    auto section = doc->AddSection();
    auto column = section->Columns()->Add(1440, 360);
    // Columns.Add has no value to read back, so the number of columns stands in for it: a refused
    // Add must not leave a column behind.
    check({
        {"Section.PageWidth",
         [&](double v) { section->PageWidth(v); },
         [&] { return section->PageWidth(); },
         {0, -1}},
        {"Section.PageHeight",
         [&](double v) { section->PageHeight(v); },
         [&] { return section->PageHeight(); },
         {0, -1}},
        {"Column.Width",
         [&](double v) { column->Width(v); },
         [&] { return column->Width(); },
         {0, -1440}},
        {"Columns.Add.Width",
         [&](double v) { section->Columns()->Add(v, 360); },
         [&] { return double(section->Columns()->Count()); },
         {0, -1}},
        {"Border.Width",
         [&](double v) { section->PageBorders()->Items(okPgBorderTop)->Width(v); },
         [&] { return section->PageBorders()->Items(okPgBorderTop)->Width(); },
         {-1}},
    });
    auto paragraph = section->AddParagraph();
    auto font = paragraph->FontFormat();
    // A font size of 0.4 is refused and 0.5 is taken just after, so the smallest size allowed lies
    // between them.
    check({
        {"FontFormat.Size",
         [&](double v) { font->Size(v); },
         [&] { return font->Size(); },
         {-3, 0, 0.4}},
        {"Frame.Width",
         [&](double v) { paragraph->Frame()->Width(v); },
         [&] { return paragraph->Frame()->Width(); },
         {-1}},
        {"Frame.Height",
         [&](double v) { paragraph->Frame()->Height(v); },
         [&] { return paragraph->Frame()->Height(); },
         {-1}},
        {"Border.Width",
         [&](double v) { paragraph->Borders()->Items(okPBorderTop)->Width(v); },
         [&] { return paragraph->Borders()->Items(okPBorderTop)->Width(); },
         {-1}},
    });
    // What may be nothing or negative by its nature is taken as given.
    font->Size(0.5);
    paragraph->Frame()->Width(0);
    // A negative first-line indent is how a hanging indent is expressed, so the sign must be kept.
    paragraph->Format()->IndentFirst(-360);
    paragraph->Format()->LineSpacingDistance(-12);
    EXPECT_EQ(paragraph->Format()->IndentFirst(), -360);
    auto shape = paragraph->AddShape(okSKRectangle);
    // Zero is a bad value only for the WordArt size; a shape's height and its line width are set
    // to zero below and accepted.
    check({
        {"Shape.Width", [&](double v) { shape->Width(v); }, [&] { return shape->Width(); }, {-1}},
        {"Shape.Height",
         [&](double v) { shape->Height(v); },
         [&] { return shape->Height(); },
         {-1}},
        {"ShapeLine.Width",
         [&](double v) { shape->Line()->Width(v); },
         [&] { return shape->Line()->Width(); },
         {-0.5}},
        {"ShapeWordArt.Size",
         [&](double v) { shape->WordArt()->Size(v); },
         [&] { return shape->WordArt()->Size(); },
         {0, -36}},
    });
    shape->Height(0);
    shape->Line()->Width(0);
    auto row = section->AddTable();
    check({
        {"Table.Height", [&](double v) { row->Height(v); }, [&] { return row->Height(); }, {-1}},
        {"Border.Width",
         [&](double v) { row->Borders()->Items(okTBorderTop)->Width(v); },
         [&] { return row->Borders()->Items(okTBorderTop)->Width(); },
         {-0.05}},
    });
    row->Height(0);
    // A position, unlike a size, may lie below zero: -1440 twips is one inch to the left.
    row->Left(-1440);
    EXPECT_EQ(row->Left(), -1440);
    auto cell = row->AddCell();
    check({
        {"Cell.Width",
         [&](double v) { cell->Width(v); },
         [&] { return cell->Width(); },
         {0, -1, -1440}},
        {"Border.Width",
         [&](double v) { cell->Borders()->Items(okCBorderTop)->Width(v); },
         [&] { return cell->Borders()->Items(okCBorderTop)->Width(); },
         {-1}},
    });
    // The zero sizes accepted along the way are still set when the test ends, so the destructor's
    // check also covers the RTF they produce.
    cell->Borders()->Items(okCBorderTop)->Width(0);
}

TEST(Document, OrientationSwapsThePageOnlyWhenItChanges) {
    CapturedDocument doc;
    doc->Orientation(okLandscape);
    EXPECT_EQ(doc->PageWidth(), 11);
    EXPECT_EQ(doc->PageHeight(), 8.5);
    // Setting the same orientation again must not swap again, or the width would be back at 8.5.
    doc->Orientation(okLandscape);
    EXPECT_EQ(doc->PageWidth(), 11);
    doc->Orientation(okPortrait);
    EXPECT_EQ(doc->PageWidth(), 8.5);
    // The page is portrait here, so a swap made before the range check would show as a width of
    // 11.
    EXPECT_RAISES(doc->Orientation(static_cast<okOrientation>(3)), okErrPropertyOutOfRange,
                  OutOfRange("Document.Format.Orientation"));
    EXPECT_EQ(doc->PageWidth(), 8.5);
}

TEST(Document, EnumeratedSettingsCheckTheirRange) {
    CapturedDocument doc;
    struct Row {
        std::function<void(int)> set;
        int last;
        const char *name;
    } rows[] = {
        {[&](int v) { doc->ViewKind(static_cast<okViewKind>(v)); }, 6, "DocumenmViewKind"},
        {[&](int v) { doc->ZoomKind(static_cast<okZoomKind>(v)); }, 3, "DocumenmZoomKind"},
        {[&](int v) { doc->FootnoteLocation(static_cast<okFootnoteLocation>(v)); }, 2,
         "FootnoteLocation"},
        {[&](int v) { doc->EndnoteLocation(static_cast<okEndnoteLocation>(v)); }, 2,
         "EndnoteLocation"},
        {[&](int v) { doc->FootnoteRestart(static_cast<okFootnoteRestart>(v)); }, 3,
         "FootnoteRestart"},
        {[&](int v) { doc->EndnoteRestart(static_cast<okFootnoteRestart>(v)); }, 3,
         "EndnoteRestart"},
        {[&](int v) { doc->FootnoteFormat(static_cast<okFootnoteFormat>(v)); }, 5,
         "FootnoteFormat"},
        {[&](int v) { doc->EndnoteFormat(static_cast<okFootnoteFormat>(v)); }, 5, "EndnoteFormat"},
        {[&](int v) { doc->ScaleMode(static_cast<okScaleMode>(v)); }, 3, "ScaleMode"},
    };
    // The valid values run from 1 to last. For ViewKind, 6 is taken, while 7 and 0 are refused.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.set(row.last);
        // Leaves the setting at its first value before the refusals, which is why ViewKind reads
        // okViewNone after the loop.
        row.set(1);
        EXPECT_RAISES(row.set(row.last + 1), okErrPropertyOutOfRange, OutOfRange(row.name));
        EXPECT_RAISES(row.set(0), okErrPropertyOutOfRange, OutOfRange(row.name));
    }
    EXPECT_EQ(doc->ViewKind(), okViewNone);
}

TEST(Document, SettingsFreezeAtTheFirstSectionButTheUnitDoesNot) {
    CapturedDocument doc;
    // Makes "Arial" a name DefaultFontName would accept, so that its refusal below can only come
    // from the freeze.
    doc->Fonts()->Add("Arial");
    doc->AddSection();
    // ViewKind gets 99, which is out of range as well: the expected error shows that the freeze is
    // checked before the range. Orientation is refused even though it is already portrait. A new
    // setting that freezes belongs in this list.
    std::vector<std::function<void()>> setters = {
        [&] { doc->MarginTop(1); },
        [&] { doc->MarginLeft(1); },
        [&] { doc->MarginRight(1); },
        [&] { doc->MarginBottom(1); },
        [&] { doc->Caption("x"); },
        [&] { doc->PageBorderAroundFooter(false); },
        [&] { doc->PageBorderAroundHeader(false); },
        [&] { doc->FacingPage(true); },
        [&] { doc->Gutter(1); },
        [&] { doc->HyphenAuto(true); },
        [&] { doc->HyphenCaps(false); },
        [&] { doc->HyphenConsecutiveLines(2); },
        [&] { doc->HyphenHotZone(1); },
        [&] { doc->MarginMirror(true); },
        [&] { doc->Orientation(okPortrait); },
        [&] { doc->PageHeight(5); },
        [&] { doc->PageNumberStart(3); },
        [&] { doc->PageWidth(5); },
        [&] { doc->TabWidth(1); },
        [&] { doc->ViewKind(static_cast<okViewKind>(99)); },
        [&] { doc->WidowOrphanControl(false); },
        [&] { doc->ZoomKind(okZoomBestFit); },
        [&] { doc->ZoomScale(50); },
        [&] { doc->Filename("x.rtf"); },
        [&] { doc->DefaultFontName("Arial"); },
        [&] { doc->TempPath("/tmp"); },
        [&] { doc->EndnoteFormat(okFFRomanLower); },
        [&] { doc->FootnoteFormat(okFFRomanLower); },
        [&] { doc->FootnoteLocation(okFLBeneathText); },
        [&] { doc->EndnoteLocation(okELDocument); },
        [&] { doc->FootnoteRestart(okFRPage); },
        [&] { doc->FootnoteStartAt(2); },
        [&] { doc->EndnoteRestart(okFRPage); },
        [&] { doc->EndnoteStartAt(2); },
    };
    // The lambdas carry no names, so the position in the list is what identifies a failing setter.
    for (std::size_t i = 0; i < setters.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_RAISES(setters[i](), okErrTargetEmitted, Emitted("Document"));
    }
    EXPECT_EQ(doc->MarginTop(), 0.5);
    EXPECT_EQ(doc->ViewKind(), okViewNone);
    // The unit only affects how lengths are read and given, so it may still change: the stored 0.5
    // inch now reads as 36 points.
    doc->ScaleMode(okPoints);
    EXPECT_EQ(doc->MarginTop(), 36);
}

TEST(Document, DefaultFontNameMustNameAFont) {
    CapturedDocument doc;
    doc->Fonts()->Add("Arial");
    EXPECT_RAISES(doc->DefaultFontName("Courier"), okErrItemNotFound, "Item not found 'Courier'.");
    EXPECT_EQ(doc->DefaultFontName(), "");
    // The font is found regardless of case, and the name kept is the one the font was added under,
    // not the one passed in.
    doc->DefaultFontName("arial");
    EXPECT_EQ(doc->DefaultFontName(), "Arial");
    EXPECT_EQ(doc->DefaultFontFormat().FontName(), "Arial");
    doc->DefaultFontName("");
    EXPECT_EQ(doc->DefaultFontName(), "");
}

TEST(Document, AsciiCharIsTwoUpperCaseDigits) {
    CapturedDocument doc;
    // 233 is E9 in hexadecimal, the form RTF uses after \'. Small values such as 10 need the
    // leading zero, because the escape takes exactly two digits.
    EXPECT_EQ(doc->ASCIIChar(233), "\\'E9");
    EXPECT_EQ(doc->ASCIIChar(10), "\\'0A");
    EXPECT_EQ(doc->ASCIIChar(0), "\\'00");
}

TEST(Document, CountersStartAfterTheirBase) {
    CapturedDocument doc;
    EXPECT_EQ(doc->NextShapeID(), 1);
    EXPECT_EQ(doc->NextShapeID(), 2);
    // List overrides count from a base of their own, 10000, and the two shape numbers taken above
    // do not move it.
    EXPECT_EQ(doc->NextListOverrideNumber(), 10001);
}

TEST(Document, EachSectionFinishesThePreviousOne) {
    CapturedDocument doc;
    auto first = doc->AddSection();
    // Adding a section is enough to mark the document as emitted, while the section itself stays
    // open to settings until it is emitted in turn.
    EXPECT_TRUE(doc->Emitted());
    EXPECT_FALSE(first->Emitted());
    EXPECT_EQ(doc->CurrentSection(), first);
    auto second = doc->AddSection();
    EXPECT_TRUE(first->Finished());
    EXPECT_FALSE(second->Finished());
    EXPECT_EQ(doc->CurrentSection(), second);
    EXPECT_EQ(first->Parent().get(), static_cast<Object *>(&doc.Doc()));
    EXPECT_EQ(first->Document().get(), &doc.Doc());
    // The second section closed the first, so content can no longer be added to it, although the
    // caller still holds a pointer to it.
    EXPECT_RAISES(first->AddParagraph(), okErrTargetEmitted, Emitted("Section"));
}

TEST(Document, FactoryCreatesOnlyDocuments) {
    // The class name is matched without regard to case.
    auto document = CreateObject("outputkelo.DOCUMENT");
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->Emitted());
    // A class that cannot be created this way raises an error rather than returning null, so
    // callers have to catch it.
    Kelo::ErrorInfo error = ErrorOf([] { CreateObject("OutputKelo.Section"); });
    EXPECT_EQ(error.Number, 429);
}

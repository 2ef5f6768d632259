/*
 * Checks shapes from their defaults to the RTF they leave in the file. The simpler tests use a
 * CapturedDocument, while those about pictures and part values finish a real document in a
 * temporary folder, then read it back and look at which files remain. A shape is set up first and
 * written later, when text goes into it or its surroundings move on, so properties, files and
 * content have to be handled in that order. Two kinds of failure are kept apart: a bad value
 * raises where it is set, and a picture that goes bad afterwards is left out without stopping the
 * document.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "DocLibTest.h"
#include "TempDir.h"
#include "content/Shape.h"

using namespace DocLibTest;

namespace {

// Gives access to members that only the implementation class has, such as HasFill and Finish. The
// cast is not checked at run time, so pass only shapes made by the library. The reference doesn't
// keep the shape alive; the caller's pointer must.
Impl::Shape &Inside(const std::shared_ptr<Shape> &shape) {
    return static_cast<Impl::Shape &>(*shape);
}

void FinishShape(const std::shared_ptr<Shape> &shape) { Inside(shape).Finish(); }

} // namespace

TEST(Shape, StartsAsAnInchSquareAtTheMarginWithoutParts) {
    CapturedDocument doc;
    auto shape = doc->AddSection()->AddParagraph()->AddShape(okSKRectangle);
    EXPECT_EQ(shape->Index(), 1);
    EXPECT_EQ(shape->Width(), 1.0);
    EXPECT_EQ(shape->Height(), 1.0);
    EXPECT_EQ(shape->Top(), 0.0);
    EXPECT_EQ(shape->ReferenceX(), okSRXMargin);
    EXPECT_EQ(shape->ReferenceY(), okSRYMargin);
    EXPECT_EQ(shape->Wrap(), okSWNone);
    EXPECT_EQ(shape->WrapSides(), okSWSBoth);
    EXPECT_EQ(shape->Rotation(), 0.0);
    EXPECT_EQ(shape->NextIndex(), 0);
    Impl::Shape &inside = Inside(shape);
    // This has to be asked before any part is read, because calling Fill() or one of its siblings
    // is enough to create that part.
    EXPECT_FALSE(inside.HasFill() || inside.HasLine() || inside.HasShadow() ||
                 inside.HasTextFormat() || inside.HasThreeD() || inside.HasWordArt());
    // Reading a part creates it.
    EXPECT_EQ(shape->Fill()->Color(), 0u);
    EXPECT_TRUE(inside.HasFill());
}

// A text box names the shape its text flows on into before that shape is
// added: the document tells the number the next shape takes, and telling it
// takes none.
TEST(Shape, ATextBoxLinksToAShapeAddedAfterIt) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto first = section->AddParagraph()->AddShape(okSKTextBox);
    EXPECT_EQ(doc->NextShapeIndex(), first->Index() + 1);
    // The link is set before the box gets its first paragraph, since writing text also writes the
    // shape's properties. In this fresh document the first box is number 1, so NextShapeIndex
    // gives 2, and the second box must then really get 2.
    first->NextIndex(doc->NextShapeIndex());
    std::string written = doc.Written([&] { first->AddParagraph()->AddTextItem("Starts here"); });
    auto second = section->AddParagraph()->AddShape(okSKTextBox);
    EXPECT_EQ(second->Index(), first->NextIndex());
    // The link is the second shape's number, whatever blank delimits it.
    written.erase(std::remove(written.begin(), written.end(), ' '), written.end());
    EXPECT_NE(written.find("{\\snhspNext}{\\sv" + std::to_string(second->Index()) + "}"),
              std::string::npos)
        << written;
}

// Kind is the exception in this test: it stores whatever number it is given, even 0. The other
// setters raise and keep their old value. Adjust values are numbered from 1 to 10, so 0 and 11 are
// refused for reading and writing alike.
TEST(Shape, RefusesValuesOutOfRange) {
    CapturedDocument doc;
    auto shape = doc->AddSection()->AddParagraph()->AddShape(okSKRectangle);
    shape->Kind(static_cast<okShapeKind>(500)); // not checked
    shape->Kind(static_cast<okShapeKind>(0));
    EXPECT_EQ(Inside(shape).ShapeKind(), 0);
    EXPECT_RAISES(shape->AdjustValues(0, 1), okErrPropertyOutOfRange,
                  OutOfRange("Shape.AdjustValues.Index"));
    EXPECT_RAISES(shape->AdjustValues(11), okErrPropertyOutOfRange,
                  OutOfRange("Shape.AdjustValues.Index"));
    shape->AdjustValues(10, -5);
    EXPECT_EQ(shape->AdjustValues(10), -5);
    EXPECT_RAISES(shape->Wrap(static_cast<okShapeWrap>(6)), okErrPropertyOutOfRange,
                  OutOfRange("Shape.Wrap"));
    // The limit applies to twips: 23 inches are 33120, more than the 32767 that 16 bits can hold.
    EXPECT_RAISES(shape->Width(23), Kelo::errOverflow, "Overflow");
    EXPECT_EQ(shape->Width(), 1.0);

    shape->Rotation(45.5);
    EXPECT_EQ(shape->Rotation(), 45.5);
    shape->Rotation(-30);
    EXPECT_EQ(shape->Rotation(), -30.0);
    // Angles are neither wrapped nor limited to one turn: 720 stays 720 and -30 stays negative.
    // Only a number too large for the field, such as 40000, is refused.
    shape->Rotation(720);
    EXPECT_RAISES(shape->Rotation(40000), Kelo::errOverflow, "Overflow");
    EXPECT_EQ(shape->Rotation(), 720.0);

    auto line = shape->Line();
    // These enumerations are tested at their upper edge. For EndArrow 8 is the last value taken
    // and 9 the first refused; Flow stops before 4 and the 3-D style before 5.
    line->EndArrow(static_cast<okShapeLineArrow>(8));
    EXPECT_RAISES(line->EndArrow(static_cast<okShapeLineArrow>(9)), okErrPropertyOutOfRange,
                  OutOfRange("ShapeLine.EndArrow"));
    EXPECT_RAISES(shape->TextFormat()->Flow(static_cast<okShapeTextFlow>(4)),
                  okErrPropertyOutOfRange, OutOfRange("ShapeTextFormat.Flow"));
    EXPECT_RAISES(shape->ThreeD()->Style(static_cast<okShapeThreeDStyle>(5)),
                  okErrPropertyOutOfRange, OutOfRange("ShapeThreeD.Style"));
}

TEST(Shape, PartsStartWithTheirDefaults) {
    CapturedDocument doc;
    doc->Fonts()->Add("Arial");
    // The default font is set before the WordArt part is first asked for, and that part then
    // starts with this name instead of one of its own.
    doc->DefaultFontName("Arial");
    auto shape = doc->AddSection()->AddParagraph()->AddShape(okSKRectangle);
    auto fill = shape->Fill();
    EXPECT_EQ(fill->Style(), okSFSNone);
    EXPECT_EQ(fill->Opacity(), 100.0);
    EXPECT_EQ(fill->BackOpacity(), 100.0);
    EXPECT_EQ(fill->ShadeArray(), "");
    auto line = shape->Line();
    EXPECT_EQ(line->Style(), okSLSSingle);
    EXPECT_EQ(line->StartArrowWidth(), okSLAWMedium);
    EXPECT_EQ(line->Width(), 1.0);
    auto shadow = shape->Shadow();
    EXPECT_EQ(shadow->OffsetX(), 0.03125);
    EXPECT_EQ(shadow->OffsetY2(), -0.03125);
    auto text = shape->TextFormat();
    EXPECT_EQ(text->SpacingTop(), 0.05);
    EXPECT_EQ(text->SpacingLeft(), 0.1);
    auto threeD = shape->ThreeD();
    EXPECT_EQ(threeD->ExtrudeBackward(), 0.5);
    EXPECT_EQ(threeD->KeyX(), 50000);
    EXPECT_EQ(threeD->FillX(), -50000);
    EXPECT_TRUE(threeD->Parallel() && threeD->ConstrainRotation() && threeD->RotationCenter());
    threeD->ExtrudeBackward(30); // 43200 twips: beyond 16 bits
    EXPECT_EQ(threeD->ExtrudeBackward(), 30.0);
    auto wordArt = shape->WordArt();
    EXPECT_EQ(wordArt->FontName(), "Arial");
    EXPECT_EQ(wordArt->Size(), 36.0);
    // A font name that was never added to the document's fonts is accepted here without an error.
    wordArt->FontName("No Such Font");
    doc->ScaleMode(okTwips);
    // The line width does not follow the scale mode: 2.5 set under twips reads back as 2.5. The
    // shadow offset does follow it, so 0.03125 inch reads as 0.03125 * 1440 = 45.
    line->Width(2.5);
    EXPECT_EQ(line->Width(), 2.5);
    EXPECT_EQ(shadow->OffsetX(), 45.0);
}

// Follows a shape through two stages. Its first text writes the shape, after which properties are
// refused but more content is welcome. The next item in the surrounding paragraph finishes it, and
// then content is refused as well.
TEST(Shape, FrozenOnceWrittenAndClosedOnceFinished) {
    CapturedDocument doc;
    auto paragraph = doc->AddSection()->AddParagraph();
    auto shape = paragraph->AddShape(okSKTextBox);
    auto line = shape->Line();
    shape->AddParagraph()->AddTextItem("text");
    EXPECT_RAISES(shape->Width(2), okErrTargetEmitted, Emitted("Shape"));
    // A part refuses changes in the name of its shape, whether its handle was taken before the
    // shape was written, like this line, or only afterwards, like the shadow below.
    EXPECT_RAISES(line->Width(2), okErrTargetEmitted, Emitted("Shape"));
    EXPECT_RAISES(shape->Shadow()->Color(255), okErrTargetEmitted, Emitted("Shape"));
    EXPECT_EQ(line->Width(), 1.0);
    // Starting a row closes the paragraph that was open in the shape, so two pieces of content are
    // never open side by side.
    auto row = shape->AddTable();
    EXPECT_TRUE(shape->CurrentParagraph()->Finished());
    EXPECT_EQ(shape->CurrentTable(), row);
    // Text added to the outer paragraph comes after the shape in the file, so the shape has to be
    // closed first, together with the row still open inside it.
    paragraph->AddTextItem("after");
    EXPECT_TRUE(shape->Finished());
    EXPECT_TRUE(row->Finished());
    EXPECT_RAISES(shape->AddParagraph(), okErrTargetEmitted, Emitted("Shape"));
    EXPECT_RAISES(shape->AddTable(), okErrTargetEmitted, Emitted("Shape"));
}

// A shape or a note anywhere in a shape's text, in its paragraphs or in the
// cells of its rows, is refused before it takes a number: readers drop the
// outer shape's text, or all that follows a note.
TEST(Shape, ShapesHoldNeitherShapesNorNotes) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto shape = section->AddParagraph()->AddShape(okSKTextBox);
    // Gives a fresh paragraph inside the same shape, either directly in it or in a cell of a new
    // row. The ban has to hold through the table levels too, not just for the shape's own
    // paragraphs.
    auto text = [&shape](bool inCell) {
        return inCell ? shape->AddTable()->AddCell()->AddParagraph() : shape->AddParagraph();
    };
    for (bool inCell : {false, true}) {
        SCOPED_TRACE(inCell);
        auto paragraph = text(inCell);
        EXPECT_RAISES(paragraph->AddShape(okSKEllipse), okErrShapesCantContainShapes,
                      "Shapes cannot contain shapes.");
        EXPECT_EQ(paragraph->CurrentShape(), nullptr);
        EXPECT_RAISES(paragraph->AddFootnote(), Kelo::errInvalidCall,
                      "Invalid procedure call or argument");
        EXPECT_EQ(paragraph->CurrentFootnote(), nullptr);
    }
    // The next accepted shape is number 2, which shows that the two refused ones used up no
    // numbers. The ban doesn't extend to notes: a shape inside a footnote is fine and becomes
    // number 3.
    EXPECT_EQ(section->AddParagraph()->AddShape(okSKEllipse)->Index(), 2);
    auto note = section->AddParagraph()->AddFootnote();
    EXPECT_EQ(note->AddParagraph()->AddShape(okSKEllipse)->Index(), 3);
}

// A picture frame, in line or not, cannot hold text: readers draw it as its
// picture alone. The text is refused before anything is written.
TEST(Shape, PictureFrameTakesNoText) {
    CapturedDocument doc;
    auto shape = doc->AddSection()->AddParagraph()->AddShape(okSKPictureFrame);
    // The same shape goes through both settings, which works only because a refusal writes nothing
    // and leaves the shape unemitted.
    for (bool inLine : {true, false}) {
        shape->InLine(inLine);
        std::string written = doc.Written([&] {
            EXPECT_RAISES(shape->AddParagraph(), Kelo::errInvalidCall,
                          "Invalid procedure call or argument");
            EXPECT_RAISES(shape->AddTable(), Kelo::errInvalidCall,
                          "Invalid procedure call or argument");
        });
        EXPECT_EQ(written, "");
        EXPECT_FALSE(shape->Emitted());
    }
    // What counts is the kind at the moment of the call. Once the frame is a rectangle, the same
    // AddParagraph that failed above succeeds.
    shape->Kind(okSKRectangle);
    shape->AddParagraph()->AddTextItem("caption");
    FinishShape(shape);
}

namespace {

// The files in a folder once a document was finished there: only its own.
std::vector<std::string> FilesIn(const TestSupport::TempDir &dir) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

// A picture that cannot be written raises at the call that names it and is
// not taken, so the shape, later calls and Finish go on as if it was never
// named. A PNG picture is embedded as it is.
TEST(Shape, APictureThatCannotBeWrittenIsRefusedWhereItIsNamed) {
    TestSupport::TempDir dir;
    // TEMP points to the folder that also receives the document, so a temporary file left there
    // would show up in the list of files at the end.
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    std::string jpeg = TestSupport::ReadAll(std::string(SORVANE_PICTURES_DIR) + "/photo.jpg");
    // The same JPEG bytes are stored under two wrong names. The .tif is turned down for its type
    // although the content is a JPEG, and the .png passes that test but fails on its content, so
    // the two give different errors.
    TestSupport::WriteAll(dir / "photo.tif", jpeg);
    TestSupport::WriteAll(dir / "fake.png", jpeg);
    TestSupport::WriteAll(dir / "cut.gif", "GIF89a");
    // A whole header and the start of the pixels, as a partial download leaves it.
    std::string gif = TestSupport::ReadAll(std::string(SORVANE_PICTURES_DIR) + "/badge.gif");
    // Multiplying before dividing keeps the two thirds exact to the byte: 900 bytes would give
    // 600. The file still opens with a proper header, so checking the header alone would let it
    // pass.
    TestSupport::WriteAll(dir / "partial.gif", gif.substr(0, gif.size() * 2 / 3));
    const std::string png = std::string(SORVANE_PICTURES_DIR) + "/tiles.png";
    auto doc = Impl::Document::Create(FixedClock());
    doc->Filename(dir / "Pictures.rtf");
    auto paragraph = doc->AddSection()->AddParagraph();
    auto frame = paragraph->AddShape(okSKPictureFrame);
    frame->Fill()->Picture(png);
    auto box = paragraph->AddShape(okSKRectangle);
    // The getter sits beside the setter so the loop can compare the picture name before and after
    // a refusal. The expected code and message differ from row to row.
    struct Row {
        const char *name;
        std::function<void(const std::string &)> set;
        std::function<std::string()> get;
        std::string file;
        std::int32_t code;
        std::string message;
    };
    auto missing = dir / "missing.jpg";
    std::vector<Row> rows = {
        {"missing fill picture", [&](auto v) { box->Fill()->Picture(v); },
         [&] { return box->Fill()->Picture(); }, missing, okErrPictureFileNotFound,
         "Picture '" + missing + "' not found."},
        {"unsupported line picture", [&](auto v) { box->Line()->Picture(v); },
         [&] { return box->Line()->Picture(); }, dir / "photo.tif", okErrUnsupportedFileType,
         "Unsupported File Type: " + (dir / "photo.tif")},
        {"PNG that is none", [&](auto v) { box->Line()->Picture(v); },
         [&] { return box->Line()->Picture(); }, dir / "fake.png", Kelo::errInvalidPicture,
         "Invalid picture"},
        {"GIF cut short", [&](auto v) { box->Fill()->Picture(v); },
         [&] { return box->Fill()->Picture(); }, dir / "cut.gif", Kelo::errInvalidPicture,
         "Invalid picture"},
        {"GIF cut in its pixels", [&](auto v) { box->Fill()->Picture(v); },
         [&] { return box->Fill()->Picture(); }, dir / "partial.gif", Kelo::errInvalidPicture,
         "Invalid picture"},
    };
    // The rows share one box and run in order, so each refusal must also leave the box fit for the
    // next attempt.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::string kept = row.get();
        EXPECT_RAISES(row.set(row.file), row.code, row.message);
        EXPECT_EQ(row.get(), kept);
    }
    // After all the refusals the same box is given a good picture, which must appear in the file
    // as its fill.
    box->Fill()->Style(okSFSPicTile);
    box->Fill()->Picture(png);
    paragraph->AddTextItem("after");
    doc->Finish();
    std::string written = TestSupport::ReadAll(doc->ActualFileName());
    EXPECT_EQ(TestSupport::RtfProblems(written), std::vector<std::string>());
    // The goal sizes are in twips, so 720 by 360 is half an inch by a quarter. The hex digits that
    // follow are how any PNG file begins, so the picture went in without being converted.
    EXPECT_NE(WithoutLineEnds(written).find(
                  "{\\sn pib}{\\sv{\\pict\\pngblip\\picw1270\\pich635\\picwgoal720\\pichgoal360 "
                  "89504E47"),
              std::string::npos);
    EXPECT_NE(WithoutLineEnds(written).find("{\\sn fillBlip}{\\sv{\\pict\\pngblip"),
              std::string::npos);
    EXPECT_NE(written.find("{after}"), std::string::npos);
    auto files = FilesIn(dir);
    // Sorting compares bytes, so the capital P puts the document ahead of the lower-case names.
    // What remains is the document and the four files the test wrote itself.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Pictures.rtf", "cut.gif", "fake.png", "partial.gif",
                                               "photo.tif"}));
}

// A picture that was whole when it was named but is gone or cut short when
// it is written costs only itself: a floating frame stays an empty frame, a
// picture in line is left out, a fill or line goes without its picture, and
// the rest of the document is written and finished, without temporary files.
TEST(Shape, APictureThatFailsWhenItIsWrittenCostsOnlyItself) {
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    const std::string pictures = SORVANE_PICTURES_DIR;
    std::string gif = TestSupport::ReadAll(pictures + "/badge.gif");
    auto doc = Impl::Document::Create(FixedClock());
    doc->Filename(dir / "Damaged.rtf");
    auto paragraph = doc->AddSection()->AddParagraph();
    // The name function gives the picture to the shape while the file is still whole, so it must
    // not raise. The damage follows afterwards, before anything makes the shape write itself.
    struct Row {
        const char *file;
        std::function<void(Shape &, const std::string &)> name;
        bool inLine;
        // What happens to the file after it was named: removed, or cut short.
        bool removed;
    };
    const Row rows[] = {
        {"frame.gif", [](Shape &s, auto f) { s.Fill()->Picture(f); }, false, false},
        {"frame.jpg", [](Shape &s, auto f) { s.Fill()->Picture(f); }, false, true},
        {"inline.gif", [](Shape &s, auto f) { s.Fill()->Picture(f); }, true, false},
        {"inline.png", [](Shape &s, auto f) { s.Fill()->Picture(f); }, true, true},
        {"fill.gif",
         [](Shape &s, auto f) {
             s.Fill()->Picture(f);
             s.Fill()->Style(okSFSPicStretch);
         },
         false, false},
        {"line.jpg",
         [](Shape &s, auto f) {
             s.Line()->Picture(f);
             s.Line()->Texture(okSLTPicture);
         },
         false, true},
    };
    // Each round writes a good file, names it and then spoils it. The shape is written only when
    // the next text item or Finish closes it, so by then the picture is already bad. Adding text
    // between naming and spoiling would defeat the test.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file);
        std::string file = dir / row.file;
        // Takes what follows the dot, so "frame.gif" gives "gif", and picks a sample of that type.
        // The content has to match the name, or the picture would be refused when it is named.
        std::string source = std::string(row.file).substr(std::string(row.file).find('.') + 1);
        TestSupport::WriteAll(file, source == "gif" ? gif
                                    : source == "jpg"
                                        ? TestSupport::ReadAll(pictures + "/photo.jpg")
                                        : TestSupport::ReadAll(pictures + "/tiles.png"));
        paragraph->AddTextItem(std::string("before ") + row.file);
        std::string name(row.file);
        // The test rfind(..., 0) == 0 asks whether the name starts with "frame". Those rows and
        // the ones in line become picture frames; fill.gif and line.jpg become rectangles that use
        // the picture as decoration.
        auto shape = paragraph->AddShape(
            name.rfind("frame", 0) == 0 || row.inLine ? okSKPictureFrame : okSKRectangle);
        shape->InLine(row.inLine);
        row.name(*shape, file);
        // Rows not marked as removed are all GIF files, so overwriting them with a shortened GIF
        // keeps name and content of one type.
        if (row.removed)
            std::filesystem::remove(file);
        else
            TestSupport::WriteAll(file, gif.substr(0, gif.size() * 2 / 3));
    }
    paragraph->AddTextItem("after");
    doc->Finish();
    ASSERT_TRUE(doc->Finished());
    std::string file = TestSupport::ReadAll(doc->ActualFileName());
    EXPECT_EQ(TestSupport::RtfProblems(file), std::vector<std::string>());
    std::string written = WithoutLineEnds(file);
    // Each row's lead-in text must be present, which shows that writing went on after every failed
    // picture and not just after the last.
    for (const Row &row : rows)
        EXPECT_NE(written.find(std::string("{before ") + row.file + "}"), std::string::npos)
            << row.file;
    EXPECT_NE(written.find("{after}"), std::string::npos);
    // No picture in this document survives, so neither picture data nor a property that would hold
    // some may appear anywhere.
    EXPECT_EQ(written.find("\\pict"), std::string::npos) << written;
    EXPECT_EQ(written.find("Blip}"), std::string::npos) << written;
    // The floating shapes are there, without their pictures; nothing of a
    // picture in line is.
    EXPECT_NE(written.find("{\\sn shapeType}{\\sv 75}"), std::string::npos) << written;
    EXPECT_NE(written.find("{\\sn shapeType}{\\sv 1}"), std::string::npos) << written;
    // The cut GIF files are still in this folder, so the list can't be compared as a whole; only
    // names starting with a tilde are ruled out.
    for (const std::string &name : FilesIn(dir))
        EXPECT_EQ(name.rfind("~", 0), std::string::npos) << name;
}

// Every Double of a shape's parts goes into the file as a whole number; one
// the file cannot hold is refused where it is set, with the overflow error,
// and the document still finishes.
TEST(Shape, PartValuesTheFileCannotHoldAreRefusedWhereTheyAreSet) {
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    auto doc = Impl::Document::Create(FixedClock());
    doc->Filename(dir / "Parts.rtf");
    auto shape = doc->AddSection()->AddParagraph()->AddShape(okSKRectangle);
    auto fill = shape->Fill();
    auto line = shape->Line();
    auto shadow = shape->Shadow();
    auto threeD = shape->ThreeD();
    auto wordArt = shape->WordArt();
    // NaN needs its own rows because every ordered comparison with it is false: a check written as
    // "larger than the maximum" would let it through. Infinity and 1e308 cover values that are not
    // finite and values that are merely far too large.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Row {
        const char *name;
        std::function<void(double)> set;
        std::function<double()> get;
        double bad;
    };
// Builds a row from a part and a member name, relying on setter and getter sharing that name.
// PART_ROW(line, Width, nan) is labelled "line.Width" and calls line->Width for both. The lambdas
// capture the part handles by reference, so those must outlive the rows.
#define PART_ROW(part, member, bad)                                                                \
    Row {                                                                                          \
#part "." #member, [&](double v) { part->member(v); }, [&] { return part->member(); }, bad \
    }
    const Row rows[] = {
        PART_ROW(line, Width, nan),
        PART_ROW(line, Width, 1e308),
        PART_ROW(fill, ShadeToTop, infinity),
        PART_ROW(fill, ShadeToLeft, -1e308),
        PART_ROW(fill, ShadeToRight, nan),
        PART_ROW(fill, ShadeToBottom, 1e308),
        PART_ROW(fill, Opacity, nan),
        PART_ROW(fill, BackOpacity, -infinity),
        PART_ROW(fill, ShadeAngle, 1e308),
        PART_ROW(shadow, Opacity, 1e308),
        PART_ROW(threeD, AmbientIntensity, nan),
        PART_ROW(threeD, KeyIntensity, 1e308),
        PART_ROW(threeD, FillIntensity, -1e308),
        PART_ROW(threeD, Diffuse, infinity),
        PART_ROW(threeD, Specular, nan),
        PART_ROW(threeD, Rotation, 1e308),
        PART_ROW(threeD, XRotation, nan),
        PART_ROW(threeD, YRotation, -infinity),
        PART_ROW(threeD, RotationCenterX, 1e308),
        PART_ROW(threeD, RotationCenterY, nan),
        PART_ROW(threeD, EdgeThickness, 1e6),
        PART_ROW(threeD, ExtrudeForward, nan),
        PART_ROW(wordArt, Size, 1e308),
    };
#undef PART_ROW
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The old value is read first because the parts start with different defaults. Had a NaN
        // been stored after all, the comparison would fail, since NaN equals nothing.
        double kept = row.get();
        EXPECT_RAISES(row.set(row.bad), Kelo::errOverflow, "Overflow");
        EXPECT_EQ(row.get(), kept);
    }
    // Both numbers would fit in 32 bits as they stand, so the limits here are narrower or apply
    // only after a conversion.
    EXPECT_RAISES(threeD->ExtrudeAngle(40000), Kelo::errOverflow, "Overflow");
    EXPECT_RAISES(threeD->RotationCenterZ(4000000), Kelo::errOverflow, "Overflow");
    // Every part drawn, so each value is written.
    fill->Style(okSFSShade);
    shadow->Style(okSSSNone);
    threeD->Style(okS3DBoundingBox);
    // The rotation constraint is on by default. It is switched off and an angle is set so that the
    // document is written with a rotation other than the default one.
    threeD->ConstrainRotation(false);
    threeD->Rotation(30);
    wordArt->Text("art");
    doc->Finish();
    EXPECT_EQ(TestSupport::RtfProblems(TestSupport::ReadAll(doc->ActualFileName())),
              std::vector<std::string>());
    // Only the document itself may remain, so the refused values and the parts drawn afterwards
    // left no temporary files behind.
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"Parts.rtf"});
}

// A picture frame whose picture was never given, or was refused, is written
// without one: floating, as an empty frame; in line, not at all. The text
// around it and the document's end follow, wherever the frame stands; a good
// picture given after a refused one is written.
TEST(Shape, APictureFrameWithoutAPictureIsWrittenWithoutOne) {
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    const std::string jpeg = std::string(SORVANE_PICTURES_DIR) + "/photo.jpg";
    const std::string missing = dir / "missing.jpg";
    // Lists the pictures offered in turn and whether one should show up in the end. With missing
    // first and the JPEG second, the earlier refusal must not stop the later picture from being
    // used.
    struct Picture {
        const char *name;
        std::vector<std::string> given;
        bool shown;
    } pictures[] = {{"never given", {}, false},
                    {"refused", {missing}, false},
                    {"refused, then a good one", {missing, jpeg}, true}};
    // Each place is a function that opens a paragraph in a given section, so the same steps run in
    // the body, in a header, in a table cell and in a cell within a footnote.
    struct Place {
        const char *name;
        std::function<std::shared_ptr<Paragraph>(Section &)> paragraph;
    } places[] = {
        {"body", [](Section &s) { return s.AddParagraph(); }},
        {"header", [](Section &s) { return s.AddHeader(okHeader)->AddParagraph(); }},
        {"cell", [](Section &s) { return s.AddTable()->AddCell()->AddParagraph(); }},
        {"cell of a note",
         [](Section &s) {
             return s.AddParagraph()->AddFootnote()->AddTable()->AddCell()->AddParagraph();
         }},
    };
    for (bool inLine : {false, true}) {
        for (const Picture &picture : pictures) {
            for (const Place &place : places) {
                SCOPED_TRACE(std::string(inLine ? "in line, " : "floating, ") + picture.name +
                             ", " + place.name);
                auto doc = Impl::Document::Create(FixedClock());
                doc->Filename(dir / "Frame.rtf");
                auto section = doc->AddSection();
                auto paragraph = place.paragraph(*section);
                paragraph->AddTextItem("before");
                auto frame = paragraph->AddShape(okSKPictureFrame);
                frame->InLine(inLine);
                for (const std::string &file : picture.given) {
                    // The refusal itself is tested elsewhere; here it is swallowed so the loop can
                    // go on to the next file. The try stands inside the loop for that reason:
                    // around it, a missing first file would skip the good second one.
                    try {
                        frame->Fill()->Picture(file);
                    } catch (const Kelo::ErrorInfo &) {
                    }
                }
                paragraph->AddTextItem("after");
                // A new paragraph in the section follows whatever the frame stood in, so this text
                // proves that a header, cell or note was closed properly around it.
                section->AddParagraph()->AddTextItem("next");
                doc->Finish();
                // An assertion that ends the test is used here because reading back an unfinished
                // file would only produce misleading failures.
                ASSERT_TRUE(doc->Finished());
                std::string file = TestSupport::ReadAll(doc->ActualFileName());
                EXPECT_EQ(TestSupport::RtfProblems(file), std::vector<std::string>());
                std::string written = WithoutLineEnds(file);
                for (const char *text : {"{before}", "{after}", "{next}"})
                    EXPECT_NE(written.find(text), std::string::npos) << text;
                EXPECT_EQ(written.find("\\pict") != std::string::npos, picture.shown);
                std::size_t shapes = 0;
                // Each shape in the file carries one such keyword, so counting them counts the
                // shapes. The search resumes one character further on; otherwise it would find the
                // same place for ever.
                for (std::size_t at = written.find("\\shplid"); at != std::string::npos;
                     at = written.find("\\shplid", at + 1))
                    ++shapes;
                bool box = place.name == std::string("cell of a text box");
                // The frame counts as one shape if it floats or has a picture. In line without a
                // picture it gives 0, floating without one it gives 1, and with a picture it gives
                // 1 either way.
                EXPECT_EQ(shapes, (box ? 1u : 0u) + (picture.shown || !inLine ? 1u : 0u));
            }
        }
    }
}

#include <gtest/gtest.h>

#include "DocLibTest.h"
#include "content/Shape.h"

using namespace DocLibTest;

namespace {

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
    EXPECT_FALSE(inside.HasFill() || inside.HasLine() || inside.HasShadow() ||
                 inside.HasTextFormat() || inside.HasThreeD() || inside.HasWordArt());
    // Reading a part creates it.
    EXPECT_EQ(shape->Fill()->Color(), 0u);
    EXPECT_TRUE(inside.HasFill());
}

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
    EXPECT_RAISES(shape->Width(23), Kelo::errOverflow, "Overflow");
    EXPECT_EQ(shape->Width(), 1.0);

    shape->Rotation(45.5);
    EXPECT_EQ(shape->Rotation(), 45.5);
    shape->Rotation(-30);
    EXPECT_EQ(shape->Rotation(), -30.0);
    shape->Rotation(720);
    EXPECT_RAISES(shape->Rotation(40000), Kelo::errOverflow, "Overflow");
    EXPECT_EQ(shape->Rotation(), 720.0);

    auto line = shape->Line();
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
    wordArt->FontName("No Such Font");
    doc->ScaleMode(okTwips);
    line->Width(2.5);
    EXPECT_EQ(line->Width(), 2.5);
    EXPECT_EQ(shadow->OffsetX(), 45.0);
}

TEST(Shape, FrozenOnceWrittenAndClosedOnceFinished) {
    CapturedDocument doc;
    auto paragraph = doc->AddSection()->AddParagraph();
    auto shape = paragraph->AddShape(okSKTextBox);
    auto line = shape->Line();
    shape->AddParagraph()->AddTextItem("text");
    EXPECT_RAISES(shape->Width(2), okErrTargetEmitted, Emitted("Shape"));
    EXPECT_RAISES(line->Width(2), okErrTargetEmitted, Emitted("Shape"));
    EXPECT_RAISES(shape->Shadow()->Color(255), okErrTargetEmitted, Emitted("Shape"));
    EXPECT_EQ(line->Width(), 1.0);
    auto row = shape->AddTable();
    EXPECT_TRUE(shape->CurrentParagraph()->Finished());
    EXPECT_EQ(shape->CurrentTable(), row);
    paragraph->AddTextItem("after");
    EXPECT_TRUE(shape->Finished());
    EXPECT_TRUE(row->Finished());
    EXPECT_RAISES(shape->AddParagraph(), okErrTargetEmitted, Emitted("Shape"));
    EXPECT_RAISES(shape->AddTable(), okErrTargetEmitted, Emitted("Shape"));
}

// A shape in a shape's text is refused before it takes a number; one in a
// note inside a shape's text is not in a shape's paragraph.
TEST(Shape, ShapesDoNotNest) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto shape = section->AddParagraph()->AddShape(okSKTextBox);
    auto text = shape->AddParagraph();
    EXPECT_RAISES(text->AddShape(okSKEllipse), okErrShapesCantContainShapes,
                  "Shapes cannot contain shapes.");
    EXPECT_EQ(text->CurrentShape(), nullptr);
    auto inNote = text->AddFootnote()->AddParagraph()->AddShape(okSKEllipse);
    EXPECT_EQ(inNote->Index(), 2);
    EXPECT_EQ(section->AddParagraph()->AddShape(okSKEllipse)->Index(), 3);
}

// A picture in line cannot hold text: it is refused before anything is
// written.
TEST(Shape, PictureInLineTakesNoText) {
    CapturedDocument doc;
    auto shape = doc->AddSection()->AddParagraph()->AddShape(okSKPictureFrame);
    shape->InLine(true);
    std::string written = doc.Written([&] {
        EXPECT_RAISES(shape->AddParagraph(), Kelo::errInvalidCall,
                      "Invalid procedure call or argument");
        EXPECT_RAISES(shape->AddTable(), Kelo::errInvalidCall,
                      "Invalid procedure call or argument");
    });
    EXPECT_EQ(written, "");
    EXPECT_FALSE(shape->Emitted());
    shape->InLine(false);
    shape->Fill()->Picture(std::string(SORVANE_PICTURES_DIR) + "/photo.jpg");
    shape->AddParagraph()->AddTextItem("caption");
    FinishShape(shape);
}

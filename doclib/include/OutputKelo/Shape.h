#pragma once

#include <cstdint>
#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;
class Paragraph;
class ShapeFill;
class ShapeLine;
class ShapeShadow;
class ShapeTextFormat;
class ShapeThreeD;
class ShapeWordArt;
class Table;

// A drawing object anchored in its paragraph: its kind, its box relative to
// the chosen frames, how text wraps around it, rotation, flips, ten adjust
// values, six optional parts and a text box of paragraphs. A picture frame
// (okSKPictureFrame) shows the picture named by Fill()->Picture(); with
// InLine it stands in the text as a picture of the shape's size. Its values
// can change until its text box gets its first paragraph or the paragraph
// moves on; lengths are in the document's ScaleMode unit.
class OUTPUTKELO_API Shape : public Object {
public:
    virtual std::shared_ptr<Paragraph> CurrentParagraph() const = 0;
    virtual std::shared_ptr<Table> CurrentTable() const = 0;
    virtual bool Emitted() const = 0;
    virtual bool Finished() const = 0;
    // Not checked: the number is written as it is given.
    virtual void Kind(okShapeKind value) = 0;
    // The paragraph.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    // A paragraph of the text box; refused (run-time error 5) for a picture
    // frame, which readers draw as its picture without text.
    virtual std::shared_ptr<Paragraph> AddParagraph() = 0;
    // A table row of the text box; refused as AddParagraph is.
    virtual std::shared_ptr<Table> AddTable() = 0;
    virtual double WrapTop() const = 0;
    virtual void WrapTop(double value) = 0;
    virtual double WrapLeft() const = 0;
    virtual void WrapLeft(double value) = 0;
    virtual double WrapRight() const = 0;
    virtual void WrapRight(double value) = 0;
    virtual double WrapBottom() const = 0;
    virtual void WrapBottom(double value) = 0;
    virtual double Top() const = 0;
    virtual void Top(double value) = 0;
    virtual double Left() const = 0;
    virtual void Left(double value) = 0;
    virtual double Width() const = 0;
    virtual void Width(double value) = 0;
    virtual double Height() const = 0;
    virtual void Height(double value) = 0;
    // The document-wide number of the shape.
    virtual std::int32_t Index() const = 0;
    // index 1 to 10.
    virtual void AdjustValues(std::int32_t index, std::int32_t value) = 0;
    virtual std::int32_t AdjustValues(std::int32_t index) const = 0;
    virtual void BehindText(bool value) = 0;
    virtual bool BehindText() const = 0;
    virtual std::shared_ptr<ShapeFill> Fill() = 0;
    virtual void FlipH(bool value) = 0;
    virtual bool FlipH() const = 0;
    virtual void FlipV(bool value) = 0;
    virtual bool FlipV() const = 0;
    virtual void InLine(bool value) = 0;
    virtual bool InLine() const = 0;
    virtual std::shared_ptr<ShapeLine> Line() = 0;
    virtual void LockAnchor(bool value) = 0;
    virtual bool LockAnchor() const = 0;
    // The Index of the shape whose text box continues this one's; 0 for none.
    virtual void NextIndex(std::int32_t value) = 0;
    virtual std::int32_t NextIndex() const = 0;
    virtual void ReferenceX(okShapeReferenceX value) = 0;
    virtual okShapeReferenceX ReferenceX() const = 0;
    virtual void ReferenceY(okShapeReferenceY value) = 0;
    virtual okShapeReferenceY ReferenceY() const = 0;
    // Degrees, kept in 1/65536 degree.
    virtual void Rotation(double value) = 0;
    virtual double Rotation() const = 0;
    virtual std::shared_ptr<ShapeShadow> Shadow() = 0;
    virtual std::shared_ptr<ShapeTextFormat> TextFormat() = 0;
    virtual std::shared_ptr<ShapeThreeD> ThreeD() = 0;
    virtual std::shared_ptr<ShapeWordArt> WordArt() = 0;
    virtual void Wrap(okShapeWrap value) = 0;
    virtual okShapeWrap Wrap() const = 0;
    virtual void WrapSides(okShapeWrapSides value) = 0;
    virtual okShapeWrapSides WrapSides() const = 0;

protected:
    ~Shape() override;
};

} // namespace OutputKelo

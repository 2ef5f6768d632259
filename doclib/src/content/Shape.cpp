#include "content/Shape.h"

#include "Document.h"
#include "LibraryErrors.h"
#include "LibraryRoutines.h"
#include "content/ShapeFill.h"
#include "content/ShapeLine.h"
#include "content/ShapeShadow.h"
#include "content/ShapeTextFormat.h"
#include "content/ShapeThreeD.h"
#include "content/ShapeWordArt.h"
#include "content/Table.h"
#include "writers/EmitPicture.h"
#include "writers/EmitShape.h"

namespace OutputKelo {

Shape::~Shape() = default;

namespace Impl {

namespace {

std::size_t AdjustIndex(std::int32_t index) {
    ValidateRange(index, 1, 10, "Shape.AdjustValues.Index");
    return static_cast<std::size_t>(index - 1);
}

} // namespace

void Shape::Attach(okShapeKind kind) {
    mKind = kind;
    mIndex = Doc().NextShapeID();
}

void Shape::CheckTakesText() const {
    // Readers draw a picture frame as its picture, without text.
    if (mKind == okSKPictureFrame)
        RaiseLibraryRuntimeError(Kelo::errInvalidCall);
}

std::shared_ptr<OutputKelo::Paragraph> Shape::AddParagraph() {
    CheckTakesText();
    return ParagraphContainer::AddParagraph();
}

std::shared_ptr<OutputKelo::Table> Shape::AddTable() {
    CheckTakesText();
    return ParagraphContainer::AddTable();
}

void Shape::AdjustValues(std::int32_t index, std::int32_t value) {
    CheckNotEmitted();
    mAdjustValues[AdjustIndex(index)] = value;
}

std::int32_t Shape::AdjustValues(std::int32_t index) const {
    return mAdjustValues[AdjustIndex(index)];
}

void Shape::Rotation(double value) {
    CheckNotEmitted();
    mRotation = RoundToLong(value * 65536);
}

std::shared_ptr<OutputKelo::ShapeFill> Shape::Fill() { return PartOf(mFill); }
std::shared_ptr<OutputKelo::ShapeLine> Shape::Line() { return PartOf(mLine); }
std::shared_ptr<OutputKelo::ShapeShadow> Shape::Shadow() { return PartOf(mShadow); }
std::shared_ptr<OutputKelo::ShapeTextFormat> Shape::TextFormat() { return PartOf(mTextFormat); }
std::shared_ptr<OutputKelo::ShapeThreeD> Shape::ThreeD() { return PartOf(mThreeD); }
std::shared_ptr<OutputKelo::ShapeWordArt> Shape::WordArt() { return PartOf(mWordArt); }

const Impl::ShapeFill &Shape::FillPart() const { return mFill ? *mFill : Doc().DefaultShapeFill(); }
const Impl::ShapeLine &Shape::LinePart() const { return mLine ? *mLine : Doc().DefaultShapeLine(); }
const Impl::ShapeShadow &Shape::ShadowPart() const {
    return mShadow ? *mShadow : Doc().DefaultShapeShadow();
}
const Impl::ShapeTextFormat &Shape::TextFormatPart() const {
    return mTextFormat ? *mTextFormat : Doc().DefaultShapeTextFormat();
}
const Impl::ShapeThreeD &Shape::ThreeDPart() const {
    return mThreeD ? *mThreeD : Doc().DefaultShapeThreeD();
}
const Impl::ShapeWordArt &Shape::WordArtPart() const {
    return mWordArt ? *mWordArt : Doc().DefaultShapeWordArt();
}

// A picture in line is its picture and nothing else: one that was never given
// (or was refused), or that can no longer be written, is not written at all,
// as no reader takes a picture without its data.
void Shape::WriteStart() {
    if (IsInlinePicture()) {
        if (!FillPart().Picture().empty())
            mInlinePicture = PreparePicture(FillPart().Picture());
        if (!mInlinePicture)
            return;
    }
    EmitShape(Doc(), *this);
}

void Shape::WriteEnd() {
    if (IsInlinePicture() && !mInlinePicture)
        return;
    EndShape(Doc(), *this, mInlinePicture.get());
    // The temporary metafile and the open data go once they are written.
    mInlinePicture.reset();
}

} // namespace Impl
} // namespace OutputKelo

#include "content/Paragraph.h"

#include "Document.h"
#include "LibraryErrors.h"
#include "content/Background.h"
#include "content/Bookmark.h"
#include "content/Field.h"
#include "content/FontFormat.h"
#include "content/Footnote.h"
#include "content/Frame.h"
#include "content/ParagraphBorders.h"
#include "content/ParagraphFormat.h"
#include "content/ParagraphStyles.h"
#include "content/Shape.h"
#include "content/TabStops.h"
#include "content/TextItem.h"
#include "writers/EmitParagraph.h"

namespace OutputKelo {

Paragraph::~Paragraph() = default;

namespace Impl {

void Paragraph::Attach() { PartOf(mFormat); }

std::shared_ptr<OutputKelo::Bookmark> Paragraph::CurrentBookmark() const {
    return mCurrentBookmark;
}

std::shared_ptr<OutputKelo::Field> Paragraph::CurrentField() const { return mCurrentField; }

std::shared_ptr<OutputKelo::Footnote> Paragraph::CurrentFootnote() const {
    return mCurrentFootnote;
}

std::shared_ptr<OutputKelo::Shape> Paragraph::CurrentShape() const { return mCurrentShape; }

std::shared_ptr<OutputKelo::TextItem> Paragraph::CurrentTextItem() const {
    return mCurrentTextItem;
}

std::shared_ptr<OutputKelo::Background> Paragraph::Background() { return PartOf(mBackground); }

std::shared_ptr<OutputKelo::ParagraphBorders> Paragraph::Borders() { return PartOf(mBorders); }

std::shared_ptr<OutputKelo::FontFormat> Paragraph::FontFormat() { return PartOf(mFontFormat); }

std::shared_ptr<OutputKelo::ParagraphFormat> Paragraph::Format() const { return mFormat; }

std::shared_ptr<OutputKelo::Frame> Paragraph::Frame() { return PartOf(mFrame); }
void Paragraph::StyleName(const std::string &value) {
    CheckNotEmitted();
    ApplyStyleByName(Doc().ParagraphStyleTable(), value, mStyleName,
                     [this](const ParagraphStyle &style) {
                         PartOf(mFontFormat)->CopyFrom(&style.FontFormatPart());
                         PartOf(mBackground)->CopyFrom(&style.BackgroundPart());
                         PartOf(mBorders)->CopyFrom(&style.BordersPart());
                         mFormat->CopyFrom(&style.FormatPart());
                         // The style's stops take the place of the
                         // paragraph's, so a style applied twice never doubles
                         // them.
                         PartOf(mTabStops)->CopyFrom(&style.TabStopsPart());
                     });
}
std::shared_ptr<OutputKelo::TabStops> Paragraph::TabStops() { return PartOf(mTabStops); }

void Paragraph::WriteStart() { EmitParagraph(Doc(), *this); }

void Paragraph::FinishChildren() {
    FinishCurrent(mCurrentTextItem);
    FinishCurrent(mCurrentBookmark);
    FinishCurrent(mCurrentFootnote);
    FinishCurrent(mCurrentField);
    FinishCurrent(mCurrentShape);
}

std::shared_ptr<OutputKelo::Bookmark> Paragraph::AddBookmark(const std::string &name,
                                                             bool isStart) {
    return AddChild(mCurrentBookmark, name, isStart);
}

std::shared_ptr<OutputKelo::Field> Paragraph::AddField(const std::string &code,
                                                       const std::string &text) {
    // Refused before anything is finished or added.
    ValidateRawRtf(text, ResultName);
    return AddChild(mCurrentField, code, text);
}

std::shared_ptr<OutputKelo::Footnote> Paragraph::AddFootnote(bool isEndnote) {
    return AddChild(mCurrentFootnote, isEndnote);
}

std::shared_ptr<OutputKelo::Shape> Paragraph::AddShape(okShapeKind kind) {
    if (IsFinished())
        RaiseTargetEmitted(KindName(OwnKind()));
    // Shapes do not nest; a note's or a cell's paragraph inside a shape's text
    // is not a shape's paragraph and may hold one.
    if (OwnerKind() == ObjectKind::Shape)
        RaiseLibraryError(okErrShapesCantContainShapes);
    return AddChild(mCurrentShape, kind);
}

std::shared_ptr<OutputKelo::TextItem> Paragraph::AddTextItem(const std::string &text, bool raw) {
    if (raw)
        ValidateRawRtf(text, RawTextName);
    return AddChild(mCurrentTextItem, text, raw);
}

} // namespace Impl
} // namespace OutputKelo

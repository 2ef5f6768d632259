#include "content/ParagraphFormat.h"

#include "Document.h"
#include "LibraryRoutines.h"

namespace OutputKelo {

ParagraphFormat::~ParagraphFormat() = default;

namespace Impl {

void ParagraphFormat::Attach(const std::shared_ptr<Impl::Document> &document,
                             const std::shared_ptr<ContentObject> &owner) {
    BindLinks(document, owner);
    mWidowOrphanControl = document->WidowOrphanControl();
}

// The format reports "Document" for both kinds of owner.
void ParagraphFormat::CheckNotEmitted() const {
    if (mCopying)
        return;
    auto owner = mParent.Object();
    if (!owner)
        return;
    if (owner->Kind() == ObjectKind::Paragraph && owner->IsEmitted())
        RaiseTargetEmitted("Document");
    if (owner->Kind() == ObjectKind::ParagraphStyle && Doc().Emitted())
        RaiseTargetEmitted("Document");
}

void ParagraphFormat::SetFlag(bool &field, bool value) {
    CheckNotEmitted();
    field = value;
}

void ParagraphFormat::SetNumber(double &field, double value) {
    CheckNotEmitted();
    field = value;
}

void ParagraphFormat::SetLength(std::int16_t &field, double value) {
    CheckNotEmitted();
    field = Doc().ToTwips16(value);
}

double ParagraphFormat::IndentFirst() const { return Doc().FromTwips(mIndentFirst); }
double ParagraphFormat::IndentLeft() const { return Doc().FromTwips(mIndentLeft); }
double ParagraphFormat::IndentRight() const { return Doc().FromTwips(mIndentRight); }

void ParagraphFormat::OutlineLevel(std::uint8_t value) {
    CheckNotEmitted();
    ValidateRange(value, 0, 9, "ParagraphFormat.OutlineLevel");
    mOutlineLevel = value;
}

void ParagraphFormat::Align(okParagraphAlign value) {
    CheckNotEmitted();
    ValidateRange(value, 1, okAlignJustify, "ParagraphFormat.Align");
    mAlign = value;
}

void ParagraphFormat::LineSpacingStyle(okLineSpacingStyle value) {
    CheckNotEmitted();
    ValidateRange(value, 1, okSpacingExactly, "ParagraphFormat.LineSpacingStyle");
    mLineSpacingStyle = value;
}

void ParagraphFormat::CopyFrom(const OutputKelo::ParagraphFormat *source) {
    FlagScope copying(mCopying);
    if (!source)
        return;
    SuppressHyphen(source->SuppressHyphen());
    KeepIntact(source->KeepIntact());
    WidowOrphanControl(source->WidowOrphanControl());
    KeepWithNext(source->KeepWithNext());
    NoLineNumbering(source->NoLineNumbering());
    PageBreakBefore(source->PageBreakBefore());
    Align(source->Align());
    IndentFirst(source->IndentFirst());
    IndentLeft(source->IndentLeft());
    IndentRight(source->IndentRight());
    SpaceBefore(source->SpaceBefore());
    SpaceAfter(source->SpaceAfter());
    LineSpacingMultiple(source->LineSpacingMultiple());
    LineSpacingDistance(source->LineSpacingDistance());
    LineSpacingStyle(source->LineSpacingStyle());
    OutlineLevel(source->OutlineLevel());
}

} // namespace Impl
} // namespace OutputKelo

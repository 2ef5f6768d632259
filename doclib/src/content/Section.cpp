#include "content/Section.h"

#include "Document.h"
#include "LibraryRoutines.h"
#include "content/Columns.h"
#include "content/PageBorders.h"
#include "content/Paragraph.h"
#include "writers/EmitSection.h"

namespace OutputKelo {

Section::~Section() = default;

namespace Impl {

void Section::Attach(const std::shared_ptr<Impl::Document> &document) {
    auto self = SharedFrom(this);
    BindLinks(document, document);
    mColumns = std::make_shared<Impl::Columns>();
    mColumns->Attach(document, self);
    mPageBorders = std::make_shared<Impl::PageBorders>();
    mPageBorders->Attach(document, self);
    SetDefaults();
}

void Section::SetDefaults() {
    mPaperBin = 0;
    mPaperBinFirst = 0;
    Break(okSBKPage);
    mLineNumberingInterval = 1;
    mLineNumberingStart = 1;
    mLineNumberingRestart = okLNRSection;
    mPageNumberingStart = 1;
    mPageNumberingFormat = okPNDecimal;
    mVerticalAlign = okVertTop;
    mLineNumberingVisible = false;
    mLineNumberingX = 720;
    mTitlePage = false;
    mHeaderY = 720;
    mFooterY = 720;
    mPageNumberingRestart = okPNRContinuous;
    // The document's values make the round trip through its unit and arrive
    // unchanged; they cannot change any more, its prologue being written.
    const Impl::Document &document = Doc();
    mMarginBottom = document.ToTwips16(document.MarginBottom());
    mMarginLeft = document.ToTwips16(document.MarginLeft());
    mMarginRight = document.ToTwips16(document.MarginRight());
    mMarginTop = document.ToTwips16(document.MarginTop());
    mPageWidth = document.ToTwips16(document.PageWidth());
    mPageHeight = document.ToTwips16(document.PageHeight());
    mGutter = document.ToTwips16(document.Gutter());
    mOrientation = document.Orientation();
}

void Section::CheckNotEmitted() const {
    if (mEmitted)
        RaiseTargetEmitted("Section");
}

void Section::SetLength(std::int16_t &field, double value) {
    CheckNotEmitted();
    field = Doc().ToTwips16(value);
}

double Section::GetLength(std::int16_t twips) const { return Doc().FromTwips(twips); }

OutputKelo::Paragraph *Section::CurrentParagraph() const { return mCurrentParagraph.get(); }

OutputKelo::PageBorders *Section::PageBorders() const { return mPageBorders.get(); }

OutputKelo::Columns *Section::Columns() const { return mColumns.get(); }

void Section::Break(okSectionBreak value) {
    CheckNotEmitted();
    ValidateRange(value, 1, okSBKOdd, "Section.Break");
    mBreak = value;
}

void Section::LineNumberingInterval(std::int16_t value) {
    CheckNotEmitted();
    mLineNumberingInterval = value;
}

void Section::LineNumberingRestart(okLineNumberingRestart value) {
    CheckNotEmitted();
    ValidateRange(value, 1, okLNRContinuous, "Section.LineNumberingRestart");
    mLineNumberingRestart = value;
}

void Section::LineNumberingStart(std::int32_t value) {
    CheckNotEmitted();
    mLineNumberingStart = NarrowToInteger(value);
}

void Section::LineNumberingVisible(bool value) {
    CheckNotEmitted();
    mLineNumberingVisible = value;
}

void Section::Orientation(okOrientation value) {
    CheckNotEmitted();
    ValidateRange(value, 1, okLandscape, "Section.Orientation");
    if (value == mOrientation)
        return;
    mOrientation = value;
    std::swap(mPageWidth, mPageHeight);
}

void Section::PageNumberingFormat(okPageNumberingFormat value) {
    CheckNotEmitted();
    ValidateRange(value, 1, okPNLetterUpper, "Section.PageNumberingFormat");
    mPageNumberingFormat = value;
}

void Section::PageNumberingRestart(okPageNumberingRestart value) {
    CheckNotEmitted();
    ValidateRange(value, 1, okPNRContinuous, "Section.PageNumberingRestart");
    mPageNumberingRestart = value;
}

void Section::PageNumberingStart(std::int32_t value) {
    CheckNotEmitted();
    mPageNumberingStart = value;
}

void Section::PaperBin(std::int16_t value) {
    CheckNotEmitted();
    mPaperBin = value;
}

void Section::PaperBinFirst(std::int16_t value) {
    CheckNotEmitted();
    mPaperBinFirst = value;
}

void Section::TitlePage(bool value) {
    CheckNotEmitted();
    mTitlePage = value;
}

void Section::VerticalAlign(okVerticalAlign value) {
    CheckNotEmitted();
    ValidateRange(value, 1, okVertJustify, "Section.VerticalAlign");
    mVerticalAlign = value;
}

void Section::Emit() {
    if (mEmitted)
        return;
    EmitSection(Doc(), *this);
    mEmitted = true;
}

void Section::FinishChildren() {
    if (mCurrentParagraph)
        mCurrentParagraph->Finish();
}

void Section::Finish() {
    if (mFinished)
        return;
    Emit();
    FinishChildren();
    EndSection(Doc());
    mFinished = true;
}

OutputKelo::Paragraph *Section::AddParagraph() {
    if (mFinished)
        RaiseTargetEmitted("Section");
    Emit();
    FinishChildren();
    auto paragraph = std::make_shared<Impl::Paragraph>();
    paragraph->Attach(mDocument.Required(), SharedFrom(this));
    mChildren.push_back(paragraph);
    mCurrentParagraph = paragraph;
    return paragraph.get();
}

} // namespace Impl
} // namespace OutputKelo

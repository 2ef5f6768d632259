/*
 * Runs a section through its life in the output: it takes the document's page settings, accepts
 * children, and writes its start and end. Attach makes the columns and page borders and then sets
 * the defaults. The Add methods put each new child in the matching current field, which
 * FinishChildren later closes. AddHeader does its own checks in a fixed order, because it writes
 * the section's start before it judges the kind.
 */
#include "content/Section.h"

#include "Document.h"
#include "LibraryErrors.h"
#include "LibraryRoutines.h"
#include "content/Columns.h"
#include "content/Header.h"
#include "content/PageBorders.h"
#include "content/Paragraph.h"
#include "content/Table.h"
#include "writers/EmitSection.h"

namespace OutputKelo {

Section::~Section() = default;

namespace Impl {

void Section::Attach() {
    auto document = mDocument.Required();
    // shared_from_this needs a shared pointer that already owns the section, so this work cannot
    // move into a constructor.
    auto self = shared_from_this();
    mColumns = CreateBound<Impl::Columns>(document, self);
    mPageBorders = CreateBound<Impl::PageBorders>(document, self);
    SetDefaults();
}

void Section::SetDefaults() {
    mPaperBin = 0;
    mPaperBinFirst = 0;
    mBreak = okSBKPage;
    mLineNumberingInterval = 1;
    mLineNumberingStart = 1;
    mLineNumberingRestart = okLNRSection;
    mPageNumberingStart = 1;
    mPageNumberingFormat = okPNDecimal;
    mVerticalAlign = okVertTop;
    mLineNumberingVisible = false;
    // In twips, 1440 to the inch, so 720 is half an inch; the header and footer distances below
    // start the same.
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
    // Stored directly: the setter would swap a width and height that already fit the document's
    // orientation.
    mOrientation = document.Orientation();
}

std::shared_ptr<OutputKelo::Header> Section::CurrentHeader() const { return mCurrentHeader; }

std::shared_ptr<OutputKelo::Paragraph> Section::CurrentParagraph() const {
    return mCurrentParagraph;
}

std::shared_ptr<OutputKelo::Table> Section::CurrentTable() const { return mCurrentTable; }

std::shared_ptr<OutputKelo::PageBorders> Section::PageBorders() const { return mPageBorders; }

std::shared_ptr<OutputKelo::Columns> Section::Columns() const { return mColumns; }

void Section::LineNumberingStart(std::int32_t value) {
    CheckNotEmitted();
    // The argument has 32 bits and the field 16, so 32767 is the highest start that can be kept.
    mLineNumberingStart = NarrowToInteger(value);
}

void Section::Orientation(okOrientation value) {
    CheckNotEmitted();
    ValidateRange(value, 1, okLandscape, "Section.Orientation");
    // Without this return, setting landscape twice would swap the sides back. A change from
    // portrait turns 12240 by 15840 twips into 15840 by 12240, once.
    if (value == mOrientation)
        return;
    mOrientation = value;
    std::swap(mPageWidth, mPageHeight);
}

void Section::WriteStart() { EmitSection(Doc(), *this); }

void Section::WriteEnd() { EndSection(Doc()); }

void Section::FinishChildren() {
    // Each field that an Add method fills needs its line here; a new kind of child would need one
    // too.
    FinishCurrent(mCurrentHeader);
    FinishCurrent(mCurrentParagraph);
    FinishCurrent(mCurrentTable);
}

std::shared_ptr<OutputKelo::Paragraph> Section::AddParagraph() {
    // A listing adds a paragraph a line and keeps none: the written one
    // before, when nothing of it is held, takes up the new one.
    return AddChildMadeBy(mCurrentParagraph, [&] {
        // A paragraph that is not released gets a fresh successor, so the earlier object keeps its
        // contents.
        if (!Impl::Paragraph::Released(mCurrentParagraph))
            return CreateBound<Impl::Paragraph>(mDocument.Required(), shared_from_this());
        // The move empties the current field, and the same object, renewed, goes back as the new
        // child.
        std::shared_ptr<Impl::Paragraph> paragraph = std::move(mCurrentParagraph);
        paragraph->Renew();
        return paragraph;
    });
}

std::shared_ptr<OutputKelo::Table> Section::AddTable() {
    // Must come before AddChild, while the field still points to the earlier table.
    if (mCurrentTable)
        mCurrentTable->RowFollows();
    return AddChild(mCurrentTable);
}
std::shared_ptr<OutputKelo::Header> Section::AddHeader(okHeaderKind kind) {
    // Tested first, so a finished section raises before anything is written.
    if (IsFinished())
        RaiseTargetEmitted(KindName(Kind()));
    CheckOwnerAlive();
    CatchUpBody();
    // The start is written before the kind is checked, so a refused kind
    // leaves the section frozen all the same.
    Emit();
    // Relies on the left and right kinds standing together in the enumeration.
    bool leftOrRight = kind >= okHeaderLeft && kind <= okFooterRight;
    bool plain = kind == okHeader || kind == okFooter;
    // With facing pages the plain kinds are refused, otherwise the left and right ones: okFooter
    // fails in the first case, okHeaderLeft in the second.
    if (Doc().FacingPage() ? plain : leftOrRight)
        RaiseLibraryError(okErrInvalidHeaderKind);
    if (!mTitlePage && (kind == okHeaderFirst || kind == okFooterFirst))
        RaiseLibraryError(okErrInvalidHeaderKind);
    // Has to stay ahead of the array access below, which uses kind - 1 as its index.
    if (kind < okHeader || kind > okFooterFirst)
        RaiseLibraryRuntimeError(Kelo::errSubscript);
    bool &used = mHeaderKinds[static_cast<std::size_t>(kind - 1)];
    if (used)
        RaiseLibraryError(okErrHeaderExists);
    auto header = AddChild(mCurrentHeader, kind);
    // Marked only after AddChild returns, so a failure there leaves the kind free for another try.
    used = true;
    return header;
}

} // namespace Impl
} // namespace OutputKelo

/*
 * Declares a section's settings, its current children and the hooks that write it. Lengths are
 * held as 16-bit twips and converted by the SetLength and GetLength helpers, so clients do not see
 * the stored unit. Settings belong before the first child, because adding one writes the section's
 * start. The Add methods leave the newest child of each kind in a current field, and the accessors
 * return it through its public interface. WriteStart, FinishChildren and WriteEnd are overrides
 * that supply this section's part of the sequence kept by Element.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "OutputKelo/Section.h"
#include "content/Element.h"

namespace OutputKelo::Impl {

// Declarations are enough for the shared pointers below; the source file includes the full
// classes, which it needs to create them and convert the pointers.
class Columns;
class Header;
class PageBorders;
class Paragraph;
class Table;

// One section of the streamed document. Its start is written at its first
// child (or when it finishes empty); from then on its settings are frozen.
class Section final : public Element<OutputKelo::Section> {
public:
    ObjectKind Kind() const override { return ObjectKind::Section; }

    // Creates the section's columns and page borders and copies the
    // document's page settings.
    void Attach();

    // Null until a header has been added; the same holds for the paragraph and the table.
    std::shared_ptr<OutputKelo::Header> CurrentHeader() const override;
    std::shared_ptr<OutputKelo::Paragraph> CurrentParagraph() const override;
    std::shared_ptr<OutputKelo::Table> CurrentTable() const override;
    // Emitted and finished are two stages: an emitted section has frozen settings but still takes
    // children, while a finished one refuses a new header.
    bool Emitted() const override { return IsEmitted(); }
    bool Finished() const override { return IsFinished(); }
    double MarginTop() const override { return GetLength(mMarginTop); }
    // No size rule is passed for margins, unlike for the page's width and height.
    void MarginTop(double value) override { SetLength(mMarginTop, value); }
    double MarginLeft() const override { return GetLength(mMarginLeft); }
    void MarginLeft(double value) override { SetLength(mMarginLeft, value); }
    double MarginRight() const override { return GetLength(mMarginRight); }
    void MarginRight(double value) override { SetLength(mMarginRight, value); }
    double MarginBottom() const override { return GetLength(mMarginBottom); }
    void MarginBottom(double value) override { SetLength(mMarginBottom, value); }
    std::shared_ptr<OutputKelo::PageBorders> PageBorders() const override;
    // okSBKOdd is the bound given to SetEnum; a break kind added after it in the enumeration would
    // need a new bound here. The other enumeration setters work the same way.
    void Break(okSectionBreak value) override { SetEnum(mBreak, value, okSBKOdd, "Section.Break"); }
    okSectionBreak Break() const override { return mBreak; }
    std::shared_ptr<OutputKelo::Columns> Columns() const override;
    void FooterY(double value) override { SetLength(mFooterY, value); }
    double FooterY() const override { return GetLength(mFooterY); }
    void Gutter(double value) override { SetLength(mGutter, value); }
    double Gutter() const override { return GetLength(mGutter); }
    void HeaderY(double value) override { SetLength(mHeaderY, value); }
    double HeaderY() const override { return GetLength(mHeaderY); }
    void LineNumberingInterval(std::int16_t value) override { Set(mLineNumberingInterval, value); }
    std::int16_t LineNumberingInterval() const override { return mLineNumberingInterval; }
    void LineNumberingRestart(okLineNumberingRestart value) override {
        SetEnum(mLineNumberingRestart, value, okLNRContinuous, "Section.LineNumberingRestart");
    }
    okLineNumberingRestart LineNumberingRestart() const override { return mLineNumberingRestart; }
    // Defined in the source file because the 32-bit argument has to be narrowed to the 16-bit
    // field.
    void LineNumberingStart(std::int32_t value) override;
    std::int32_t LineNumberingStart() const override { return mLineNumberingStart; }
    void LineNumberingVisible(bool value) override { Set(mLineNumberingVisible, value); }
    bool LineNumberingVisible() const override { return mLineNumberingVisible; }
    void LineNumberingX(double value) override { SetLength(mLineNumberingX, value); }
    double LineNumberingX() const override { return GetLength(mLineNumberingX); }
    // Also swaps the page's width and height when the value changes, so sizes set before it trade
    // places and sizes set after it stay as given.
    void Orientation(okOrientation value) override;
    okOrientation Orientation() const override { return mOrientation; }
    void PageHeight(double value) override {
        // The rule asks for a size above zero, and the name is there for the error message.
        SetLength(mPageHeight, value, {SizeRule::AboveZero, "Section.PageHeight"});
    }
    double PageHeight() const override { return GetLength(mPageHeight); }
    void PageNumberingFormat(okPageNumberingFormat value) override {
        SetEnum(mPageNumberingFormat, value, okPNLetterUpper, "Section.PageNumberingFormat");
    }
    okPageNumberingFormat PageNumberingFormat() const override { return mPageNumberingFormat; }
    void PageNumberingRestart(okPageNumberingRestart value) override {
        SetEnum(mPageNumberingRestart, value, okPNRContinuous, "Section.PageNumberingRestart");
    }
    okPageNumberingRestart PageNumberingRestart() const override { return mPageNumberingRestart; }
    // The field has 32 bits like the argument, so nothing is narrowed, unlike the line numbering
    // start.
    void PageNumberingStart(std::int32_t value) override { Set(mPageNumberingStart, value); }
    std::int32_t PageNumberingStart() const override { return mPageNumberingStart; }
    void PageWidth(double value) override {
        SetLength(mPageWidth, value, {SizeRule::AboveZero, "Section.PageWidth"});
    }
    double PageWidth() const override { return GetLength(mPageWidth); }
    void PaperBin(std::int16_t value) override { Set(mPaperBin, value); }
    std::int16_t PaperBin() const override { return mPaperBin; }
    void PaperBinFirst(std::int16_t value) override { Set(mPaperBinFirst, value); }
    std::int16_t PaperBinFirst() const override { return mPaperBinFirst; }
    // May return the same object as the call before, renewed, when the earlier paragraph was
    // released.
    std::shared_ptr<OutputKelo::Paragraph> AddParagraph() override;
    std::shared_ptr<OutputKelo::Table> AddTable() override;
    std::shared_ptr<OutputKelo::Header> AddHeader(okHeaderKind kind) override;
    // Set this before asking for a first-page header or footer: AddHeader writes the section's
    // start first and then refuses those kinds if this is false.
    void TitlePage(bool value) override { Set(mTitlePage, value); }
    bool TitlePage() const override { return mTitlePage; }
    void VerticalAlign(okVerticalAlign value) override {
        SetEnum(mVerticalAlign, value, okVertJustify, "Section.VerticalAlign");
    }
    okVerticalAlign VerticalAlign() const override { return mVerticalAlign; }

    // This and the next accessor give the concrete parts by reference and dereference the pointers
    // unchecked, so they may be used only after Attach.
    Impl::Columns &ColumnLayout() const { return *mColumns; }
    Impl::PageBorders &Borders() const { return *mPageBorders; }

private:
    // Called last by Attach. It assigns the fields directly, without the setters and their checks.
    void SetDefaults();
    void WriteStart() override;
    void WriteEnd() override;
    void FinishChildren() override;

    // SetDefaults assigns the plain settings again after these initialisers, so a starting value
    // changed only here would not last past Attach.
    std::int16_t mPaperBin = 0;
    std::int16_t mPaperBinFirst = 0;
    okSectionBreak mBreak = okSBKPage;
    std::int16_t mLineNumberingInterval = 1;
    bool mLineNumberingVisible = false;
    std::int16_t mLineNumberingX = 720;
    // Narrower than the public type; the getter widens it back to 32 bits.
    std::int16_t mLineNumberingStart = 1;
    okLineNumberingRestart mLineNumberingRestart = okLNRSection;
    // The zeros of the page sizes, gutter and margins are placeholders until SetDefaults copies
    // the document's values.
    std::int16_t mPageWidth = 0;
    std::int16_t mPageHeight = 0;
    std::int16_t mGutter = 0;
    // Tied to the two page sizes: change it through the setter, or the sides no longer match it.
    okOrientation mOrientation = okPortrait;
    bool mTitlePage = false;
    std::int16_t mHeaderY = 720;
    std::int16_t mFooterY = 720;
    std::int32_t mPageNumberingStart = 1;
    okPageNumberingRestart mPageNumberingRestart = okPNRContinuous;
    okPageNumberingFormat mPageNumberingFormat = okPNDecimal;
    okVerticalAlign mVerticalAlign = okVertTop;
    std::int16_t mMarginTop = 0;
    std::int16_t mMarginLeft = 0;
    std::int16_t mMarginRight = 0;
    std::int16_t mMarginBottom = 0;
    // Made once in Attach and not replaced afterwards by the section.
    std::shared_ptr<Impl::Columns> mColumns;
    std::shared_ptr<Impl::PageBorders> mPageBorders;
    // The three current fields hold concrete types, so the section can call members such as
    // RowFollows and Renew that it needs when the next child comes.
    std::shared_ptr<Impl::Header> mCurrentHeader;
    std::shared_ptr<Impl::Paragraph> mCurrentParagraph;
    std::shared_ptr<Impl::Table> mCurrentTable;
    // The kinds of header the section has, by okHeaderKind - 1.
    std::array<bool, 8> mHeaderKinds{};
};

} // namespace OutputKelo::Impl

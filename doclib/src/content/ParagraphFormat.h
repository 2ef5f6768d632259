#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OutputKelo/ParagraphFormat.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// The paragraph-level formatting of a paragraph or a paragraph style.
class ParagraphFormat final : public FormatPart<OutputKelo::ParagraphFormat> {
public:
    ObjectKind Kind() const override { return ObjectKind::ParagraphFormat; }

    // Widow and orphan control starts as the document's.
    void Attach();
    void CopyFrom(const OutputKelo::ParagraphFormat *source);

    std::uint8_t OutlineLevel() const override { return mOutlineLevel; }
    void OutlineLevel(std::uint8_t value) override;
    void Align(okParagraphAlign value) override {
        SetEnum(mAlign, value, okAlignJustify, "ParagraphFormat.Align");
    }
    okParagraphAlign Align() const override { return mAlign; }
    void ListLevel(std::uint8_t value) override;
    std::uint8_t ListLevel() const override { return mListLevel; }
    void ListName(const std::string &value) override;
    std::string ListName() const override { return mListName; }
    void ListFormatName(const std::string &value) override;
    std::string ListFormatName() const override { return mListFormatName; }
    void SuppressHyphen(bool value) override { Set(mSuppressHyphen, value); }
    bool SuppressHyphen() const override { return mSuppressHyphen; }
    void IndentFirst(double value) override { SetLength(mIndentFirst, value); }
    double IndentFirst() const override { return GetLength(mIndentFirst); }
    void IndentLeft(double value) override { SetLength(mIndentLeft, value); }
    double IndentLeft() const override { return GetLength(mIndentLeft); }
    void IndentRight(double value) override { SetLength(mIndentRight, value); }
    double IndentRight() const override { return GetLength(mIndentRight); }
    void KeepIntact(bool value) override { Set(mKeepIntact, value); }
    bool KeepIntact() const override { return mKeepIntact; }
    void KeepWithNext(bool value) override { Set(mKeepWithNext, value); }
    bool KeepWithNext() const override { return mKeepWithNext; }
    void LineSpacingDistance(double value) override { SetPoints(mLineSpacingDistance, value); }
    double LineSpacingDistance() const override { return mLineSpacingDistance; }
    void LineSpacingMultiple(double value) override { SetPoints(mLineSpacingMultiple, value, 240); }
    double LineSpacingMultiple() const override { return mLineSpacingMultiple; }
    void LineSpacingStyle(okLineSpacingStyle value) override {
        SetEnum(mLineSpacingStyle, value, okSpacingExactly, "ParagraphFormat.LineSpacingStyle");
    }
    okLineSpacingStyle LineSpacingStyle() const override { return mLineSpacingStyle; }
    void NoLineNumbering(bool value) override { Set(mNoLineNumbering, value); }
    bool NoLineNumbering() const override { return mNoLineNumbering; }
    void PageBreakBefore(bool value) override { Set(mPageBreakBefore, value); }
    bool PageBreakBefore() const override { return mPageBreakBefore; }
    void SpaceAfter(double value) override { SetPoints(mSpaceAfter, value); }
    double SpaceAfter() const override { return mSpaceAfter; }
    void SpaceBefore(double value) override { SetPoints(mSpaceBefore, value); }
    double SpaceBefore() const override { return mSpaceBefore; }
    void WidowOrphanControl(bool value) override { Set(mWidowOrphanControl, value); }
    bool WidowOrphanControl() const override { return mWidowOrphanControl; }

private:
    void CheckNotEmitted() const override;
    // Empty, or the name of a list of the document as the list spells it.
    std::string ListNamed(const std::string &value) const;

    bool mSuppressHyphen = false;
    bool mKeepIntact = false;
    bool mWidowOrphanControl = true;
    bool mKeepWithNext = false;
    bool mNoLineNumbering = false;
    bool mPageBreakBefore = false;
    okParagraphAlign mAlign = okAlignLeft;
    std::int16_t mIndentFirst = 0;
    std::int16_t mIndentLeft = 0;
    std::int16_t mIndentRight = 0;
    double mSpaceBefore = 0;
    double mSpaceAfter = 0;
    double mLineSpacingMultiple = 1.0;
    double mLineSpacingDistance = 0;
    okLineSpacingStyle mLineSpacingStyle = okSpacingMultiple;
    std::uint8_t mOutlineLevel = 0;
    std::string mListName;
    std::string mListFormatName;
    std::uint8_t mListLevel = 1;
};

} // namespace OutputKelo::Impl

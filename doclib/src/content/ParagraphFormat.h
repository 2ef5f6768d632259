/*
 * Keeps the formatting values of one paragraph or paragraph style and offers them through the
 * public interface. All of them sit in a single Values struct, which lets a copy or a reset be one
 * assignment. Setters pass through shared helpers such as Set, SetEnum, SetLength and SetPoints,
 * or through checks in the source file. Indents are stored as 16-bit twips and converted on the
 * way in and out, while spacing is stored as doubles and read back as stored. Attach has to follow
 * any reset, because one starting value comes from the document.
 */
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
    // Starts again as a format made anew (a paragraph that takes up the next
    // one keeps its format for it).
    void Renew() {
        // The order matters: Values() sets widow control to true, and Attach then puts the
        // document's value over it. With control off in the document, the field goes to true and
        // then to false; the other way round it would stay true.
        mValues = Values();
        Attach();
    }
    // Takes any implementation of the public interface; the overload below takes only this class
    // and so needs no cast.
    void CopyFrom(const OutputKelo::ParagraphFormat *source);
    // A format of this document: its values are taken at once.
    void CopyFrom(const ParagraphFormat &source) { mValues = source.mValues; }

    std::uint8_t OutlineLevel() const override { return mValues.OutlineLevel; }
    void OutlineLevel(std::uint8_t value) override;
    void Align(okParagraphAlign value) override {
        // okAlignJustify is the bound given to SetEnum, so an alignment added after it in the
        // enumeration needs a new bound here.
        SetEnum(mValues.Align, value, okAlignJustify, "ParagraphFormat.Align");
    }
    okParagraphAlign Align() const override { return mValues.Align; }
    void ListLevel(std::uint8_t value) override;
    std::uint8_t ListLevel() const override { return mValues.ListLevel; }
    void ListName(const std::string &value) override;
    std::string ListName() const override { return mValues.ListName; }
    void ListFormatName(const std::string &value) override;
    std::string ListFormatName() const override { return mValues.ListFormatName; }
    void SuppressHyphen(bool value) override { Set(mValues.SuppressHyphen, value); }
    bool SuppressHyphen() const override { return mValues.SuppressHyphen; }
    // The length ends in a 16-bit twip field, so fractions of a twip are not kept. The field's top
    // value, 32767, is about 22.75 inches at 1440 twips to the inch.
    void IndentFirst(double value) override { SetLength(mValues.IndentFirst, value); }
    double IndentFirst() const override { return GetLength(mValues.IndentFirst); }
    void IndentLeft(double value) override { SetLength(mValues.IndentLeft, value); }
    double IndentLeft() const override { return GetLength(mValues.IndentLeft); }
    void IndentRight(double value) override { SetLength(mValues.IndentRight, value); }
    double IndentRight() const override { return GetLength(mValues.IndentRight); }
    void KeepIntact(bool value) override { Set(mValues.KeepIntact, value); }
    bool KeepIntact() const override { return mValues.KeepIntact; }
    void KeepWithNext(bool value) override { Set(mValues.KeepWithNext, value); }
    bool KeepWithNext() const override { return mValues.KeepWithNext; }
    void LineSpacingDistance(double value) override {
        SetPoints(mValues.LineSpacingDistance, value);
    }
    // Read without GetLength, unlike the indents, because the field is a double and not a twip
    // count.
    double LineSpacingDistance() const override { return mValues.LineSpacingDistance; }
    void LineSpacingMultiple(double value) override {
        SetPoints(mValues.LineSpacingMultiple, value, 240);
    }
    double LineSpacingMultiple() const override { return mValues.LineSpacingMultiple; }
    void LineSpacingStyle(okLineSpacingStyle value) override {
        SetEnum(mValues.LineSpacingStyle, value, okSpacingExactly,
                "ParagraphFormat.LineSpacingStyle");
    }
    // The style, the multiple and the distance are three separate fields; setting one leaves the
    // other two as they were.
    okLineSpacingStyle LineSpacingStyle() const override { return mValues.LineSpacingStyle; }
    void NoLineNumbering(bool value) override { Set(mValues.NoLineNumbering, value); }
    bool NoLineNumbering() const override { return mValues.NoLineNumbering; }
    void PageBreakBefore(bool value) override { Set(mValues.PageBreakBefore, value); }
    bool PageBreakBefore() const override { return mValues.PageBreakBefore; }
    void SpaceAfter(double value) override { SetPoints(mValues.SpaceAfter, value); }
    double SpaceAfter() const override { return mValues.SpaceAfter; }
    void SpaceBefore(double value) override { SetPoints(mValues.SpaceBefore, value); }
    double SpaceBefore() const override { return mValues.SpaceBefore; }
    void WidowOrphanControl(bool value) override { Set(mValues.WidowOrphanControl, value); }
    bool WidowOrphanControl() const override { return mValues.WidowOrphanControl; }
    // The indents as they are kept, in twips.
    std::int16_t IndentFirstTwips() const { return mValues.IndentFirst; }
    std::int16_t IndentLeftTwips() const { return mValues.IndentLeft; }
    std::int16_t IndentRightTwips() const { return mValues.IndentRight; }

private:
    // The level and list name setters call this before anything else, so a refused owner is
    // reported ahead of a bad value.
    void CheckNotEmitted() const override;
    // Empty, or the name of a list of the document as the list spells it.
    std::string ListNamed(const std::string &value) const;

    // Every value, together, so that a copy from another format of the
    // library takes them at once.
    struct Values {
        // These initialisers are what Renew goes back to, so changing one changes both new and
        // renewed formats.
        bool SuppressHyphen = false;
        bool KeepIntact = false;
        // Stands only until Attach replaces it with the document's setting.
        bool WidowOrphanControl = true;
        bool KeepWithNext = false;
        bool NoLineNumbering = false;
        bool PageBreakBefore = false;
        okParagraphAlign Align = okAlignLeft;
        std::int16_t IndentFirst = 0;
        std::int16_t IndentLeft = 0;
        std::int16_t IndentRight = 0;
        double SpaceBefore = 0;
        double SpaceAfter = 0;
        // Together with okSpacingMultiple below, this makes a new format start at a multiple of
        // one.
        double LineSpacingMultiple = 1.0;
        double LineSpacingDistance = 0;
        okLineSpacingStyle LineSpacingStyle = okSpacingMultiple;
        std::uint8_t OutlineLevel = 0;
        // Empty means that no list is named; ListNamed returns the same for an empty argument.
        std::string ListName;
        std::string ListFormatName;
        // Starts at 1, the lowest level its setter accepts; a zero here could not be copied
        // through the setters.
        std::uint8_t ListLevel = 1;
    };
    // Keep new settings inside this struct: a field outside it would be missed by Renew and by
    // both copies.
    Values mValues;
};

} // namespace OutputKelo::Impl

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/ChangeListener.h"

namespace Kelo {
class INI;
}

namespace OutputKelo {
class Document;
}

namespace Sorvane {

class PrintOptions;
struct ListingStyle;

// Underline kinds of a style.
enum PrintUnderlineKind : std::int32_t {
    puNone = 0,
    puSingle = 1,
    puWordsOnly = 2,
    puDouble = 3,
    puDotted = 4,
    puThick = 5,
    puDash = 6,
    puDotDash = 7,
    puDotDotDash = 8,
    puWave = 9,
};

// Colours are 24-bit values, red in the low byte, blue in the high one.
inline constexpr std::int32_t pcBlack = 0x000000;
inline constexpr std::int32_t pcWhite = 0xFFFFFF;

// The character formatting of one style of the code listing. Writers
// normalise instead of rejecting: a colour outside the sixteen of the table
// becomes black (text) or white (background), and switching one effect on
// switches off the effects it cannot be combined with. Every write that alters
// a stored value reports a change to the project's listener.
//
// A new object holds empty or zero values until Reset.
class FontOptions {
public:
    // Reports every change to onChanged from now on (none for a working copy).
    void Init(std::function<void()> onChanged);
    // Black on white, no underline, no effects, Courier New 10.
    void Reset();
    // Takes every value of source as it is, then marks the project changed.
    void CopyFrom(const FontOptions &source);

    // Adds this style's font to the document's font table; a font already
    // there is passed over; any other refusal is raised.
    void AddToDocument(OutputKelo::Document &document) const;
    // Creates the listing's style from this style's settings: a paragraph
    // style (with the page-layout settings of the print options for code
    // lines and headings) or a character style, as the style's row says.
    void AddToStyleSheet(OutputKelo::Document &document, const ListingStyle &style,
                         const PrintOptions &options) const;

    // Section styleName + " Font" of a project document.
    void Save(const std::string &styleName, Kelo::INI &ini) const;
    // Reads that section with the current values as defaults. A hand-edited
    // document may hold anything, so what is read is normalised as the writers
    // would: colours into the table, clashing effects resolved, a size that is
    // not a positive number left as it was. Marks nothing changed.
    void ReadFromFile(const std::string &styleName, const Kelo::INI &ini);

    // The value itself when it is one of the sixteen table colours, else
    // defaultValue.
    static std::int32_t IsTableColor(std::int32_t value, std::int32_t defaultValue);

    bool AllCaps() const { return mAllCaps; }
    void AllCaps(bool value) { StoreEffect(&FontOptions::mAllCaps, value); }
    std::int32_t BackColor() const { return mBackColor; }
    void BackColor(std::int32_t value);
    bool Bold() const { return mBold; }
    void Bold(bool value);
    std::int32_t Color() const { return mColor; }
    void Color(std::int32_t value);
    bool Emboss() const { return mEmboss; }
    void Emboss(bool value) { StoreEffect(&FontOptions::mEmboss, value); }
    bool Engrave() const { return mEngrave; }
    void Engrave(bool value) { StoreEffect(&FontOptions::mEngrave, value); }
    bool Italic() const { return mItalic; }
    void Italic(bool value);
    const std::string &Name() const { return mName; }
    void Name(const std::string &value);
    bool Outline() const { return mOutline; }
    void Outline(bool value) { StoreEffect(&FontOptions::mOutline, value); }
    bool Shadow() const { return mShadow; }
    void Shadow(bool value) { StoreEffect(&FontOptions::mShadow, value); }
    double Size() const { return mSize; }
    void Size(double value);
    bool Smallcaps() const { return mSmallcaps; }
    void Smallcaps(bool value) { StoreEffect(&FontOptions::mSmallcaps, value); }
    bool Strikethrough() const { return mStrikethrough; }
    void Strikethrough(bool value);
    std::int32_t Underline() const { return mUnderline; }
    void Underline(std::int32_t value);

private:
    template <class T> bool Store(T &field, const T &value) {
        if (field == value)
            return false;
        field = value;
        return true;
    }
    // The exclusion rules of the effects, applied when one is switched on.
    void ClearExcludedBy(bool FontOptions::*effect);
    void StoreEffect(bool FontOptions::*effect, bool value);
    void NotifyChanged() const { mChanges.Changed(); }

    ChangeListener mChanges;
    std::string mName;
    bool mBold = false;
    bool mItalic = false;
    std::int32_t mUnderline = 0;
    std::int32_t mColor = 0;
    std::int32_t mBackColor = 0;
    bool mStrikethrough = false;
    bool mShadow = false;
    bool mOutline = false;
    bool mEmboss = false;
    bool mEngrave = false;
    bool mSmallcaps = false;
    bool mAllCaps = false;
    double mSize = 0;

    friend struct FontOptionsKeys;
};

class PrintOptions;

// The fonts and the seven styles of the listing, in the order the document
// takes them, then the line numbers' style, all before the first section.
void AddListingStyleSheet(OutputKelo::Document &document, PrintOptions &options);

} // namespace Sorvane

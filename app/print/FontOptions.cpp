/*
 * Keeps one style's font settings consistent and tells a listener when they change. Setters
 * normalise a value where a rule exists, let Store compare it with the old one, and notify only on
 * a difference. Loading goes through a key table straight into the members instead, so it notifies
 * nobody. Both routes share IsTableColor and ClearExcludedBy, which is how settings read from a
 * document end up under the same colour and effect rules as settings made through the setters.
 */
#include "print/FontOptions.h"

#include <cmath>
#include <type_traits>

#include "INI.h"
#include "OptionTable.h"

namespace Sorvane {

namespace {

constexpr std::int32_t ColorTable[] = {
    0x000000, 0x000080, 0x0000FF, 0x008000, 0x008484, 0x00FF00, 0x00FFFF, 0x800000,
    0x800080, 0x808000, 0x808080, 0xC0C0C0, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

} // namespace

// The keys of a style's section, in file order, for both directions. What is
// read goes straight into the members (reading marks nothing changed) and is
// normalised as the writers would.
struct FontOptionsKeys {
    using F = FontOptions;
    using Table = Kelo::OptionTable<F, std::string, bool, std::int32_t, double>;

    // Order matters when a document switches on effects that clash: visited in this order, the
    // later one wins. With Shadow and Emboss both true, Shadow is stored first, then Emboss clears
    // it.
    static constexpr Table::Key Keys[] = {
        {"Name", &F::mName},
        {"Bold", &F::mBold},
        {"Italic", &F::mItalic},
        {"Underline", &F::mUnderline},
        {"Color", &F::mColor},
        {"Back Color", &F::mBackColor},
        {"Strikethrough", &F::mStrikethrough},
        {"Shadow", &F::mShadow},
        {"Outline", &F::mOutline},
        {"Emboss", &F::mEmboss},
        {"Engrave", &F::mEngrave},
        {"Small Caps", &F::mSmallcaps},
        {"All Caps", &F::mAllCaps},
        {"Size", &F::mSize},
    };

    static void Save(const FontOptions &style, const std::string &section, Kelo::INI &ini) {
        Table::Save(style, ini, section, Keys);
    }

    static void Read(FontOptions &style, const std::string &section, const Kelo::INI &ini) {
        Table::Load(style, ini, section, Keys,
                    [](FontOptions &owner, const auto &field, auto value) {
                        using T = decltype(value);
                        // A size of zero, below zero or beyond any number would break the
                        // listing's fonts; keep the old one.
                        if constexpr (std::is_same_v<T, double>)
                            if (!std::isfinite(value) || value <= 0)
                                return;
                        // Only a true value clears its rivals; a false one is stored and leaves
                        // the other effects alone.
                        field.Store(owner, value);
                        if constexpr (std::is_same_v<T, bool>)
                            if (value)
                                owner.ClearExcludedBy(field.Member);
                    });
        // Colours wait until the load is done because the callback picks its rules by type, and
        // the underline kind is an int32 too. The two also need different fallbacks: 0x123456
        // becomes black as text but white as background.
        style.mColor = FontOptions::IsTableColor(style.mColor, pcBlack);
        style.mBackColor = FontOptions::IsTableColor(style.mBackColor, pcWhite);
    }
};

void FontOptions::Init(std::function<void()> onChanged) { mChanges.Listen(std::move(onChanged)); }

// The fallback is returned unchecked, so callers must pass a table colour, as pcBlack and pcWhite
// are.
std::int32_t FontOptions::IsTableColor(std::int32_t value, std::int32_t defaultValue) {
    for (std::int32_t color : ColorTable)
        if (color == value)
            return value;
    return defaultValue;
}

// Writes the members directly and notifies nobody, leaving the report to the caller. Shadow and
// Outline may stand together, but each excludes Emboss and Engrave. Other flags, such as bold,
// match no branch and clear nothing.
void FontOptions::ClearExcludedBy(bool FontOptions::*effect) {
    if (effect == &FontOptions::mAllCaps) {
        mSmallcaps = false;
    } else if (effect == &FontOptions::mSmallcaps) {
        mAllCaps = false;
    } else if (effect == &FontOptions::mShadow || effect == &FontOptions::mOutline) {
        mEmboss = false;
        mEngrave = false;
    } else if (effect == &FontOptions::mEmboss) {
        mShadow = false;
        mOutline = false;
        mEngrave = false;
    } else if (effect == &FontOptions::mEngrave) {
        mShadow = false;
        mOutline = false;
        mEmboss = false;
    }
}

// Uses the setters, so each value that really differs is reported by itself. On a new object these
// are the background, the name and the size: three notifications.
void FontOptions::Reset() {
    AllCaps(false);
    BackColor(pcWhite);
    Bold(false);
    Color(pcBlack);
    Emboss(false);
    Engrave(false);
    Italic(false);
    Name("Courier New");
    Outline(false);
    Shadow(false);
    Size(10);
    Smallcaps(false);
    Strikethrough(false);
    Underline(puNone);
}

// The listener is not copied, so the target goes on reporting to its own. Notifies once, even when
// both objects were already equal.
void FontOptions::CopyFrom(const FontOptions &source) {
    mName = source.Name();
    mBold = source.Bold();
    mItalic = source.Italic();
    mUnderline = source.Underline();
    mColor = source.Color();
    mBackColor = source.BackColor();
    mStrikethrough = source.Strikethrough();
    mShadow = source.Shadow();
    mOutline = source.Outline();
    mEmboss = source.Emboss();
    mEngrave = source.Engrave();
    mSmallcaps = source.Smallcaps();
    mAllCaps = source.AllCaps();
    mSize = source.Size();
    NotifyChanged();
}

void FontOptions::Save(const std::string &styleName, Kelo::INI &ini) const {
    FontOptionsKeys::Save(*this, styleName + " Font", ini);
}

void FontOptions::ReadFromFile(const std::string &styleName, const Kelo::INI &ini) {
    FontOptionsKeys::Read(*this, styleName + " Font", ini);
}

// An effect that already has the value returns early, without touching its rivals. Otherwise one
// notification covers the effect and whatever it cleared.
void FontOptions::StoreEffect(bool FontOptions::*effect, bool value) {
    if (!Store(this->*effect, value))
        return;
    // Switching an effect on switches off those it cannot be combined with.
    if (value)
        ClearExcludedBy(effect);
    NotifyChanged();
}

// The comparison comes after normalising: an unknown colour on a background that is already white
// changes nothing and is not reported.
void FontOptions::BackColor(std::int32_t value) {
    if (Store(mBackColor, IsTableColor(value, pcWhite)))
        NotifyChanged();
}

void FontOptions::Bold(bool value) {
    if (Store(mBold, value))
        NotifyChanged();
}

void FontOptions::Color(std::int32_t value) {
    if (Store(mColor, IsTableColor(value, pcBlack)))
        NotifyChanged();
}

void FontOptions::Italic(bool value) {
    if (Store(mItalic, value))
        NotifyChanged();
}

void FontOptions::Name(const std::string &value) {
    if (Store(mName, value))
        NotifyChanged();
}

void FontOptions::Size(double value) {
    if (Store(mSize, value))
        NotifyChanged();
}

void FontOptions::Strikethrough(bool value) {
    if (Store(mStrikethrough, value))
        NotifyChanged();
}

void FontOptions::Underline(std::int32_t value) {
    if (Store(mUnderline, value))
        NotifyChanged();
}

} // namespace Sorvane

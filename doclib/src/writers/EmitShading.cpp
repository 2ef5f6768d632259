#include "writers/EmitShading.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "Document.h"
#include "LibraryRoutines.h"
#include "content/Background.h"

namespace OutputKelo::Impl {

namespace {

// The pattern words of the textures 2 to 14, without their character prefix;
// the solid texture has none.
constexpr std::array<std::string_view, 13> PatternWords = {
    "bgcross",  "bgdkcross", "bgdkdcross", "bgdkfdiag", "bgdkbdiag", "bgdkhoriz", "bgdkvert",
    "bgdcross", "bgfdiag",   "bgbdiag",    "bghoriz",   "",          "bgvert"};

// What tells the paragraph's words from the run's and the cell's.
struct ShadingWords {
    // Put before the pattern and pattern-colour words: "" or "ch".
    std::string_view Prefix;
    std::string_view Shading;
    // A run or a cell shades with both its colours: the pattern colour over
    // the back colour. Without the back colour a reader blends towards black.
    bool ShadingHasBackColor;
    // Whether a solid background is written as its fill colour alone: a cell
    // reader blends the percentage towards black and ignores the foreground
    // pattern colour, so the percentage would show a black cell.
    bool SolidAsFill;
};

// The colour a percentage of the pattern colour over the back colour shows
// from afar: each channel mixed by the percentage (0 to 100).
OleColor BlendedColor(const Background &background) {
    double share = std::clamp(background.Shading(), 0.0, 100.0) / 100;
    OleColor blended = 0;
    for (unsigned shift : {0u, 8u, 16u}) {
        double back = (background.BackColor() >> shift) & 0xFF;
        double pattern = (background.Color() >> shift) & 0xFF;
        auto channel = static_cast<OleColor>(RoundToLong(back + (pattern - back) * share));
        blended |= channel << shift;
    }
    return blended;
}

void EmitShading(Document &document, const Background &background, const ShadingWords &words) {
    RtfWriter &w = document.Writer();
    auto word = [&words](std::string_view base) { return std::string(words.Prefix) += base; };
    okTexture texture = background.Texture();
    if (texture == okTextureNone)
        return;
    if (texture == okTextureShaded) {
        w.EmitControlWord(words.Shading, RoundDown(background.Shading() * 100));
        w.EmitControlWord(word("cfpat"), document.ColorIndex(background.Color()));
        if (words.ShadingHasBackColor)
            w.EmitControlWord(word("cbpat"), document.ColorIndex(background.BackColor()));
        // A reader that draws no patterns (LibreOffice) shows the back colour
        // alone, or darkens it; the mixed colour follows as solid shading,
        // which such a reader takes as it stands.
        std::int32_t blended = document.ColorIndex(BlendedColor(background));
        if (words.SolidAsFill) {
            w.EmitControlWord(words.Shading, 0);
        } else {
            w.EmitControlWord(words.Shading, 10000);
            w.EmitControlWord(word("cfpat"), blended);
        }
        w.EmitControlWord(word("cbpat"), blended);
        return;
    }
    if (texture == okTextureSolid && words.SolidAsFill) {
        w.EmitControlWord(word("cbpat"), document.ColorIndex(background.Color()));
        return;
    }
    if (texture == okTextureSolid) {
        // A paragraph is filled with its colour, a run with its back colour.
        // Readers differ in which pattern colour fills a solid background, so
        // both carry the chosen colour.
        std::int32_t color = document.ColorIndex(words.ShadingHasBackColor ? background.BackColor()
                                                                           : background.Color());
        w.EmitControlWord(words.Shading, 10000);
        w.EmitControlWord(word("cfpat"), color);
        w.EmitControlWord(word("cbpat"), color);
        return;
    }
    if (texture < okTextureCross || texture > okTextureVertical)
        return;
    w.EmitControlWord(word(PatternWords[static_cast<std::size_t>(texture - okTextureCross)]));
    w.EmitControlWord(word("cbpat"), document.ColorIndex(background.BackColor()));
    w.EmitControlWord(word("cfpat"), document.ColorIndex(background.Color()));
}

} // namespace

void EmitParagraphShading(Document &document, const Background &background) {
    EmitShading(document, background, {"", "shading", false, false});
}

void EmitCharShading(Document &document, const Background &background) {
    EmitShading(document, background, {"ch", "chshdng", true, false});
}

void EmitCellShading(Document &document, const Background &background) {
    EmitShading(document, background, {"cl", "clshdng", true, true});
}

} // namespace OutputKelo::Impl

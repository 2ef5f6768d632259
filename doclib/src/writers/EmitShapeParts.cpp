/*
 * Turns the parts of a shape (fill, line, shadow, extrusion and text effect) into RTF shape
 * properties. Each part's function first decides whether the part applies at all, then converts
 * its values to the file's units and passes them to EmitShapeProperty, which writes the groups.
 * Lengths go through twips to English metric units, percentages become fractions of 65536, and
 * angles become 16.16 fixed point. Some values are written only when they differ from a default,
 * so leaving a property out also carries meaning. The functions keep no state, but they write
 * straight into the open property group, so they must be called while EmitShape has it open.
 */
#include "writers/EmitShapeParts.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Conversions.h"
#include "Document.h"
#include "LibraryErrors.h"
#include "LibraryRoutines.h"
#include "content/ShapeFill.h"
#include "content/ShapeLine.h"
#include "content/ShapeShadow.h"
#include "content/ShapeThreeD.h"
#include "content/ShapeWordArt.h"
#include "writers/EmitShape.h"

namespace OutputKelo::Impl {

namespace {

// Takes a length in the document's own unit. The range check is the one in TwipsToEmu, so a length
// that is too large raises an error instead of wrapping.
std::int32_t Emu(Document &document, double length) { return TwipsToEmu(document.ToTwips(length)); }

void Property(Document &document, std::string_view name, std::int64_t value) {
    EmitShapeProperty(document, name, value);
}

// Passes false on as well as true, for properties that must be stated either way. Properties that
// may be left to the reader's default are instead guarded by an if at the call.
void Flag(Document &document, std::string_view name, bool value) {
    Property(document, name, RtfWriter::RtfFlag(value));
}

} // namespace

// For example 50 gives 32768 and 100 gives 65536, while 33 gives 21626.88 and is written as 21626.
std::int32_t ShapeFraction(double percent) { return RoundDown(percent / 100 * 65536); }

// For example 30 leaves 70, written as 45875, and 100 gives 0. The absolute value keeps the result
// from going negative: 130 gives the same as 70.
std::int32_t ShapeFractionFromFarSide(double percent) {
    return ShapeFraction(std::fabs(percent - 100));
}

// For example 22.5 becomes 1474560. Only values below 32768 fit in 32 bits after the scaling.
std::int32_t ShapeFixed(double value) { return RoundDown(value * 65536); }

// The width is rounded to a whole twip, a twentieth of a point, before the conversion, so widths
// move in steps of 635 units: 0.75 points is 15 twips and gives 9525.
std::int32_t LineWidthEmu(double points) { return TwipsToEmu(RoundToLong(points * 20)); }

// For example 45 degrees give 2949120. The operand is widened before the multiplication, so the
// product is formed in 64 bits.
std::int64_t ExtrudeAngleFixed(std::int32_t degrees) {
    if (degrees > 32767)
        RaiseLibraryRuntimeError(Kelo::errOverflow);
    return static_cast<std::int64_t>(degrees) * 65536;
}

// For example "255,0,65280,100" becomes "8;2;(255,0);(65280,65536)": colours stay as they are,
// positions are percentages turned into fractions. The pair count is written ahead of the list, so
// the text is split completely before anything is built.
std::string FillShadeColors(std::string_view shadeArray) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    for (;;) {
        // The last piece has no comma after it and runs to the end of the text. After a trailing
        // comma, start equals the length, which substr accepts, and the last piece is empty.
        std::size_t comma = shadeArray.find(',', start);
        items.push_back(shadeArray.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    // A text without a comma is no pair; a colour left without its position
    // is dropped.
    std::size_t pairs = items.size() / 2;
    std::string list;
    for (std::size_t i = 0; i < pairs; ++i) {
        std::int32_t color = Kelo::ToLong(Kelo::Variant(std::string(items[2 * i])));
        std::int32_t position = Kelo::ToLong(Kelo::Variant(std::string(items[2 * i + 1])));
        list += ";(" + std::to_string(color) + "," + std::to_string(ShapeFraction(position)) + ")";
    }
    return "8;" + std::to_string(pairs) + list;
}

void EmitShapeFill(Document &document, const ShapeFill &fill) {
    if (fill.Style() == okSFSNone)
        return;
    Property(document, "fFilled", 1);
    // One fill kind, the one readers keep: the style's own number less two
    // (5 for the shaded rectangle), and for the plain shade the gradient by
    // angle, which readers draw as a gradient where they draw the kind below
    // it solid.
    Property(document, "fillType", fill.Style() == okSFSShade ? 7 : fill.Style() - 2);
    // A picture fill is the picture: readers paint a colour given with it
    // over the whole shape instead.
    bool picture = !fill.Picture().empty() &&
                   (fill.Style() == okSFSPicTile || fill.Style() == okSFSPicStretch);
    // A pattern is not counted as a picture here, so it keeps both of its colours although
    // EmitProperties also writes its picture.
    if (!picture)
        Property(document, "fillColor", fill.Color());
    // Full opacity is left to the reader's default; 75 percent is written as 49152.
    if (fill.Opacity() < 100)
        Property(document, "fillOpacity", ShapeFraction(fill.Opacity()));
    if (!picture)
        Property(document, "fillBackColor", fill.BackColor());
    if (fill.BackOpacity() < 100)
        Property(document, "fillBackOpacity", ShapeFraction(fill.BackOpacity()));
    if (fill.Style() == okSFSShade) {
        Property(document, "fillAngle", ShapeFixed(fill.ShadeAngle()));
        if (fill.ShadeFocus())
            Property(document, "fillFocus", 50);
    }
    // Top and left are measured from the far side, right and bottom directly, so 100 is written as
    // 0 for the first two and as 65536 for the others. All four are written for every style except
    // none, not just for shades.
    Property(document, "fillToTop", ShapeFractionFromFarSide(fill.ShadeToTop()));
    Property(document, "fillToLeft", ShapeFractionFromFarSide(fill.ShadeToLeft()));
    Property(document, "fillToRight", ShapeFraction(fill.ShadeToRight()));
    Property(document, "fillToBottom", ShapeFraction(fill.ShadeToBottom()));
    if (!fill.ShadeArray().empty())
        EmitShapeProperty(document, "fillShadeColors", FillShadeColors(fill.ShadeArray()));
}

void EmitShapeLine(Document &document, const ShapeLine &line) {
    if (line.Style() == okSLSNone)
        return;
    Property(document, "lineColor", line.Color());
    Property(document, "lineBackColor", line.BackColor());
    Property(document, "lineType", line.Texture() - 1);
    Property(document, "lineWidth", LineWidthEmu(line.Width()));
    // The enumeration's number less two; none has already returned above, so it never reaches this
    // subtraction.
    Property(document, "lineStyle", line.Style() - 2);
    if (line.Dash() != okSLDSolid)
        Property(document, "lineDashing", line.Dash() - 1);
    // Width and length describe an arrowhead, so they are written only together with one. The two
    // ends are independent of each other.
    if (line.StartArrow() != okSLANone) {
        Property(document, "lineStartArrowhead", line.StartArrow() - 1);
        Property(document, "lineStartArrowWidth", line.StartArrowWidth() - 1);
        Property(document, "lineStartArrowLength", line.StartArrowLength() - 1);
    }
    if (line.EndArrow() != okSLANone) {
        Property(document, "lineEndArrowhead", line.EndArrow() - 1);
        Property(document, "lineEndArrowWidth", line.EndArrowWidth() - 1);
        Property(document, "lineEndArrowLength", line.EndArrowLength() - 1);
    }
    // Reached only for a line that has a style. For a picture frame with an untouched line
    // EmitProperties writes fLine as 0 and does not call this function, so the two values never
    // meet in one shape.
    Property(document, "fLine", 1);
}

void EmitShapeShadow(Document &document, const ShapeShadow &shadow) {
    if (shadow.Style() == okSSSNone)
        return;
    Property(document, "fShadow", 1);
    // Only the double style has its own type here; every other style that draws a shadow is
    // written as type 0.
    Property(document, "shadowType", shadow.Style() == okSSSDouble ? 1 : 0);
    Property(document, "shadowColor", shadow.Color());
    if (shadow.Opacity() < 100)
        Property(document, "shadowOpacity", ShapeFraction(shadow.Opacity()));
    Property(document, "shadowOffsetX", Emu(document, shadow.OffsetX()));
    Property(document, "shadowOffsetY", Emu(document, shadow.OffsetY()));
    // The second colour and offset belong to the double shadow alone; for other styles the values
    // held for them are not written.
    if (shadow.Style() == okSSSDouble) {
        Property(document, "shadowHighlight", shadow.Color2());
        Property(document, "shadowSecondOffsetX", Emu(document, shadow.OffsetX2()));
        Property(document, "shadowSecondOffsetY", Emu(document, shadow.OffsetY2()));
    }
}

void EmitShapeThreeD(Document &document, const ShapeThreeD &threeD, const ShapeShadow &shadow) {
    // The shadow is passed in only for this test: when a shape has both, the shadow wins and no
    // extrusion property is written.
    if (shadow.Style() != okSSSNone || threeD.Style() == okS3DNone)
        return;
    Property(document, "f3D", 1);
    Property(document, "c3DSpecularAmt", ShapeFraction(threeD.Specular()));
    Property(document, "c3DDiffuseAmt", ShapeFraction(threeD.Diffuse()));
    Property(document, "c3DEdgeThickness", Emu(document, threeD.EdgeThickness()));
    Property(document, "c3DExtrudeForward", Emu(document, threeD.ExtrudeForward()));
    Property(document, "c3DExtrudeBackward", Emu(document, threeD.ExtrudeBackward()));
    if (threeD.Metallic())
        Property(document, "fc3DMetallic", 1);
    Property(document, "c3DShininess", threeD.Metallic() ? 1 : 0);
    if (threeD.UseExtrusionColor()) {
        Property(document, "fc3DUseExtrusionColor", 1);
        Property(document, "c3DExtrusionColor", threeD.ExtrudeColor());
    }
    // There are two ways to turn the body: freely, by one angle about a given axis, or
    // constrained, by separate X and Y angles. Only the chosen way is written, and only when its
    // angle is not zero; otherwise even fc3DConstrainRotation is left out.
    if (!threeD.ConstrainRotation() && threeD.Rotation() != 0) {
        Property(document, "fc3DConstrainRotation", 0);
        Property(document, "c3DRotationAxisX", threeD.XRotationAxis());
        Property(document, "c3DRotationAxisY", threeD.YRotationAxis());
        Property(document, "c3DRotationAxisZ", threeD.ZRotationAxis());
        Property(document, "c3DRotationAngle", ShapeFixed(threeD.Rotation()));
    } else if (threeD.ConstrainRotation() && (threeD.XRotation() != 0 || threeD.YRotation() != 0)) {
        Property(document, "fc3DConstrainRotation", 1);
        Property(document, "c3DYRotationAngle", ShapeFixed(threeD.YRotation()));
        Property(document, "c3DXRotationAngle", ShapeFixed(threeD.XRotation()));
        // A centre is given only when it is not automatic, and only for a constrained turn. X and
        // Y are percentages written as fractions, while Z is taken as a count of twips.
        if (threeD.RotationCenter()) {
            Property(document, "fc3DRotationCenterAuto", 1);
        } else {
            Property(document, "fc3DRotationCenterAuto", 0);
            Property(document, "c3DRotationCenterX", ShapeFraction(threeD.RotationCenterX()));
            Property(document, "c3DRotationCenterY", ShapeFraction(threeD.RotationCenterY()));
            Property(document, "c3DRotationCenterZ", TwipsToEmu(threeD.RotationCenterZ()));
        }
    }
    Property(document, "c3DRenderMode", threeD.Style() - 2);
    // Unlike the rotations above, this is a whole number of degrees with its own range check, so
    // it does not go through ShapeFixed.
    Property(document, "c3DSkewAngle", ExtrudeAngleFixed(threeD.ExtrudeAngle()));
    Property(document, "c3DSkewAmount", 100);
    Property(document, "c3DAmbientIntensity", ShapeFraction(threeD.AmbientIntensity()));
    // The direction of each light is written unscaled; only the intensities are percentages turned
    // into fractions.
    Property(document, "c3DKeyX", threeD.KeyX());
    Property(document, "c3DKeyY", threeD.KeyY());
    Property(document, "c3DKeyZ", threeD.KeyZ());
    Property(document, "c3DKeyIntensity", ShapeFraction(threeD.KeyIntensity()));
    Property(document, "c3DFillX", threeD.FillX());
    Property(document, "c3DFillY", threeD.FillY());
    Property(document, "c3DFillZ", threeD.FillZ());
    Property(document, "c3DFillIntensity", ShapeFraction(threeD.FillIntensity()));
    Flag(document, "fc3DParallel", threeD.Parallel());
    if (threeD.KeyHarsh())
        Property(document, "fc3DKeyHarsh", 1);
    if (threeD.FillHarsh())
        Property(document, "fc3DFillHarsh", 1);
}

void EmitShapeWordArt(Document &document, const ShapeWordArt &wordArt) {
    if (wordArt.Text().empty())
        return;
    Property(document, "fGText", 1);
    // EmitShapeProperty writes its value as given, so the client's text is escaped first; a bare
    // brace or backslash would otherwise be read as RTF and upset the groups. The font name needs
    // the same.
    EmitShapeProperty(document, "gtextUNICODE", EscapeEveryCharacter(wordArt.Text()));
    EmitShapeProperty(document, "gtextFont", EscapeEveryCharacter(wordArt.FontName()));
    Property(document, "gtextAlign", wordArt.Align() - 1);
    // The size is in 16.16 fixed point, so 36 is written as 2359296.
    Property(document, "gtextSize", ShapeFixed(wordArt.Size()));
    // These effects are written whether set or not, so a reader never has to fall back on its own
    // default for them.
    Flag(document, "gtextFVertical", wordArt.Vertical());
    Flag(document, "gtextFNormalize", wordArt.Normalize());
    Flag(document, "gtextFBold", wordArt.Bold());
    Flag(document, "gtextFItalic", wordArt.Italic());
    Flag(document, "gtextFUnderline", wordArt.Underline());
    Flag(document, "gtextFShadow", wordArt.Shadow());
    Flag(document, "gtextFSmallcaps", wordArt.SmallCaps());
    Flag(document, "gtextFStrikethrough", wordArt.Strikethrough());
}

} // namespace OutputKelo::Impl

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace OutputKelo::Impl {

class Document;
class ShapeFill;
class ShapeLine;
class ShapeShadow;
class ShapeThreeD;
class ShapeWordArt;

// How the parts' Doubles go into the file. Each raises the overflow error 6
// for a value the file cannot hold (not finite, or beyond 32 bits once
// converted); the setters call the same conversion, so a value they take can
// always be written.
// A percentage as a fraction of 65536, rounded down.
std::int32_t ShapeFraction(double percent);
// The distance of a shade's edge from the far side: 100 less the percentage.
std::int32_t ShapeFractionFromFarSide(double percent);
// A value in 16.16 fixed point, rounded down.
std::int32_t ShapeFixed(double value);
// A line width in points, in English metric units.
std::int32_t LineWidthEmu(double points);
// The extrusion's skew angle in whole degrees, 16.16 fixed point; the angle
// must fit 16 bits.
std::int64_t ExtrudeAngleFixed(std::int32_t degrees);

// The properties of a shape's parts. A part of style none, or a text effect
// without text, writes nothing, and the reader's own defaults apply.
void EmitShapeFill(Document &document, const ShapeFill &fill);
// "8;<pairs>;(colour,position);..." from "colour,position,colour,position";
// a colour without its position ends the list.
std::string FillShadeColors(std::string_view shadeArray);
void EmitShapeLine(Document &document, const ShapeLine &line);
void EmitShapeShadow(Document &document, const ShapeShadow &shadow);
// Written only when the shape has no shadow: a shape shows one or the other.
void EmitShapeThreeD(Document &document, const ShapeThreeD &threeD, const ShapeShadow &shadow);
void EmitShapeWordArt(Document &document, const ShapeWordArt &wordArt);

} // namespace OutputKelo::Impl

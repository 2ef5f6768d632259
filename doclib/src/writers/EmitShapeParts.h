#pragma once

#include <string>
#include <string_view>

namespace OutputKelo::Impl {

class Document;
class ShapeFill;
class ShapeLine;
class ShapeShadow;
class ShapeThreeD;
class ShapeWordArt;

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

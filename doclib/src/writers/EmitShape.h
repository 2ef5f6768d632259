#pragma once

#include <cstdint>
#include <string_view>

namespace OutputKelo::Impl {

class Document;
class PreparedPicture;
class Shape;
enum class ObjectKind;

// A shape's start: the shape group, its instructions group with the box,
// anchoring, wrap and every property of the shape and its parts, left open
// for the text box; a picture frame in line opens a picture instead. The
// shape's text gets a flow of its own.
void EmitShape(Document &document, const Shape &shape);
// Closes the text box (with a paragraph mark after a last table row), the
// instructions and the shape; a picture in line gets the data of picture,
// made ready before its start was written.
void EndShape(Document &document, const Shape &shape, PreparedPicture *picture);
// Opens the text group of the shape that owns a paragraph or a table row when
// that is the first of its text; nothing for any other owner, or once open.
void OpenShapeText(Document &document, ObjectKind ownerKind);
// {\sp{\sn name}{\sv value}}; the value is written as it is given.
void EmitShapeProperty(Document &document, std::string_view name, std::string_view value);
void EmitShapeProperty(Document &document, std::string_view name, std::int64_t value);
// A length in twips in English metric units; beyond 32 bits, the overflow
// error 6.
std::int32_t TwipsToEmu(std::int64_t twips);

} // namespace OutputKelo::Impl

#pragma once

#include <cstdint>
#include <string>

namespace OutputKelo::Impl {

class Document;

// What a picture file's name says it holds: "JPG", "PNG", "BMP", "EMF",
// "WMF", "GIF", or empty. The extension must be written in lower case.
std::string PictureTypeFromName(const std::string &name);
// Raises what writing the picture would raise: a missing file, a type the
// writer does not embed, a file whose picture cannot be read. A bitmap or GIF
// picture is redrawn once to see that it can be.
void CheckPictureFile(const std::string &file);
// The inside of a picture group for a picture file: JPEG and metafiles as
// they are, bitmaps and GIF pictures redrawn into a temporary metafile
// ("~OKGC<n>.tmp" in the TEMP folder, gone afterwards whatever happens).
// width and height in twips scale the picture to that size; 0 keeps its own.
void EmitPicture(Document &document, const std::string &file, std::int32_t width,
                 std::int32_t height);
// The type word (PNG as \pngblip), the picture's own size (HIMETRIC and twips), the scale to
// width and height when both are given, and the file's bytes (a placeable
// metafile's without its 22-byte header) as hexadecimal digits, read in
// blocks.
void EmitPictureData(Document &document, const std::string &file, const std::string &type,
                     std::int32_t width, std::int32_t height, std::int32_t pictureWidth,
                     std::int32_t pictureHeight);

} // namespace OutputKelo::Impl

#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "Pictures/PictureHeaders.h"

namespace OutputKelo::Impl {

class Document;

// What a picture file's name says it holds: "JPG", "PNG", "BMP", "EMF",
// "WMF", "GIF", or empty. The extension must be written in lower case.
std::string PictureTypeFromName(const std::string &name);
// Raises what writing the picture would raise: a missing file, a type the
// writer does not embed, a file whose picture cannot be read. A GIF picture's
// pixels are decoded (and dropped) to see that they can be.
void CheckPictureFile(const std::string &file);

// The temporary metafile of a redrawn picture ("~OKGC<n>.tmp" in the TEMP
// folder); it goes with the object, whether the picture was written or not.
class TemporaryMetafile {
public:
    TemporaryMetafile();
    ~TemporaryMetafile();
    TemporaryMetafile(const TemporaryMetafile &) = delete;
    TemporaryMetafile &operator=(const TemporaryMetafile &) = delete;

    const std::string &Path() const { return mPath; }

private:
    std::string mPath;
};

// A picture made ready to be written: the file checked, a bitmap or GIF
// picture redrawn into a temporary metafile, the size read and the data
// opened. Everything that can fail on the picture itself fails here, before a
// word of it is written; the data stays open, so a file removed or replaced
// afterwards changes nothing. Held on disk, not in memory.
class PreparedPicture {
public:
    // Raises what the picture cannot be written for.
    explicit PreparedPicture(const std::string &file);
    PreparedPicture(const PreparedPicture &) = delete;
    PreparedPicture &operator=(const PreparedPicture &) = delete;

    // The inside of a picture group: the type word (PNG as \pngblip), the
    // picture's own size (HIMETRIC and twips), the scale to width and height
    // in twips when both are given (0 keeps its own size), and the data (a
    // placeable metafile's without its 22-byte header) as hexadecimal digits,
    // read in blocks.
    void Emit(Document &document, std::int32_t width, std::int32_t height);

private:
    std::string mFile;
    std::unique_ptr<TemporaryMetafile> mMetafile;
    std::string mType;
    PictureSize mSize;
    std::ifstream mData;
};

// The picture made ready, or nothing when it cannot be written (the file is
// gone, damaged or cut short since it was named): the writers then leave it
// out, so a picture that fails costs only itself.
std::unique_ptr<PreparedPicture> PreparePicture(const std::string &file);

} // namespace OutputKelo::Impl

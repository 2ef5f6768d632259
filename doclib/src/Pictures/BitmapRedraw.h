#pragma once

#include <string>

#include "Pictures/PictureHeaders.h"

namespace OutputKelo::Impl {

// Bitmaps and GIF pictures are embedded as an enhanced metafile that draws
// them at their pixel size. Each writes the metafile into target and returns
// the picture's size.

// A bitmap file's DIB, header, colour table and pixels, copied unchanged.
PictureSize RedrawBitmap(const std::string &bmp, const std::string &target);
// The first frame of a GIF picture on its logical screen as a 24-bit DIB;
// transparent pixels and the screen around the frame are white. A picture
// of more than 64 megapixels is refused.
PictureSize RedrawGif(const std::string &gif, const std::string &target);
// What RedrawGif reads: the screen, the first frame and its colours, and
// every row of the frame's pixels, decoded and dropped; a picture cut short
// raises here as it would there.
void CheckGif(const std::string &gif);

} // namespace OutputKelo::Impl

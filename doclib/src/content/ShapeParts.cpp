/*
 * Gives the public part interfaces their destructor bodies, which the destructors of the Impl
 * classes derived from them call, and starts a WordArt part with the document's font.
 */
#include "Document.h"
#include "content/ShapeFill.h"
#include "content/ShapeLine.h"
#include "content/ShapeShadow.h"
#include "content/ShapeTextFormat.h"
#include "content/ShapeThreeD.h"
#include "content/ShapeWordArt.h"

namespace OutputKelo {

ShapeFill::~ShapeFill() = default;
ShapeLine::~ShapeLine() = default;
ShapeShadow::~ShapeShadow() = default;
ShapeTextFormat::~ShapeTextFormat() = default;
ShapeThreeD::~ShapeThreeD() = default;
ShapeWordArt::~ShapeWordArt() = default;

namespace Impl {

// Replaces any name set earlier, so it has to run before the caller's first FontName.
void ShapeWordArt::Attach() { mFontName = Doc().DefaultFontName(); }

} // namespace Impl
} // namespace OutputKelo

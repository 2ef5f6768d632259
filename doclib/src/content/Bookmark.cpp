/*
 * Writes a bookmark mark by passing it to EmitBookmark with its document.
 */
#include "content/Bookmark.h"

#include "writers/EmitField.h"

namespace OutputKelo {

Bookmark::~Bookmark() = default;

namespace Impl {

void Bookmark::WriteStart() { EmitBookmark(Doc(), *this); }

} // namespace Impl
} // namespace OutputKelo

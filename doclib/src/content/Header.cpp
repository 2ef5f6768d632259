/*
 * Forwards a header's start and end to the writers; only the start needs the header.
 */
#include "content/Header.h"

#include "writers/EmitNotes.h"

namespace OutputKelo {

Header::~Header() = default;

namespace Impl {

void Header::WriteStart() { EmitHeader(Doc(), *this); }

void Header::WriteEnd() { EndHeader(Doc()); }

} // namespace Impl
} // namespace OutputKelo

/*
 * Forwards a note's start and end to the writers; only the start needs the note.
 */
#include "content/Footnote.h"

#include "writers/EmitNotes.h"

namespace OutputKelo {

Footnote::~Footnote() = default;

namespace Impl {

void Footnote::WriteStart() { EmitFootnote(Doc(), *this); }

void Footnote::WriteEnd() { EndFootnote(Doc()); }

} // namespace Impl
} // namespace OutputKelo

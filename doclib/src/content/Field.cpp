/*
 * Writes a field by handing it and its document to EmitField.
 */
#include "content/Field.h"

#include "writers/EmitField.h"

namespace OutputKelo {

Field::~Field() = default;

namespace Impl {

void Field::WriteStart() { EmitField(Doc(), *this); }

} // namespace Impl
} // namespace OutputKelo

/*
 * Gives the published CellBorders its destructor, defined out of line.
 */
#include "content/CellBorders.h"

namespace OutputKelo {

CellBorders::~CellBorders() = default;

} // namespace OutputKelo

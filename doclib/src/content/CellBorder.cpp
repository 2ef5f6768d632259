/*
 * Gives the published CellBorder its destructor, defined out of line.
 */
#include "content/CellBorder.h"

namespace OutputKelo {

CellBorder::~CellBorder() = default;

} // namespace OutputKelo

/*
 * Defines the interface's destructor out of line; BorderSet supplies the behaviour.
 */
#include "content/TableBorders.h"

namespace OutputKelo {

TableBorders::~TableBorders() = default;

} // namespace OutputKelo

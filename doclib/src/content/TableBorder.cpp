/*
 * Defines the interface's destructor out of line; the state sits in Impl::TableBorder.
 */
#include "content/TableBorder.h"

namespace OutputKelo {

TableBorder::~TableBorder() = default;

} // namespace OutputKelo

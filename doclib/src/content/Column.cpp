#include "content/Column.h"

namespace OutputKelo {

Column::~Column() = default;

} // namespace OutputKelo

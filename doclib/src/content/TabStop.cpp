#include "content/TabStop.h"

namespace OutputKelo {

TabStop::~TabStop() = default;

} // namespace OutputKelo

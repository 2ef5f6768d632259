#include "content/Frame.h"

namespace OutputKelo {

Frame::~Frame() = default;

} // namespace OutputKelo

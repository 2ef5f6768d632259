#include "content/Fonts.h"

namespace OutputKelo {

Fonts::~Fonts() = default;

} // namespace OutputKelo

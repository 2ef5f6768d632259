#include "content/Font.h"

namespace OutputKelo {

Font::~Font() = default;

} // namespace OutputKelo

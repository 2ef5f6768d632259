#include "content/ParagraphStyles.h"

namespace OutputKelo {

ParagraphStyles::~ParagraphStyles() = default;

} // namespace OutputKelo

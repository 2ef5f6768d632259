/*
 * Defines the interface's destructor out of line; NamedTable supplies the behaviour.
 */
#include "content/TextStyles.h"

namespace OutputKelo {

TextStyles::~TextStyles() = default;

} // namespace OutputKelo

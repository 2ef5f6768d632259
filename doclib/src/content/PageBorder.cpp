/*
 * Gives the public page border interface its destructor out of line.
 */
#include "content/PageBorder.h"

namespace OutputKelo {

PageBorder::~PageBorder() = default;

} // namespace OutputKelo

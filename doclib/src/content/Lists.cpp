#include "content/Lists.h"

namespace OutputKelo {

Lists::~Lists() = default;

} // namespace OutputKelo

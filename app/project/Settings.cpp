#include "project/Settings.h"

namespace Sorvane {

// Nothing is kept here yet: the windows read and write their own settings.
void Settings::Load() {}

void Settings::Save() {}

} // namespace Sorvane

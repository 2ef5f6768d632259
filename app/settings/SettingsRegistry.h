#pragma once

#include "Registry.h"

namespace Sorvane {

// The program's shared settings store, rooted at HKEY_CURRENT_USER
// "Software\<company>\<product>" on first use.
Kelo::Registry &GetSettingsRegistry();

} // namespace Sorvane

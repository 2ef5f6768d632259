/*
 * Shares one registry object across all callers; an empty path marks it as not yet pointed at the
 * program's key.
 */
#include "settings/SettingsRegistry.h"

#include "SorvaneVersion.h"

namespace Sorvane {

Kelo::Registry &GetSettingsRegistry() {
    static Kelo::Registry settings;
    if (settings.Path().empty()) {
        settings.Root(Kelo::HKEY_CURRENT_USER);
        settings.Path(std::string("Software\\") + Version::CompanyName + "\\" +
                      Version::ProductName);
    }
    return settings;
}

} // namespace Sorvane

#include "project/ProjectEngines.h"

#include <array>

namespace Sorvane {

namespace {

// Filled while the program's static data is made, before main runs.
std::array<EngineOptionsMaker, EngineSlots> &Makers() {
    static std::array<EngineOptionsMaker, EngineSlots> makers;
    return makers;
}

} // namespace

bool InstallEngineOptions(EngineSlot slot, EngineOptionsMaker maker) {
    Makers()[static_cast<std::size_t>(slot)] = std::move(maker);
    return true;
}

const EngineOptionsMaker &InstalledEngineOptions(EngineSlot slot) {
    return Makers()[static_cast<std::size_t>(slot)];
}

} // namespace Sorvane

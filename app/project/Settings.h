#pragma once

namespace Sorvane {

// The application's settings object. The window keeps its own placement and
// lists in the settings store; this object only marks the two moments at
// which application settings are loaded and saved.
class Settings {
public:
    void Load();
    void Save();
};

} // namespace Sorvane

#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace Kelo {
class INI;
}

namespace Sorvane {

// Where options report a change: the listener the project gives them (it
// marks the project changed), or nobody, for a copy no project knows.
class ChangeListener {
public:
    void Listen(std::function<void()> listener) { mListener = std::move(listener); }
    void Changed() const {
        if (mListener)
            mListener();
    }

private:
    std::function<void()> mListener;
};

// The options of one engine as the project keeps them: reset with the
// project, read from and written to its document.
class EngineOptions {
public:
    EngineOptions() = default;
    EngineOptions(const EngineOptions &) = default;
    EngineOptions &operator=(const EngineOptions &) = default;
    virtual ~EngineOptions() = default;
    // Reports every change to onChanged from now on, then Reset.
    virtual void Init(std::function<void()> onChanged) = 0;
    virtual void Reset() = 0;
    virtual void Save(Kelo::INI &ini) const = 0;
    virtual void Load(const Kelo::INI &ini) = 0;
};

// An engine the project owns. Only the engine's own target knows its type:
// the project holds it and hands it its options.
class ProjectEngine {
public:
    virtual ~ProjectEngine() = default;
};

// The engines of a project, in the order their options are reset, read and
// written.
enum class EngineSlot : std::size_t { Print, Format };
inline constexpr std::size_t EngineSlots = 2;

// Makes the options of one engine for each new project. An engine's target
// installs its maker while the program starts; a project built without that
// target has no such options.
using EngineOptionsMaker = std::function<std::unique_ptr<EngineOptions>()>;
bool InstallEngineOptions(EngineSlot slot, EngineOptionsMaker maker);
const EngineOptionsMaker &InstalledEngineOptions(EngineSlot slot);

} // namespace Sorvane

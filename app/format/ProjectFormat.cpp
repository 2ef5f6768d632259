#include "format/DoFormat.h"
#include "format/FormatOptions.h"
#include "project/Project.h"

// The reformatter as a project's engine: its options in every new project,
// and the project's members that name its types.
namespace Sorvane {

namespace {

const bool OptionsInstalled = InstallEngineOptions(
    EngineSlot::Format, [] { return std::make_unique<Sorvane::FormatOptions>(); });

} // namespace

Sorvane::FormatOptions &Project::FormatOptions() {
    return static_cast<Sorvane::FormatOptions &>(Options(EngineSlot::Format));
}

Sorvane::DoFormat &Project::FormatEngine() {
    std::unique_ptr<ProjectEngine> &engine = mEngines[static_cast<std::size_t>(EngineSlot::Format)];
    if (!engine)
        engine = std::make_unique<Sorvane::DoFormat>();
    return static_cast<Sorvane::DoFormat &>(*engine);
}

std::string Project::RunFormat(const std::string &fileName, const std::string &outName,
                               Progress &progress) {
    return FormatEngine().Process(fileName, outName, FormatOptions(), progress);
}

} // namespace Sorvane

// Named on the link line of everything that links the reformatter, so that
// this file, and with it the options' maker, is always linked in.
extern "C" bool SorvaneFormatEngine() { return Sorvane::OptionsInstalled; }

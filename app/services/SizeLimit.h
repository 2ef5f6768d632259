#pragma once

#include <cstdint>

namespace Sorvane {

// The largest file, in bytes, that a project may hold and a run may write.
inline constexpr std::uintmax_t MaxFileSize = 1048576;

} // namespace Sorvane

#pragma once

#include <cstdint>
#include <string>

namespace Sorvane {

// The largest file, in bytes, that a project may hold and a run may write.
inline constexpr std::uintmax_t MaxFileSize = 1048576;

// Raises errNotModule for path, a file over MaxFileSize, giving its size as
// the reason and what follows from it ("it is left out of the listing").
[[noreturn]] void RaiseTooLarge(const std::string &path, const std::string &consequence);

} // namespace Sorvane

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Sorvane {

// The recent-projects list: newest first, no duplicates (ignoring case), at
// most 255 entries.
class MRU {
public:
    static constexpr int MaxFiles = 255;

    void Add(const std::string &path);     // appends; entries past 255 are ignored
    void AddFile(const std::string &path); // puts path first
    void Remove(int index);                // 1-based; error 9 outside
    std::uint8_t Count() const { return static_cast<std::uint8_t>(mFiles.size()); }
    const std::string &File(int index) const; // 1-based; error 9 outside

private:
    std::vector<std::string> mFiles;
};

} // namespace Sorvane

#pragma once

#include <string>

#include "project/FileOptions.h"
#include "project/Files.h"

namespace TestSupport {

// One line per node, "name|type|type name|key", indented by depth, with the
// folder the fixture was copied to written as "@".
inline void DumpTree(const Sorvane::Files &files, const std::string &base, std::string &out,
                     int depth = 0) {
    for (const auto &node : files) {
        std::string name = node->Name();
        if (name.rfind(base, 0) == 0)
            name = "@" + name.substr(base.size());
        out += std::string(static_cast<std::size_t>(depth * 2), ' ') + name + "|" +
               std::to_string(node->FileType()) + "|" + node->FileTypeName() + "|" + node->Key() +
               "\n";
        DumpTree(node->Files(), base, out, depth + 1);
    }
}

inline std::string DumpTree(const Sorvane::Files &files, const std::string &base) {
    std::string out;
    DumpTree(files, base, out);
    return out;
}

} // namespace TestSupport

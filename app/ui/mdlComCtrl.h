#pragma once

#include <string>

class QTreeWidget;

namespace Kelo {
class Registry;
}

// Routines for the list and tree controls that the windows share.
namespace Sorvane {

// A list's column widths in pixels, one value "ColWidth<n>" per column (n from
// 1) in the section. A column without a usable stored width keeps its own.
void LoadColumnWidths(QTreeWidget &lvw, const Kelo::Registry &settings, const std::string &section);
void SaveColumnWidths(const QTreeWidget &lvw, Kelo::Registry &settings, const std::string &section);

} // namespace Sorvane

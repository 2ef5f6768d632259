#include "print/DoPrint.h"

namespace Sorvane {

void DoPrint::Init(const std::shared_ptr<Sorvane::Project> &project) { mProject.Object(project); }

std::shared_ptr<Sorvane::Project> DoPrint::Project() const { return mProject.Object(); }

} // namespace Sorvane

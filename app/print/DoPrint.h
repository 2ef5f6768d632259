#pragma once

#include <memory>

#include "NoRef.h"

namespace Sorvane {

class Project;

// The print engine: turns one source file into one section of the listing.
class DoPrint {
public:
    // Keeps the owning project without owning it.
    void Init(const std::shared_ptr<Sorvane::Project> &project);
    std::shared_ptr<Sorvane::Project> Project() const;

private:
    Kelo::NoRef<Sorvane::Project> mProject;
};

} // namespace Sorvane

#pragma once

#include <memory>
#include <string>

#include "OutputKelo/Document.h"
#include "OutputKelo/Export.h"

namespace OutputKelo {

// Creates an object of the library by its class name. "OutputKelo.Document"
// (in any letter case) is the only creatable class; any other name raises the
// run-time error 429.
OUTPUTKELO_API std::shared_ptr<Document> CreateObject(const std::string &className);

} // namespace OutputKelo

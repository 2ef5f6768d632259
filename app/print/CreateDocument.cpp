#include "print/CreateDocument.h"

#include "OutputKelo/Factory.h"

namespace Sorvane {

std::shared_ptr<OutputKelo::Document> CreateDocument() {
    return OutputKelo::CreateObject("OutputKelo.Document");
}

} // namespace Sorvane

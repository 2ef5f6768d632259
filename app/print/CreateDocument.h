#pragma once

#include <memory>

namespace OutputKelo {
class Document;
}

namespace Sorvane {

// The program's one way to a new output document: the library's creatable
// class "OutputKelo.Document".
std::shared_ptr<OutputKelo::Document> CreateDocument();

} // namespace Sorvane

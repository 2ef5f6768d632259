/*
 * Accepts one class name, in upper or lower case, and returns a new document given the current
 * time; another name raises error 429.
 */
#include "OutputKelo/Factory.h"

#include "Conversions.h"
#include "Document.h"
#include "LibraryErrors.h"
#include "Text.h"

namespace OutputKelo {

std::shared_ptr<Document> CreateObject(const std::string &className) {
    if (!Kelo::EqualsNoCase(className, "OutputKelo.Document"))
        Impl::RaiseLibraryRuntimeError(429);
    return Impl::Document::Create(Kelo::Now());
}

} // namespace OutputKelo

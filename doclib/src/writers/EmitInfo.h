#pragma once

#include "Variant.h"

namespace OutputKelo::Impl {

class Document;
class Property;

// The information group: the built-in properties as the standard words, the
// custom ones as user properties.
void EmitInfo(Document &document);
void EmitStandardProperty(Document &document, const Property &property);
void EmitUserProperty(Document &document, const Property &property);
void EmitDateTime(Document &document, Kelo::Date value);

} // namespace OutputKelo::Impl

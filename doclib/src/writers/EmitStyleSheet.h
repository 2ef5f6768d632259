#pragma once

#include <cstdint>

namespace OutputKelo::Impl {

class Document;
class TextStyle;

// The style sheet: every paragraph style ("s" from 0), then every text style
// ("cs", numbered after the paragraph styles); nothing when there are no
// styles.
void EmitStyleSheet(Document &document);
// The number a text style has in the file ("cs"): after the paragraph styles.
std::int32_t TextStyleFileNumber(Document &document, const TextStyle &style);

} // namespace OutputKelo::Impl

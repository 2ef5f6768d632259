#pragma once

namespace OutputKelo::Impl {

class Document;

// The style sheet: every paragraph style ("s" from 0), then every text style
// ("cs", numbered after the paragraph styles); nothing when there are no
// styles.
void EmitStyleSheet(Document &document);

} // namespace OutputKelo::Impl

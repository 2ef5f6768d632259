#pragma once

namespace OutputKelo::Impl {

class Document;
class TextItem;

// One text run as a group: its own character format against its paragraph's,
// its shading and border, then its fragment.
void EmitTextItem(Document &document, const TextItem &item);

} // namespace OutputKelo::Impl

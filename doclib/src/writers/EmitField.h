#pragma once

namespace OutputKelo::Impl {

class Bookmark;
class Document;
class Field;

// One whole field: its instruction (the escaped code, then the switches) in
// its own format, shading and border, then its result as given.
void EmitField(Document &document, const Field &field);
// One mark of a bookmark, its name escaped as text.
void EmitBookmark(Document &document, const Bookmark &bookmark);

} // namespace OutputKelo::Impl

#pragma once

namespace OutputKelo::Impl {

class Document;
class Frame;

// The position words of a paragraph's frame; nothing unless it is visible.
void EmitFrame(Document &document, const Frame &frame);

} // namespace OutputKelo::Impl

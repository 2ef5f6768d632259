/*
 * Guards a text border against late changes and copies one border into another.
 */
#include "content/TextBorder.h"

namespace OutputKelo {

TextBorder::~TextBorder() = default;

namespace Impl {

void TextBorder::CheckNotEmitted() const {
    // While a copy runs the owner is not checked, so the setters below pass.
    if (!Copying())
        CheckFormatOwner({ObjectKind::TextItem, ObjectKind::Field});
}

void TextBorder::CopyFrom(const OutputKelo::TextBorder *source) {
    CopyThroughSetters(source, [](OutputKelo::TextBorder &to, const OutputKelo::TextBorder &from) {
        to.Style(from.Style());
        to.Width(from.Width());
        to.Color(from.Color());
    });
}

} // namespace Impl
} // namespace OutputKelo

/*
 * Gives a background its write guard and its copy operation. Copying goes through the public
 * setters, so copied values take the same path as values a caller sets.
 */
#include "content/Background.h"

namespace OutputKelo {

Background::~Background() = default;

namespace Impl {

void Background::CheckNotEmitted() const {
    // While Copying() holds, the owner check is skipped entirely.
    if (!Copying())
        CheckFormatOwner(
            {ObjectKind::Cell, ObjectKind::Paragraph, ObjectKind::TextItem, ObjectKind::Field});
}

void Background::CopyFrom(const OutputKelo::Background *source) {
    CopyThroughSetters(source, [](OutputKelo::Background &to, const OutputKelo::Background &from) {
        to.BackColor(from.BackColor());
        to.Color(from.Color());
        to.Shading(from.Shading());
        to.Texture(from.Texture());
    });
}

} // namespace Impl
} // namespace OutputKelo

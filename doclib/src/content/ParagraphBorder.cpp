/*
 * Keeps one side of a paragraph's border and copies its look from another border through the
 * public setters.
 */
#include "content/ParagraphBorder.h"

namespace OutputKelo {

ParagraphBorder::~ParagraphBorder() = default;

namespace Impl {

void ParagraphBorder::Attach(okParagraphBorder side) {
    mSide = side;
    // The top, bottom and between lines start 1 point from the text, the remaining sides 4.
    bool across = side == okPBorderTop || side == okPBorderBottom || side == okPBorderBetween;
    mSpacing = across ? 1.0 : 4.0;
}

// The owner check is skipped while a copy is in progress, so the setters CopyFrom uses are not
// refused by it.
void ParagraphBorder::CheckNotEmitted() const {
    if (!Copying())
        CheckFormatOwner({ObjectKind::Paragraph});
}

void ParagraphBorder::CopyFrom(const OutputKelo::ParagraphBorder *source) {
    CopyThroughSetters(
        source, [](OutputKelo::ParagraphBorder &to, const OutputKelo::ParagraphBorder &from) {
            to.Style(from.Style());
            to.Color(from.Color());
            to.Width(from.Width());
            to.Spacing(from.Spacing());
        });
}

} // namespace Impl
} // namespace OutputKelo

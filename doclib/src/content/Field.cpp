#include "content/Field.h"

#include "content/Background.h"
#include "content/FontFormat.h"
#include "content/Paragraph.h"
#include "content/TextBorder.h"
#include "writers/EmitField.h"

namespace OutputKelo {

Field::~Field() = default;

namespace Impl {

Impl::Paragraph &Field::OwnerParagraph() const {
    return static_cast<Impl::Paragraph &>(*mParent.Required());
}

std::shared_ptr<OutputKelo::Background> Field::Background() { return PartOf(mBackground); }

std::shared_ptr<OutputKelo::TextBorder> Field::Border() { return PartOf(mBorder); }

std::shared_ptr<OutputKelo::FontFormat> Field::FontFormat() {
    if (!mFontFormat)
        StartAsParagraphFormat(*PartOf(mFontFormat), mParent.Object());
    return mFontFormat;
}

void Field::WriteStart() { EmitField(Doc(), *this); }

} // namespace Impl
} // namespace OutputKelo

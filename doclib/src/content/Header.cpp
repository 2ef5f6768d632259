#include "content/Header.h"

#include "content/Paragraph.h"
#include "writers/EmitNotes.h"

namespace OutputKelo {

Header::~Header() = default;

namespace Impl {

std::shared_ptr<OutputKelo::Paragraph> Header::CurrentParagraph() const {
    return mCurrentParagraph;
}

std::shared_ptr<OutputKelo::Paragraph> Header::AddParagraph() {
    return AddChild(mCurrentParagraph);
}

void Header::WriteStart() { EmitHeader(Doc(), *this); }

void Header::WriteEnd() { EndHeader(Doc()); }

void Header::FinishChildren() { FinishCurrent(mCurrentParagraph); }

} // namespace Impl
} // namespace OutputKelo

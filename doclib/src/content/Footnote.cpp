#include "content/Footnote.h"

#include "content/Paragraph.h"
#include "writers/EmitNotes.h"

namespace OutputKelo {

Footnote::~Footnote() = default;

namespace Impl {

std::shared_ptr<OutputKelo::Paragraph> Footnote::CurrentParagraph() const {
    return mCurrentParagraph;
}

std::shared_ptr<OutputKelo::Paragraph> Footnote::AddParagraph() {
    return AddChild(mCurrentParagraph);
}

void Footnote::WriteStart() { EmitFootnote(Doc(), *this); }

void Footnote::WriteEnd() { EndFootnote(Doc()); }

void Footnote::FinishChildren() { FinishCurrent(mCurrentParagraph); }

} // namespace Impl
} // namespace OutputKelo

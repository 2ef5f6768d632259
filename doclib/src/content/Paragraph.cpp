#include "content/Paragraph.h"

#include "Document.h"
#include "content/Background.h"
#include "content/FontFormat.h"
#include "content/Frame.h"
#include "content/ParagraphFormat.h"
#include "content/TextItem.h"
#include "writers/EmitParagraph.h"

namespace OutputKelo {

Paragraph::~Paragraph() = default;

namespace Impl {

void Paragraph::Attach() { PartOf(mFormat); }

std::shared_ptr<OutputKelo::TextItem> Paragraph::CurrentTextItem() const {
    return mCurrentTextItem;
}

std::shared_ptr<OutputKelo::Background> Paragraph::Background() { return PartOf(mBackground); }

std::shared_ptr<OutputKelo::FontFormat> Paragraph::FontFormat() { return PartOf(mFontFormat); }

std::shared_ptr<OutputKelo::ParagraphFormat> Paragraph::Format() const { return mFormat; }

std::shared_ptr<OutputKelo::Frame> Paragraph::Frame() { return PartOf(mFrame); }

void Paragraph::WriteStart() { EmitParagraph(Doc(), *this); }

void Paragraph::FinishChildren() { FinishCurrent(mCurrentTextItem); }

std::shared_ptr<OutputKelo::TextItem> Paragraph::AddTextItem(const std::string &text, bool raw) {
    return AddChild(mCurrentTextItem, text, raw);
}

} // namespace Impl
} // namespace OutputKelo

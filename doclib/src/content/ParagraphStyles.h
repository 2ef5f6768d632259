#pragma once

#include "OutputKelo/ParagraphStyles.h"
#include "content/KeyedItems.h"
#include "content/ParagraphStyle.h"

namespace OutputKelo::Impl {

// The document's paragraph styles; a style's number is its position from 0.
class ParagraphStyles final : public NamedTable<OutputKelo::ParagraphStyles,
                                                OutputKelo::ParagraphStyle, Impl::ParagraphStyle> {
public:
    ObjectKind Kind() const override { return ObjectKind::ParagraphStyles; }

private:
    const char *TableName() const override { return "Paragraph Styles"; }
};

} // namespace OutputKelo::Impl

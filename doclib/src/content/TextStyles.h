#pragma once

#include "OutputKelo/TextStyles.h"
#include "content/KeyedItems.h"
#include "content/TextStyle.h"

namespace OutputKelo::Impl {

// All text styles in the document; a style's number is its position from 0.
class TextStyles final
    : public NamedTable<OutputKelo::TextStyles, OutputKelo::TextStyle, Impl::TextStyle> {
public:
    ObjectKind Kind() const override { return ObjectKind::TextStyles; }

private:
    const char *TableName() const override { return "Text Styles"; }
};

} // namespace OutputKelo::Impl

#pragma once

#include "OutputKelo/Fonts.h"
#include "content/ContentObject.h"
#include "content/Font.h"
#include "content/KeyedItems.h"

namespace OutputKelo::Impl {

// The font table: fonts in the order of Add, found by name without regard to
// case. Frozen, entries included, once the document has written its prologue.
class Fonts final : public NamedTable<OutputKelo::Fonts, OutputKelo::Font, Impl::Font> {
public:
    ObjectKind Kind() const override { return ObjectKind::Fonts; }

private:
    const char *TableName() const override { return "Fonts"; }
};

} // namespace OutputKelo::Impl

#pragma once

#include "OutputKelo/Lists.h"
#include "content/KeyedItems.h"
#include "content/List.h"

namespace OutputKelo::Impl {

// The document's lists in the order of Add, found by name without regard to
// case. Unlike the other tables it stays open until the document is finished:
// the list tables are written after the body. Then it is frozen as the
// others are.
class Lists final : public NamedTable<OutputKelo::Lists, OutputKelo::List, Impl::List> {
public:
    ObjectKind Kind() const override { return ObjectKind::Lists; }

private:
    const char *TableName() const override { return "Lists"; }
    void CheckNotEmitted() const override { CheckDocumentNotFinished(); }
};

} // namespace OutputKelo::Impl

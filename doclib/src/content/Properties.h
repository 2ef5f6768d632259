#pragma once

#include <memory>
#include <string>

#include "OutputKelo/Properties.h"
#include "content/ContentObject.h"
#include "content/KeyedItems.h"
#include "content/Property.h"

namespace OutputKelo::Impl {

// The document's properties: the twelve built-in ones, made with the
// collection, then the custom ones. Frozen, entries included, once the
// document has written its prologue.
class Properties final : public Content<OutputKelo::Properties> {
public:
    ObjectKind Kind() const override { return ObjectKind::Properties; }

    // Adds the built-in properties; the two times are the document's creation
    // time.
    void Attach(Kelo::Date created);

    std::shared_ptr<OutputKelo::Property> Add(const std::string &name, okPropertyDataType dataType,
                                              const Kelo::Variant &value) override;
    std::int32_t Count() const override { return mItems.Count(); }
    std::shared_ptr<OutputKelo::Property> Items(std::int32_t position) const override;
    std::shared_ptr<OutputKelo::Property> Items(const std::string &name) const override;

    const std::vector<std::shared_ptr<Impl::Property>> &All() const { return mItems.All(); }

private:
    void CheckNotEmitted() const override { CheckDocumentNotEmitted(); }
    std::shared_ptr<Impl::Property> AddProperty(const std::string &name,
                                                okPropertyDataType dataType,
                                                const Kelo::Variant &value, bool builtIn);

    KeyedItems<Impl::Property> mItems;
};

} // namespace OutputKelo::Impl

/*
 * Fills and searches the document's property collection. Attach puts the built-in entries in
 * first, and Add appends custom ones through the same AddProperty, so both kinds share one set of
 * names. Lookups by position and by name report a miss with different errors.
 */
#include "content/Properties.h"

#include <cstdint>

#include "Document.h"
#include "LibraryErrors.h"

namespace OutputKelo {

Properties::~Properties() = default;
Property::~Property() = default;

namespace Impl {

void Properties::Attach(Kelo::Date created) {
    const std::string empty;
    // Being added first, the built-in entries come ahead of custom ones and take their names: a
    // later Add of "Title" raises the duplicate key error.
    AddProperty("Title", okTypeText, empty, true);
    AddProperty("Subject", okTypeText, empty, true);
    AddProperty("Author", okTypeText, empty, true);
    AddProperty("Keywords", okTypeText, empty, true);
    AddProperty("Comments", okTypeText, empty, true);
    AddProperty("Create Time", okTypeDate, created, true);
    AddProperty("Revision Time", okTypeDate, created, true);
    AddProperty("Version", okTypeInteger, 1, true);
    AddProperty("Manager", okTypeText, empty, true);
    AddProperty("Company", okTypeText, empty, true);
    AddProperty("Category", okTypeText, empty, true);
    AddProperty("Hyperlink Base", okTypeText, empty, true);
}

std::shared_ptr<Impl::Property> Properties::AddProperty(const std::string &name,
                                                        okPropertyDataType dataType,
                                                        const Kelo::Variant &value, bool builtIn) {
    if (mItems.Contains(name))
        RaiseLibraryRuntimeError(Kelo::errDuplicateKey);
    // The new property gets the collection's own parent as its owner, not the collection. It is
    // inserted only after it is made, so a failure in between leaves the collection unchanged.
    auto property = CreateBound<Impl::Property>(mDocument.Required(), mParent.Required(), name,
                                                dataType, value, builtIn);
    mItems.Insert(name, property);
    return property;
}

std::shared_ptr<OutputKelo::Property>
Properties::Add(const std::string &name, okPropertyDataType dataType, const Kelo::Variant &value) {
    // The freeze is checked here and not in AddProperty, which Attach also uses.
    CheckNotEmitted();
    return AddProperty(name, dataType, value, false);
}

std::shared_ptr<OutputKelo::Property> Properties::Items(std::int32_t position) const {
    auto property = mItems.At(position);
    // A null entry stands for a position that holds nothing.
    if (!property)
        RaiseLibraryRuntimeError(Kelo::errSubscript);
    return property;
}

std::shared_ptr<OutputKelo::Property> Properties::Items(const std::string &name) const {
    // An empty result means the name is unknown; it must be tested before it is dereferenced
    // below.
    auto position = mItems.Position(name);
    if (!position)
        RaiseLibraryRuntimeError(Kelo::errInvalidCall);
    return mItems.All()[*position];
}

} // namespace Impl
} // namespace OutputKelo

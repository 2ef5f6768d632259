#include "content/Lists.h"

#include "Document.h"
#include "LibraryErrors.h"
#include "content/List.h"
#include "mdlLibrary.h"

namespace OutputKelo {

Lists::~Lists() = default;

namespace Impl {

std::shared_ptr<OutputKelo::List> Lists::Add(const std::string &name) {
    if (name.empty())
        RaiseLibraryError(okErrZeroLengthName, {"Lists"});
    std::string key = Kelo::ToLower(name);
    if (mByName.count(key))
        RaiseLibraryRuntimeError(Kelo::errDuplicateKey);
    auto list =
        CreateBound<Impl::List>(mDocument.Required(), mParent.Required(), name, Count() + 1);
    mByName.emplace(key, mLists.size());
    mLists.push_back(list);
    return list;
}

std::shared_ptr<OutputKelo::List> Lists::Items(std::int32_t position) const {
    if (position < 1 || position > Count())
        RaiseLibraryError(okErrItemNotFound, {position});
    return mLists[static_cast<std::size_t>(position - 1)];
}

std::shared_ptr<OutputKelo::List> Lists::Items(const std::string &name) const {
    return mLists[Position(name)];
}

Impl::List &Lists::Find(const std::string &name) const { return *mLists[Position(name)]; }

std::size_t Lists::Position(const std::string &name) const {
    auto found = mByName.find(Kelo::ToLower(name));
    if (found == mByName.end())
        RaiseLibraryError(okErrItemNotFound, {name});
    return found->second;
}

} // namespace Impl
} // namespace OutputKelo

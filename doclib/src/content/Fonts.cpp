#include "content/Fonts.h"

#include "Document.h"
#include "LibraryErrors.h"
#include "content/Font.h"
#include "mdlLibrary.h"

namespace OutputKelo {

Fonts::~Fonts() = default;

namespace Impl {

std::shared_ptr<OutputKelo::Font> Fonts::Add(const std::string &name) {
    CheckNotEmitted();
    if (name.empty())
        RaiseLibraryError(okErrZeroLengthName, {"Fonts"});
    std::string key = Kelo::ToLower(name);
    if (mByName.count(key))
        RaiseLibraryRuntimeError(Kelo::errDuplicateKey);
    auto font = CreateBound<Impl::Font>(mDocument.Required(), mParent.Required(), name, Count());
    mByName.emplace(key, mFonts.size());
    mFonts.push_back(font);
    return font;
}

std::shared_ptr<OutputKelo::Font> Fonts::Items(std::int32_t position) const {
    if (position < 1 || position > Count())
        RaiseLibraryError(okErrItemNotFound, {position});
    return mFonts[static_cast<std::size_t>(position - 1)];
}

std::shared_ptr<OutputKelo::Font> Fonts::Items(const std::string &name) const {
    return mFonts[Position(name)];
}

Impl::Font &Fonts::Find(const std::string &name) const { return *mFonts[Position(name)]; }

std::size_t Fonts::Position(const std::string &name) const {
    auto found = mByName.find(Kelo::ToLower(name));
    if (found == mByName.end())
        RaiseLibraryError(okErrItemNotFound, {name});
    return found->second;
}

} // namespace Impl
} // namespace OutputKelo

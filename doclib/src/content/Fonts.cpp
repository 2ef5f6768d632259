#include "content/Fonts.h"

#include "Document.h"
#include "LibraryErrors.h"
#include "content/Font.h"
#include "mdlLibrary.h"

namespace OutputKelo {

Fonts::~Fonts() = default;

namespace Impl {

void Fonts::Attach(const std::shared_ptr<Impl::Document> &document) {
    BindLinks(document, document);
}

void Fonts::CheckNotEmitted() const {
    if (Doc().Emitted())
        RaiseTargetEmitted("Document");
}

OutputKelo::Font *Fonts::Add(const std::string &name) {
    CheckNotEmitted();
    if (name.empty())
        RaiseLibraryError(okErrZeroLengthName, {"Fonts"});
    std::string key = Kelo::ToLower(name);
    if (mByName.count(key))
        RaiseLibraryRuntimeError(Kelo::errDuplicateKey);
    auto font = std::make_shared<Impl::Font>();
    font->Attach(mDocument.Required(), name, Count());
    mByName.emplace(key, mFonts.size());
    mFonts.push_back(font);
    return font.get();
}

OutputKelo::Font *Fonts::Items(std::int32_t position) const {
    if (position < 1 || position > Count())
        RaiseLibraryError(okErrItemNotFound, {position});
    return mFonts[static_cast<std::size_t>(position - 1)].get();
}

OutputKelo::Font *Fonts::Items(const std::string &name) const { return &Find(name); }

Impl::Font &Fonts::Find(const std::string &name) const {
    auto found = mByName.find(Kelo::ToLower(name));
    if (found == mByName.end())
        RaiseLibraryError(okErrItemNotFound, {name});
    return *mFonts[found->second];
}

} // namespace Impl
} // namespace OutputKelo

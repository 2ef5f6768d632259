#include "content/Font.h"

#include "Document.h"
#include "LibraryRoutines.h"

namespace OutputKelo {

Font::~Font() = default;

namespace Impl {

void Font::Attach(const std::shared_ptr<Impl::Document> &document, const std::string &name,
                  std::int32_t number) {
    BindLinks(document, document);
    mName = name;
    mFamily = okNil;
    mAltName.clear();
    mFontNumber = number;
}

void Font::CheckNotEmitted() const {
    if (Doc().Emitted())
        RaiseTargetEmitted("Document");
}

void Font::AltName(const std::string &value) {
    CheckNotEmitted();
    mAltName = value;
}

void Font::Family(okFontFamily value) {
    CheckNotEmitted();
    ValidateRange(value, 1, okTech, "Font.Family");
    mFamily = value;
}

} // namespace Impl
} // namespace OutputKelo

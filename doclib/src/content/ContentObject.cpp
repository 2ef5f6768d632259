#include "content/ContentObject.h"

#include <string>

#include "Document.h"
#include "LibraryErrors.h"

namespace OutputKelo {

Object::~Object() = default;

namespace Impl {

ContentObject::~ContentObject() = default;

Impl::Document &ContentObject::Doc() const { return *mDocument.Required(); }

void ContentObject::BindLinks(const std::shared_ptr<Impl::Document> &document,
                              const std::shared_ptr<ContentObject> &parent) {
    mDocument.Object(document);
    mParent.Object(parent);
}

OutputKelo::Object *ContentObject::PublishedParent() const {
    auto parent = mParent.Object();
    return parent ? parent->Published() : nullptr;
}

OutputKelo::Document *ContentObject::PublishedDocument() const {
    auto document = mDocument.Object();
    return document ? document.get() : nullptr;
}

void ContentObject::CheckFormatOwner(std::initializer_list<ObjectKind> elementOwners) const {
    auto owner = mParent.Object();
    if (!owner)
        return;
    ObjectKind kind = owner->Kind();
    if (kind == ObjectKind::ParagraphStyle || kind == ObjectKind::TextStyle) {
        if (Doc().Emitted())
            RaiseTargetEmitted("Document");
        return;
    }
    for (ObjectKind element : elementOwners)
        if (kind == element && owner->IsEmitted())
            RaiseTargetEmitted(KindName(kind));
}

std::string_view KindName(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Document:
        return "Document";
    case ObjectKind::Section:
        return "Section";
    case ObjectKind::Columns:
        return "Columns";
    case ObjectKind::Column:
        return "Column";
    case ObjectKind::PageBorders:
        return "PageBorders";
    case ObjectKind::PageBorder:
        return "PageBorder";
    case ObjectKind::Paragraph:
        return "Paragraph";
    case ObjectKind::ParagraphFormat:
        return "ParagraphFormat";
    case ObjectKind::FontFormat:
        return "FontFormat";
    case ObjectKind::Background:
        return "Background";
    case ObjectKind::Fonts:
        return "Fonts";
    case ObjectKind::Font:
        return "Font";
    case ObjectKind::TextItem:
        return "TextItem";
    case ObjectKind::TextBorder:
        return "TextBorder";
    case ObjectKind::Header:
        return "Header";
    case ObjectKind::Footnote:
        return "Footnote";
    case ObjectKind::Field:
        return "Field";
    case ObjectKind::Bookmark:
        return "Bookmark";
    case ObjectKind::Table:
        return "Table";
    case ObjectKind::Cell:
        return "Cell";
    case ObjectKind::Shape:
        return "Shape";
    case ObjectKind::ParagraphStyle:
        return "ParagraphStyle";
    case ObjectKind::TextStyle:
        return "TextStyle";
    case ObjectKind::ListLevel:
        return "ListLevel";
    }
    return {};
}

void RaiseTargetEmitted(std::string_view kind) {
    RaiseLibraryError(okErrTargetEmitted, {std::string(kind)});
}

} // namespace Impl
} // namespace OutputKelo

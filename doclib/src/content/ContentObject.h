#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "NoRef.h"
#include "OutputKelo/Document.h"
#include "OutputKelo/Object.h"

namespace OutputKelo::Impl {

class Document;

// What an object is, for the guards that depend on the kind of their owner.
enum class ObjectKind {
    Document,
    Section,
    Columns,
    Column,
    PageBorders,
    PageBorder,
    Paragraph,
    ParagraphFormat,
    FontFormat,
    Background,
    Fonts,
    Font,
    TextItem,
    TextBorder,
    Header,
    Footnote,
    Field,
    Bookmark,
    Table,
    Cell,
    Shape,
    ParagraphStyle,
    TextStyle,
    ListLevel,
};

// The library side of every object: the non-owning links to the owner and the
// document, the kind, and the element's written state. Owners hold their
// children; children reach their owners only through these links.
class ContentObject : public std::enable_shared_from_this<ContentObject> {
public:
    ContentObject() = default;
    virtual ~ContentObject();
    ContentObject(const ContentObject &) = delete;
    ContentObject &operator=(const ContentObject &) = delete;

    virtual ObjectKind Kind() const = 0;
    // The object as the client sees it.
    virtual OutputKelo::Object *Published() = 0;
    // An element's Emitted flag; other objects are never written on their own.
    virtual bool IsEmitted() const { return false; }

    std::shared_ptr<ContentObject> Owner() const { return mParent.Object(); }
    // The document, which must still exist.
    Impl::Document &Doc() const;

protected:
    // Binds the links: the document first, then the owner.
    void BindLinks(const std::shared_ptr<Impl::Document> &document,
                   const std::shared_ptr<ContentObject> &parent);

    // The guard of a formatting part that several kinds of owner share: an
    // element owner of one of the kinds given refuses once it is written, a
    // style owner once the document has written its prologue; any other owner
    // never refuses.
    void CheckFormatOwner(std::initializer_list<ObjectKind> elementOwners) const;

    OutputKelo::Object *PublishedParent() const;
    OutputKelo::Document *PublishedDocument() const;

    Kelo::NoRef<Impl::Document> mDocument;
    Kelo::NoRef<ContentObject> mParent;
};

// The class name of a kind, as the guards report it.
std::string_view KindName(ObjectKind kind);

// Raises okErrTargetEmitted with the kind that was tested.
[[noreturn]] void RaiseTargetEmitted(std::string_view kind);

// An object that publishes the interface Public: Parent and Document come from
// the links.
template <class Public> class Content : public Public, public ContentObject {
public:
    OutputKelo::Object *Parent() const override { return PublishedParent(); }
    OutputKelo::Document *Document() const override { return PublishedDocument(); }
    OutputKelo::Object *Published() override { return this; }
};

// Sets a flag for as long as the object lives; the formatting parts switch
// their guard off this way while they copy another part.
class FlagScope {
public:
    explicit FlagScope(bool &flag) : mFlag(flag) { mFlag = true; }
    ~FlagScope() { mFlag = false; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &mFlag;
};

// The object behind a handle the library handed out.
template <class T> std::shared_ptr<T> SharedFrom(T *object) {
    return std::static_pointer_cast<T>(object->shared_from_this());
}

} // namespace OutputKelo::Impl

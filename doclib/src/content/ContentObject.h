#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

#include "FlagScope.h"
#include "LibraryRoutines.h"
#include "NoRef.h"
#include "OutputKelo/Document.h"
#include "OutputKelo/Object.h"

namespace OutputKelo::Impl {

class Document;

// Every kind of object, once: the enumeration below and the names the
// error texts use are both made from this list.
#define OUTPUTKELO_OBJECT_KINDS(X)                                                                 \
    X(Document)                                                                                    \
    X(Section)                                                                                     \
    X(Columns)                                                                                     \
    X(Column)                                                                                      \
    X(PageBorders)                                                                                 \
    X(PageBorder)                                                                                  \
    X(Paragraph)                                                                                   \
    X(ParagraphFormat)                                                                             \
    X(FontFormat)                                                                                  \
    X(Background)                                                                                  \
    X(Fonts)                                                                                       \
    X(Font)                                                                                        \
    X(TextItem)                                                                                    \
    X(TextBorder)                                                                                  \
    X(ParagraphBorders)                                                                            \
    X(ParagraphBorder)                                                                             \
    X(TabStops)                                                                                    \
    X(TabStop)                                                                                     \
    X(Header)                                                                                      \
    X(Footnote)                                                                                    \
    X(Field)                                                                                       \
    X(Bookmark)                                                                                    \
    X(Table)                                                                                       \
    X(TableBorders)                                                                                \
    X(TableBorder)                                                                                 \
    X(Cell)                                                                                        \
    X(CellBorders)                                                                                 \
    X(CellBorder)                                                                                  \
    X(Frame)                                                                                       \
    X(Shape)                                                                                       \
    X(ShapePart)                                                                                   \
    X(ParagraphStyle)                                                                              \
    X(TextStyle)                                                                                   \
    X(Lists)                                                                                       \
    X(List)                                                                                        \
    X(ListLevel)                                                                                   \
    X(ParagraphStyles)                                                                             \
    X(TextStyles)                                                                                  \
    X(Properties)                                                                                  \
    X(Property)

// What an object is, for the guards that depend on the kind of their owner.
enum class ObjectKind {
#define OUTPUTKELO_KIND(name) name,
    OUTPUTKELO_OBJECT_KINDS(OUTPUTKELO_KIND)
#undef OUTPUTKELO_KIND
};

// The class name of a kind, as the guards report it.
std::string_view KindName(ObjectKind kind);

// Raises okErrTargetEmitted with the kind that was tested.
[[noreturn]] void RaiseTargetEmitted(std::string_view kind);

// The library side of every object: the non-owning links to the owner and the
// document, the kind, the emitted guard and the setters built on it. Owners
// hold their children; children reach their owners only through these links,
// so a finished child lives only while a client holds it, and an object whose
// owner or document is gone refuses changes as that owner would.
class ContentObject : public std::enable_shared_from_this<ContentObject> {
public:
    ContentObject();
    virtual ~ContentObject();
    ContentObject(const ContentObject &) = delete;
    ContentObject &operator=(const ContentObject &) = delete;

    virtual ObjectKind Kind() const = 0;
    // The object as the client sees it.
    virtual OutputKelo::Object *Published() = 0;
    // An element's Emitted flag; other objects are never written on their own.
    virtual bool IsEmitted() const { return false; }

    std::shared_ptr<ContentObject> Owner() const { return mParent.Object(); }
    // The kind of the owner the object was bound to, whether it lives or not.
    ObjectKind OwnerKind() const { return mOwnerKind; }
    // The document, which must still exist (run-time error 91 otherwise).
    Impl::Document &Doc() const;

    // Binds the links: the document first, then the owner.
    void BindLinks(const std::shared_ptr<Impl::Document> &document,
                   const std::shared_ptr<ContentObject> &owner);
    // What a class takes at creation beyond its links; most take nothing.
    void Attach() {}

    // How many content objects are alive in the process; the tests watch it to
    // see that a streamed document keeps only its current objects.
    static std::int64_t LiveCount();

protected:
    // The emitted guard: the first step of every change.
    virtual void CheckNotEmitted() const = 0;

    // The guard variants the classes choose from. The owner's flag: a gone
    // owner or document refuses as an emitted owner.
    void CheckOwnerNotEmitted() const;
    // The document's flag: a gone document refuses as an emitted one.
    void CheckDocumentNotEmitted() const;
    // Has the document write what its body file refused earlier; raises the
    // system's error while it still refuses (see Document::CatchUpBody).
    void CatchUpBody() const;
    // For what is written after the body: refused once the document is
    // finished, or gone, as an emitted document.
    void CheckDocumentNotFinished() const;
    // The guard of a formatting part that several kinds of owner share: an
    // element owner of one of the kinds given refuses once it is written (or
    // gone), a style owner once the document has written its prologue, a list
    // level once the document is finished; any other owner never refuses. A gone element owner or
    // document refuses as a written owner. reportAs replaces the owner's kind name.
    void CheckFormatOwner(std::initializer_list<ObjectKind> elementOwners,
                          std::string_view reportAs = {}) const;

    // The setters every class shares: the guard, the value's own check, then
    // the store; a refused value leaves the field as it was.
    template <class T> void Set(T &field, T value) {
        CheckNotEmitted();
        field = value;
    }
    template <class E> void SetEnum(E &field, E value, E last, const char *rangeName);
    // A length in the unit of ScaleMode, kept as 16-bit twips.
    void SetLength(std::int16_t &field, double value);
    // A length that is a size: as SetLength, and refused with the range
    // error when its twips fall below the rule's floor.
    void SetLength(std::int16_t &field, double value, SizeRule rule);
    double GetLength(std::int16_t twips) const;
    // A value in points (or lines, with unitsPerPoint 240) kept as it is; it
    // must be finite and fit 16 bits in the units it is written in.
    void SetPoints(double &field, double value, double unitsPerPoint = 20);
    // A size in points: as SetPoints, and refused with the range error when
    // it falls below the rule's floor in the units it is written in.
    void SetPoints(double &field, double value, SizeRule rule, double unitsPerPoint = 20);
    // A Double kept as a whole 16-bit number, halves to the even neighbour.
    void SetWhole(std::int16_t &field, double value);
    // A whole number of points that is a size, checked as SetPoints.
    void SetWhole(std::int16_t &field, double value, SizeRule rule);

    // An optional part: created and bound on first read, then held.
    template <class Part> std::shared_ptr<Part> PartOf(std::shared_ptr<Part> &slot);

    std::shared_ptr<OutputKelo::Object> PublishedParent() const;
    std::shared_ptr<OutputKelo::Document> PublishedDocument() const;

    Kelo::NoRef<Impl::Document> mDocument;
    Kelo::NoRef<ContentObject> mParent;

private:
    // The document the link names, read only while the link holds.
    Impl::Document *mDocumentObject = nullptr;
    // The owner the link names, read only while the link holds: the guards
    // of every setter ask for it, and telling whether the link holds is
    // cheaper than a lock of it.
    ContentObject *mParentObject = nullptr;
    ObjectKind mOwnerKind = ObjectKind::Document;
};

// The object behind a handle the library handed out.
template <class T> std::shared_ptr<T> SharedFrom(T *object) {
    return std::static_pointer_cast<T>(object->shared_from_this());
}

// Creates an object of class T and binds it to its document and owner, then
// hands it the extras of its class.
template <class T, class... Extras>
std::shared_ptr<T> CreateBound(const std::shared_ptr<Impl::Document> &document,
                               const std::shared_ptr<ContentObject> &owner, Extras &&...extras) {
    auto object = std::make_shared<T>();
    object->BindLinks(document, owner);
    object->Attach(std::forward<Extras>(extras)...);
    return object;
}

template <class Part> std::shared_ptr<Part> ContentObject::PartOf(std::shared_ptr<Part> &slot) {
    if (!slot)
        slot = CreateBound<Part>(mDocument.Required(), shared_from_this());
    return slot;
}

// Range checks live with the library routines; the template only forwards.
void ValidateEnumRange(std::int32_t value, std::int32_t last, const char *rangeName);

template <class E> void ContentObject::SetEnum(E &field, E value, E last, const char *rangeName) {
    CheckNotEmitted();
    ValidateEnumRange(value, last, rangeName);
    field = value;
}

// An object that publishes the interface Public: Parent and Document come from
// the links.
template <class Public> class Content : public Public, public ContentObject {
public:
    std::shared_ptr<OutputKelo::Object> Parent() const override { return PublishedParent(); }
    std::shared_ptr<OutputKelo::Document> Document() const override { return PublishedDocument(); }
    OutputKelo::Object *Published() override { return this; }
};

// A formatting part that CopyFrom fills from another of its class: while it
// copies, its guard lets every change through.
template <class Public> class FormatPart : public Content<Public> {
public:
    // Takes every value of source through the public setters, in the order
    // copyEach gives them, so range checks and side effects apply; a source of
    // nullptr copies nothing.
    template <class CopyEach> void CopyThroughSetters(const Public *source, CopyEach copyEach) {
        if (!source)
            return;
        const Kelo::FlagScope copying(mCopying);
        copyEach(static_cast<Public &>(*this), *source);
    }

protected:
    bool Copying() const { return mCopying; }

private:
    bool mCopying = false;
};

} // namespace OutputKelo::Impl

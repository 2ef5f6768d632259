/*
 * Carries the link, guard and setter code that the content classes share. BindLinks stores
 * non-owning links along with raw pointers and the owner's kind; the guards test the links before
 * they touch those pointers. The setters run the guard, convert and check the value, and store it
 * last, so a refusal leaves the field unchanged.
 */
#include "content/ContentObject.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "Document.h"
#include "LibraryErrors.h"
#include "LibraryRoutines.h"

namespace OutputKelo {

Object::~Object() = default;

namespace Impl {

namespace {

std::int64_t gLiveObjects = 0;

} // namespace

ContentObject::ContentObject() { ++gLiveObjects; }

ContentObject::~ContentObject() { --gLiveObjects; }

std::int64_t ContentObject::LiveCount() { return gLiveObjects; }

Impl::Document &ContentObject::Doc() const {
    // Asked on every setter and writer: whether the link still holds is
    // cheaper to tell than a lock of it.
    if (!mDocument.IsSet())
        Kelo::RaiseRuntimeError(Kelo::errObjectNotSet);
    return *mDocumentObject;
}

// The raw pointers spare later calls a lock, but they dangle once the target dies, so they may be
// read only after IsSet. The owner's kind is copied because error texts need it when the owner is
// gone; without an owner it stays Document.
void ContentObject::BindLinks(const std::shared_ptr<Impl::Document> &document,
                              const std::shared_ptr<ContentObject> &owner) {
    mDocument.Object(document);
    mDocumentObject = document.get();
    mParent.Object(owner);
    mParentObject = owner.get();
    if (owner)
        mOwnerKind = owner->Kind();
}

std::shared_ptr<OutputKelo::Object> ContentObject::PublishedParent() const {
    auto parent = mParent.Object();
    if (!parent)
        return nullptr;
    // The aliasing constructor shares ownership with the owner while pointing at its published
    // base, so the handle keeps the whole object alive.
    return std::shared_ptr<OutputKelo::Object>(parent, parent->Published());
}

std::shared_ptr<OutputKelo::Document> ContentObject::PublishedDocument() const {
    return mDocument.Object();
}

void ContentObject::CheckOwnerNotEmitted() const {
    // The order matters: mParentObject is dereferenced only once the link is known to hold.
    if (!mParent.IsSet() || mParentObject->IsEmitted() || !mDocument.IsSet())
        RaiseTargetEmitted(KindName(mOwnerKind));
}

void ContentObject::CatchUpBody() const { Doc().CatchUpBody(); }

void ContentObject::CheckDocumentNotFinished() const {
    auto document = mDocument.Object();
    if (!document || document->Finished())
        RaiseTargetEmitted(KindName(ObjectKind::Document));
}

void ContentObject::CheckDocumentNotEmitted() const {
    auto document = mDocument.Object();
    if (!document || document->Emitted())
        RaiseTargetEmitted(KindName(ObjectKind::Document));
}

void ContentObject::CheckFormatOwner(std::initializer_list<ObjectKind> elementOwners,
                                     std::string_view reportAs) const {
    if (mOwnerKind == ObjectKind::ParagraphStyle || mOwnerKind == ObjectKind::TextStyle) {
        CheckDocumentNotEmitted();
        return;
    }
    // A list level's number is written with the list tables, after the body.
    if (mOwnerKind == ObjectKind::ListLevel) {
        CheckDocumentNotFinished();
        return;
    }
    // An owner kind that is not in the list falls through the loop, and the change is allowed.
    for (ObjectKind element : elementOwners) {
        if (mOwnerKind != element)
            continue;
        if (!mParent.IsSet() || mParentObject->IsEmitted() || !mDocument.IsSet())
            RaiseTargetEmitted(reportAs.empty() ? KindName(mOwnerKind) : reportAs);
    }
}

void ContentObject::SetLength(std::int16_t &field, double value) {
    CheckNotEmitted();
    field = Doc().ToTwips16(value);
}

void ContentObject::SetLength(std::int16_t &field, double value, SizeRule rule) {
    CheckNotEmitted();
    std::int16_t twips = Doc().ToTwips16(value);
    ValidateSize(twips, rule);
    field = twips;
}

double ContentObject::GetLength(std::int16_t twips) const { return Doc().FromTwips(twips); }

void ContentObject::SetPoints(double &field, double value, double unitsPerPoint) {
    CheckNotEmitted();
    // The writers put the value into the file as a whole number of twips,
    // half points or 240ths of a line, which a reader takes as 16 bits.
    double written = value * unitsPerPoint;
    // NaN would pass both comparisons, hence isfinite. The upper bound is exclusive at 32768: at
    // 20 units per point, 1638.375 gives 32767.5 and passes, while 1638.4 gives 32768 and raises
    // overflow.
    if (!std::isfinite(written) || written < std::numeric_limits<std::int16_t>::min() ||
        written >= std::numeric_limits<std::int16_t>::max() + 1.0)
        RaiseLibraryRuntimeError(Kelo::errOverflow);
    field = value;
}

void ContentObject::SetPoints(double &field, double value, SizeRule rule, double unitsPerPoint) {
    // Works on a copy, because SetPoints stores before the size rule is tested; the field changes
    // only when both checks pass.
    double kept = field;
    SetPoints(kept, value, unitsPerPoint);
    ValidateSize(value * unitsPerPoint, rule);
    field = kept;
}

void ContentObject::SetWhole(std::int16_t &field, double value) {
    CheckNotEmitted();
    field = RoundToInteger(value);
}

void ContentObject::SetWhole(std::int16_t &field, double value, SizeRule rule) {
    CheckNotEmitted();
    std::int16_t whole = RoundToInteger(value);
    ValidateSize(whole, rule);
    field = whole;
}

void ValidateEnumRange(std::int32_t value, std::int32_t last, const char *rangeName) {
    // Valid values start at 1, so an enum value of 0 is out of range.
    ValidateRange(value, 1, last, rangeName);
}

// The names come from the same macro list as the enumeration, so a kind's value is its index:
// Section is 1 and names[1] is "Section". Giving an enumerator an explicit value would break this.
std::string_view KindName(ObjectKind kind) {
    static constexpr std::string_view names[] = {
#define OUTPUTKELO_KIND_NAME(name) #name,
        OUTPUTKELO_OBJECT_KINDS(OUTPUTKELO_KIND_NAME)
#undef OUTPUTKELO_KIND_NAME
    };
    return names[static_cast<std::size_t>(kind)];
}

void RaiseTargetEmitted(std::string_view kind) {
    RaiseLibraryError(okErrTargetEmitted, {std::string(kind)});
}

} // namespace Impl
} // namespace OutputKelo

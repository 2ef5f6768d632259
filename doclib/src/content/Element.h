#pragma once

#include <memory>
#include <utility>

#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// The life cycle every element of the streamed body shares. An element is
// emitted once (its start, or the whole of it, is written), finished once
// (its current children finished, then its end written), and frozen from its
// emission on. A container finishes its current child before it adds the
// next, and holds only the current child of each kind. A class states only
// what differs: its writers and its children.
template <class Public> class Element : public Content<Public> {
public:
    bool IsEmitted() const override { return mEmitted; }
    bool IsFinished() const { return mFinished; }

    // Writes the start, or the whole element, once. The flag is set only when
    // the writer returns, so a writer that fails leaves the element unmarked.
    void Emit() {
        if (mEmitted)
            return;
        WriteStart();
        mEmitted = true;
    }

    // Emits when needed, finishes the current children and writes the end,
    // once.
    void Finish() {
        if (mFinished)
            return;
        Emit();
        FinishChildren();
        WriteEnd();
        mFinished = true;
    }

protected:
    // The document's writer for the element's start (or the whole element).
    virtual void WriteStart() = 0;
    // The document's writer for the element's end, where it has one.
    virtual void WriteEnd() {}
    // Finishes the current children in the class's fixed order.
    virtual void FinishChildren() {}

    // The element's own flag; an element whose owner or document is gone can
    // never be written, and refuses as its owner would.
    void CheckNotEmitted() const override {
        if (mEmitted)
            RaiseTargetEmitted(KindName(OwnKind()));
        CheckOwnerAlive();
    }

    // The element's kind; a published member of the same name (a shape's
    // Kind setter) does not hide it.
    ObjectKind OwnKind() const { return static_cast<const ContentObject *>(this)->Kind(); }

    void CheckOwnerAlive() const {
        if (!this->mParent.IsSet() || !this->mDocument.IsSet())
            RaiseTargetEmitted(KindName(this->OwnerKind()));
    }

    // An add member: refused once the element is finished (or its owner or
    // document is gone), or while the body file refuses what it was given
    // (nothing changes, and the same call succeeds once there is room);
    // otherwise the element's start is written before its first child,
    // the current children are finished, and the new child becomes the
    // current one of its kind.
    template <class Child, class... Extras>
    std::shared_ptr<Child> AddChild(std::shared_ptr<Child> &current, Extras &&...extras) {
        return AddChildMadeBy(current, [&] {
            return CreateBound<Child>(this->mDocument.Required(), this->shared_from_this(),
                                      std::forward<Extras>(extras)...);
        });
    }
    // AddChild with the new child made by make, once the current children
    // are finished.
    template <class Child, class Make>
    std::shared_ptr<Child> AddChildMadeBy(std::shared_ptr<Child> &current, Make make) {
        if (mFinished)
            RaiseTargetEmitted(KindName(OwnKind()));
        CheckOwnerAlive();
        this->CatchUpBody();
        Emit();
        FinishChildren();
        current = make();
        return current;
    }
    // The element starts its life cycle again, unwritten (an object that
    // takes up new content).
    void Restart() {
        mEmitted = false;
        mFinished = false;
    }
    // Finishes a current child when there is one.
    template <class Child> static void FinishCurrent(const std::shared_ptr<Child> &child) {
        if (child)
            child->Finish();
    }

private:
    bool mEmitted = false;
    bool mFinished = false;
};

} // namespace OutputKelo::Impl

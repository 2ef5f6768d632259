/*
 * Holds the name of a bookmark and whether this mark is its start or its end. Attach fills in
 * both, the setters can change them later, and WriteStart puts the mark out.
 */
#pragma once

#include <string>

#include "OutputKelo/Bookmark.h"
#include "content/Element.h"

namespace OutputKelo::Impl {

// One mark of a bookmark, written whole.
class Bookmark final : public Element<OutputKelo::Bookmark> {
public:
    ObjectKind Kind() const override { return ObjectKind::Bookmark; }

    // Assigns the fields directly, without the Set call that the public setters use.
    void Attach(const std::string &name, bool isStart) {
        mName = name;
        mIsStart = isStart;
    }

    bool Emitted() const override { return IsEmitted(); }
    void IsStart(bool value) override { Set(mIsStart, value); }
    bool IsStart() const override { return mIsStart; }
    void Name(const std::string &value) override { Set(mName, value); }
    std::string Name() const override { return mName; }

private:
    void WriteStart() override;

    bool mIsStart = true;
    std::string mName;
};

} // namespace OutputKelo::Impl

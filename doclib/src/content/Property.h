#pragma once

#include <string>

#include "OutputKelo/Property.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// One document property: name, data type and built-in flag fixed when it is
// made, its value kept as given. Its owner is the document.
class Property final : public Content<OutputKelo::Property> {
public:
    ObjectKind Kind() const override { return ObjectKind::Property; }

    void Attach(const std::string &name, okPropertyDataType dataType, const Kelo::Variant &value,
                bool builtIn) {
        mName = name;
        mDataType = dataType;
        mValue = value;
        mBuiltIn = builtIn;
    }

    void Bookmark(const std::string &value) override { Set(mBookmark, value); }
    std::string Bookmark() const override { return mBookmark; }
    bool BuiltIn() const override { return mBuiltIn; }
    okPropertyDataType DataType() const override { return mDataType; }
    std::string Name() const override { return mName; }
    void Value(const Kelo::Variant &value) override { Set(mValue, value); }
    Kelo::Variant Value() const override { return mValue; }

private:
    void CheckNotEmitted() const override { CheckDocumentNotEmitted(); }

    std::string mName;
    okPropertyDataType mDataType = okTypeText;
    Kelo::Variant mValue;
    bool mBuiltIn = false;
    std::string mBookmark;
};

} // namespace OutputKelo::Impl

#pragma once

#include <string>

#include "OutputKelo/TextItem.h"
#include "content/InlineElement.h"

namespace OutputKelo::Impl {

// A run of text: an RTF fragment with its own optional character format,
// shading and border, written whole.
class TextItem final : public InlineElement<OutputKelo::TextItem> {
public:
    ObjectKind Kind() const override { return ObjectKind::TextItem; }

    // Takes the text, escaped unless raw.
    void Attach(const std::string &text, bool raw);

    void AddSpecial(const std::string &special) override;
    void AddText(const std::string &value) override;
    void AddRawText(const std::string &value) override;
    std::string Text() const override { return mText; }

    const std::string &Fragment() const { return mText; }

private:
    void WriteStart() override;

    std::string mText;
};

} // namespace OutputKelo::Impl

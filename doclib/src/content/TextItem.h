#pragma once

#include <string>

#include "OutputKelo/TextItem.h"
#include "content/InlineElement.h"

namespace OutputKelo::Impl {

// The name a refused raw text or special is reported under.
inline constexpr const char *RawTextName = "TextItem.Text";

// A run of text: an RTF fragment with its own optional character format,
// shading and border, written whole. Raw RTF is taken as it is, but only
// when it stays inside the run's group.
class TextItem final : public InlineElement<OutputKelo::TextItem> {
public:
    ObjectKind Kind() const override { return ObjectKind::TextItem; }

    // Takes the text, escaped unless raw.
    void Attach(const std::string &text, bool raw);
    // A released run (see Released) takes up the next run of its paragraph,
    // as one made anew with the text.
    void Renew(const std::string &text, bool raw);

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

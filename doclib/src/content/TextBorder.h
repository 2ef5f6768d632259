#pragma once

#include <memory>

#include "OutputKelo/TextBorder.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// The border around a text run, a field or the text of a character style.
class TextBorder final : public Content<OutputKelo::TextBorder> {
public:
    ObjectKind Kind() const override { return ObjectKind::TextBorder; }

    void Attach(const std::shared_ptr<Impl::Document> &document,
                const std::shared_ptr<ContentObject> &owner);
    // Takes Style, Width and Color of source, the guard switched off.
    void CopyFrom(const OutputKelo::TextBorder *source);

    void Color(OleColor value) override;
    OleColor Color() const override { return mColor; }
    // The character-border writer has a word only for the 24 border styles, so
    // any other value is refused as for every other border.
    void Style(okBorderStyle value) override;
    okBorderStyle Style() const override { return mStyle; }
    void Width(double value) override;
    double Width() const override { return mWidth; }

private:
    void CheckNotEmitted() const;

    bool mCopying = false;
    okBorderStyle mStyle = okBSNone;
    double mWidth = 1.0;
    OleColor mColor = 0;
};

} // namespace OutputKelo::Impl

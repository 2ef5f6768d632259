#pragma once

#include <cstdint>
#include <memory>

#include "OutputKelo/Background.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// The shading or pattern behind a paragraph, a text run, a style or a cell.
class Background final : public Content<OutputKelo::Background> {
public:
    ObjectKind Kind() const override { return ObjectKind::Background; }

    void Attach(const std::shared_ptr<Impl::Document> &document,
                const std::shared_ptr<ContentObject> &owner);
    // Takes every value of source through the setters, the guard switched off.
    void CopyFrom(const OutputKelo::Background *source);

    void BackColor(OleColor value) override;
    OleColor BackColor() const override { return mBackColor; }
    void Color(OleColor value) override;
    OleColor Color() const override { return mColor; }
    void Shading(double value) override;
    double Shading() const override { return mShading; }
    void Texture(okTexture value) override;
    okTexture Texture() const override { return mTexture; }

private:
    void CheckNotEmitted() const;

    bool mCopying = false;
    okTexture mTexture = okTextureNone;
    std::int16_t mShading = 0;
    OleColor mColor = 0;
    OleColor mBackColor = 0xFFFFFF;
};

} // namespace OutputKelo::Impl

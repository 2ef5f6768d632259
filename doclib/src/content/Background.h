/*
 * Keeps two colours, a shading amount and a texture for the object that owns them. Reads return
 * the stored fields directly, while writes go through the base's Set helpers; CheckNotEmitted
 * supplies this class's own rule for when a change is allowed.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "OutputKelo/Background.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// The shading or pattern behind a paragraph, a text run, a style or a cell.
class Background final : public FormatPart<OutputKelo::Background> {
public:
    ObjectKind Kind() const override { return ObjectKind::Background; }

    void CopyFrom(const OutputKelo::Background *source);

    void BackColor(OleColor value) override { Set(mBackColor, value); }
    OleColor BackColor() const override { return mBackColor; }
    void Color(OleColor value) override { Set(mColor, value); }
    OleColor Color() const override { return mColor; }
    // The value is stored in a 16-bit integer, so Shading() gives back a whole number even though
    // both signatures use double.
    void Shading(double value) override { SetWhole(mShading, value); }
    double Shading() const override { return mShading; }
    void Texture(okTexture value) override {
        SetEnum(mTexture, value, okTextureShaded, "Background.Texture");
    }
    okTexture Texture() const override { return mTexture; }

private:
    void CheckNotEmitted() const override;

    okTexture mTexture = okTextureNone;
    std::int16_t mShading = 0;
    OleColor mColor = 0;
    OleColor mBackColor = 0xFFFFFF;
};

} // namespace OutputKelo::Impl

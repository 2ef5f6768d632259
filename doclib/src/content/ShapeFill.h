/*
 * Holds the fill settings of one shape, or of the document on behalf of shapes that never made
 * their own, until the shape's writer reads them back. A fill has to be complete before its shape
 * gets a first paragraph, because that writes the shape and freezes its parts. Fractions and
 * angles stay as the caller gave them; the setters convert them only to see that the file can hold
 * them.
 */
#pragma once

#include <string>

#include "OutputKelo/ShapeFill.h"
#include "content/ShapePart.h"

namespace OutputKelo::Impl {

class ShapeFill final : public ShapePart<OutputKelo::ShapeFill> {
public:
    void BackColor(OleColor value) override { Set(mBackColor, value); }
    OleColor BackColor() const override { return mBackColor; }
    void BackOpacity(double value) override { SetWritten(mBackOpacity, value, ShapeFraction); }
    double BackOpacity() const override { return mBackOpacity; }
    void Color(OleColor value) override { Set(mColor, value); }
    OleColor Color() const override { return mColor; }
    void Opacity(double value) override { SetWritten(mOpacity, value, ShapeFraction); }
    double Opacity() const override { return mOpacity; }
    // Shape::WriteStart takes the picture of an in-line picture frame from this name, and leaves
    // that shape out of the output while the name is empty. A file that is refused leaves the
    // earlier name in place.
    void Picture(const std::string &value) override { SetPicture(mPicture, value); }
    std::string Picture() const override { return mPicture; }
    void ShadeAngle(double value) override { SetWritten(mShadeAngle, value, ShapeFixed); }
    double ShadeAngle() const override { return mShadeAngle; }
    void ShadeArray(const std::string &value) override { Set(mShadeArray, value); }
    std::string ShadeArray() const override { return mShadeArray; }
    void ShadeFocus(bool value) override { Set(mShadeFocus, value); }
    bool ShadeFocus() const override { return mShadeFocus; }
    void ShadeToBottom(double value) override { SetWritten(mShadeToBottom, value, ShapeFraction); }
    double ShadeToBottom() const override { return mShadeToBottom; }
    // Left and top are tried with the far-side conversion, right and bottom with ShapeFraction.
    // Each setter must use the same conversion as the writer, or a value could pass here and still
    // fail in Finish.
    void ShadeToLeft(double value) override {
        SetWritten(mShadeToLeft, value, ShapeFractionFromFarSide);
    }
    double ShadeToLeft() const override { return mShadeToLeft; }
    void ShadeToRight(double value) override { SetWritten(mShadeToRight, value, ShapeFraction); }
    double ShadeToRight() const override { return mShadeToRight; }
    void ShadeToTop(double value) override {
        SetWritten(mShadeToTop, value, ShapeFractionFromFarSide);
    }
    double ShadeToTop() const override { return mShadeToTop; }
    void Style(okShapeFillStyle value) override {
        SetEnum(mStyle, value, okSFSShadeRect, "ShapeFill.Style");
    }
    okShapeFillStyle Style() const override { return mStyle; }

private:
    okShapeFillStyle mStyle = okSFSNone;
    OleColor mColor = 0;
    double mOpacity = 100.0;
    OleColor mBackColor = 0;
    double mBackOpacity = 100.0;
    double mShadeAngle = 0.0;
    bool mShadeFocus = false;
    double mShadeToTop = 0.0;
    double mShadeToLeft = 0.0;
    double mShadeToRight = 0.0;
    double mShadeToBottom = 0.0;
    std::string mShadeArray;
    std::string mPicture;
};

} // namespace OutputKelo::Impl

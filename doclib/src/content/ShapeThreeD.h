/*
 * Collects the extrusion, rotation and lighting settings of a shape until the shape is written.
 * The values fall into three groups that are checked differently: lengths are turned into twips,
 * fractions and angles stay as given after a trial conversion, and flags, colours and plain whole
 * numbers are stored directly. A new property has to join the group that matches how the writer
 * converts it, so that a value the file cannot hold is refused by its setter and not in Finish.
 */
#pragma once

#include <cstdint>

#include "OutputKelo/ShapeThreeD.h"
#include "content/ShapePart.h"

namespace OutputKelo::Impl {

class ShapeThreeD final : public ShapePart<OutputKelo::ShapeThreeD> {
public:
    void Metallic(bool value) override { Set(mMetallic, value); }
    bool Metallic() const override { return mMetallic; }
    // The percentage-like settings share ShapeFraction as their trial conversion; its result is
    // dropped, and the getter returns exactly what was set.
    void AmbientIntensity(double value) override {
        SetWritten(mAmbientIntensity, value, ShapeFraction);
    }
    double AmbientIntensity() const override { return mAmbientIntensity; }
    void ConstrainRotation(bool value) override { Set(mConstrainRotation, value); }
    bool ConstrainRotation() const override { return mConstrainRotation; }
    void Diffuse(double value) override { SetWritten(mDiffuse, value, ShapeFraction); }
    double Diffuse() const override { return mDiffuse; }
    // Stored in whole twips, so a value can read back slightly changed: in a document measured in
    // points, 1.01 is 20.2 twips, is kept as 20 and reads back as 1.0. The upper limit comes from
    // the file's English metric units, 635 to the twip: 3381864 twips give 2147483640 and still
    // fit 32 bits, one twip more does not.
    void EdgeThickness(double value) override { SetLength32(mEdgeThickness, value); }
    double EdgeThickness() const override { return GetLength32(mEdgeThickness); }
    void ExtrudeBackward(double value) override { SetLength32(mExtrudeBackward, value); }
    double ExtrudeBackward() const override { return GetLength32(mExtrudeBackward); }
    void ExtrudeColor(OleColor value) override { Set(mExtrudeColor, value); }
    OleColor ExtrudeColor() const override { return mExtrudeColor; }
    void ExtrudeForward(double value) override { SetLength32(mExtrudeForward, value); }
    double ExtrudeForward() const override { return GetLength32(mExtrudeForward); }
    void FillHarsh(bool value) override { Set(mFillHarsh, value); }
    bool FillHarsh() const override { return mFillHarsh; }
    double FillIntensity() const override { return mFillIntensity; }
    void FillIntensity(double value) override { SetWritten(mFillIntensity, value, ShapeFraction); }
    // The light positions are plain numbers, not lengths: they do not pass through the document's
    // unit and read back unchanged.
    void FillX(std::int32_t value) override { Set(mFillX, value); }
    std::int32_t FillX() const override { return mFillX; }
    void FillY(std::int32_t value) override { Set(mFillY, value); }
    std::int32_t FillY() const override { return mFillY; }
    void FillZ(std::int32_t value) override { Set(mFillZ, value); }
    std::int32_t FillZ() const override { return mFillZ; }
    void KeyHarsh(bool value) override { Set(mKeyHarsh, value); }
    bool KeyHarsh() const override { return mKeyHarsh; }
    void KeyIntensity(double value) override { SetWritten(mKeyIntensity, value, ShapeFraction); }
    double KeyIntensity() const override { return mKeyIntensity; }
    void KeyX(std::int32_t value) override { Set(mKeyX, value); }
    std::int32_t KeyX() const override { return mKeyX; }
    void KeyY(std::int32_t value) override { Set(mKeyY, value); }
    std::int32_t KeyY() const override { return mKeyY; }
    void KeyZ(std::int32_t value) override { Set(mKeyZ, value); }
    std::int32_t KeyZ() const override { return mKeyZ; }
    void Parallel(bool value) override { Set(mParallel, value); }
    bool Parallel() const override { return mParallel; }
    // Kept unrounded, unlike Shape::Rotation. Set to 0.1, this reads back as 0.1, while the
    // shape's own keeps 0.1 * 65536 = 6553.6 as 6554 and reads back about 0.100006.
    void Rotation(double value) override { SetWritten(mRotation, value, ShapeFixed); }
    double Rotation() const override { return mRotation; }
    void RotationCenter(bool value) override { Set(mRotationCenter, value); }
    bool RotationCenter() const override { return mRotationCenter; }
    // X and Y of the centre are fractions, whereas Z is a distance, so the three cannot share one
    // check.
    void RotationCenterX(double value) override {
        SetWritten(mRotationCenterX, value, ShapeFraction);
    }
    double RotationCenterX() const override { return mRotationCenterX; }
    void RotationCenterY(double value) override {
        SetWritten(mRotationCenterY, value, ShapeFraction);
    }
    double RotationCenterY() const override { return mRotationCenterY; }
    // The caller passes twips here whatever the document's unit is, unlike the extrusion lengths.
    // The lambda returns nothing because TwipsToEmu is called just for the error it raises when
    // the metric value would not fit 32 bits.
    void RotationCenterZ(std::int32_t value) override {
        SetWritten(mRotationCenterZ, value, [](std::int32_t twips) { TwipsToEmu(twips); });
    }
    std::int32_t RotationCenterZ() const override { return mRotationCenterZ; }
    // A whole number with a conversion of its own, so it must not be moved to ShapeFixed like the
    // other angles unless the writer changes with it.
    void ExtrudeAngle(std::int32_t value) override {
        SetWritten(mExtrudeAngle, value, ExtrudeAngleFixed);
    }
    std::int32_t ExtrudeAngle() const override { return mExtrudeAngle; }
    void Specular(double value) override { SetWritten(mSpecular, value, ShapeFraction); }
    double Specular() const override { return mSpecular; }
    void Style(okShapeThreeDStyle value) override {
        SetEnum(mStyle, value, okS3DBoundingBox, "ShapeThreeD.Style");
    }
    okShapeThreeDStyle Style() const override { return mStyle; }
    void UseExtrusionColor(bool value) override { Set(mUseExtrusionColor, value); }
    bool UseExtrusionColor() const override { return mUseExtrusionColor; }
    void XRotation(double value) override { SetWritten(mXRotation, value, ShapeFixed); }
    double XRotation() const override { return mXRotation; }
    void XRotationAxis(std::int32_t value) override { Set(mXRotationAxis, value); }
    std::int32_t XRotationAxis() const override { return mXRotationAxis; }
    void YRotation(double value) override { SetWritten(mYRotation, value, ShapeFixed); }
    double YRotation() const override { return mYRotation; }
    void YRotationAxis(std::int32_t value) override { Set(mYRotationAxis, value); }
    std::int32_t YRotationAxis() const override { return mYRotationAxis; }
    void ZRotationAxis(std::int32_t value) override { Set(mZRotationAxis, value); }
    std::int32_t ZRotationAxis() const override { return mZRotationAxis; }

private:
    okShapeThreeDStyle mStyle = okS3DNone;
    double mSpecular = 100.0;
    double mDiffuse = 60.0;
    // The three lengths are in twips: 20 is one point, and the 720 of mExtrudeBackward is half an
    // inch.
    std::int32_t mEdgeThickness = 20;
    std::int32_t mExtrudeForward = 0;
    std::int32_t mExtrudeBackward = 720;
    OleColor mExtrudeColor = 0;
    bool mUseExtrusionColor = false;
    double mYRotation = 0.0;
    double mXRotation = 0.0;
    std::int32_t mYRotationAxis = 0;
    std::int32_t mXRotationAxis = 0;
    std::int32_t mZRotationAxis = 0;
    double mRotation = 0.0;
    bool mRotationCenter = true;
    double mRotationCenterX = 0.0;
    double mRotationCenterY = 0.0;
    std::int32_t mRotationCenterZ = 0;
    std::int32_t mExtrudeAngle = 225;
    double mAmbientIntensity = 25.0;
    // The key light and the fill light start at opposite X positions, 50000 and -50000, with Y and
    // Z at zero.
    std::int32_t mKeyX = 50000;
    std::int32_t mKeyY = 0;
    std::int32_t mKeyZ = 0;
    double mKeyIntensity = 50.0;
    std::int32_t mFillX = -50000;
    std::int32_t mFillY = 0;
    std::int32_t mFillZ = 0;
    double mFillIntensity = 100.0;
    bool mParallel = true;
    bool mKeyHarsh = false;
    bool mFillHarsh = false;
    bool mConstrainRotation = true;
    bool mMetallic = false;
};

} // namespace OutputKelo::Impl

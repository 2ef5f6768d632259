/*
 * Declares the abstract interface for the 3-D settings of a shape, reached through
 * Shape::ThreeD(). The values are set and read one by one through overloads that share a name, and
 * no call here sets a whole light, axis or centre at once. Argument types differ between
 * neighbouring settings, some taking double and others std::int32_t, so a caller must check the
 * type before passing a fraction.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;

// A shape's 3-D effect: extrusion, surface, two lights and the rotation in
// space. EdgeThickness, ExtrudeForward and ExtrudeBackward are lengths kept
// in 32 bits; the other values are kept as given.
class OUTPUTKELO_API ShapeThreeD : public Object {
public:
    virtual void Metallic(bool value) = 0;
    virtual bool Metallic() const = 0;
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual void AmbientIntensity(double value) = 0;
    virtual double AmbientIntensity() const = 0;
    virtual void ConstrainRotation(bool value) = 0;
    virtual bool ConstrainRotation() const = 0;
    virtual void Diffuse(double value) = 0;
    virtual double Diffuse() const = 0;
    // A double has more precision than 32 bits can hold, so the value read back may differ
    // slightly from the one set; compare it with a tolerance.
    virtual void EdgeThickness(double value) = 0;
    virtual double EdgeThickness() const = 0;
    virtual void ExtrudeBackward(double value) = 0;
    virtual double ExtrudeBackward() const = 0;
    virtual void ExtrudeColor(OleColor value) = 0;
    virtual OleColor ExtrudeColor() const = 0;
    virtual void ExtrudeForward(double value) = 0;
    virtual double ExtrudeForward() const = 0;
    virtual void FillHarsh(bool value) = 0;
    virtual bool FillHarsh() const = 0;
    virtual double FillIntensity() const = 0;
    virtual void FillIntensity(double value) = 0;
    // The light coordinates are whole numbers. A double passed here is converted without an error
    // and loses its fraction: 2.9 arrives as 2 and -2.9 as -2.
    virtual void FillX(std::int32_t value) = 0;
    virtual std::int32_t FillX() const = 0;
    virtual void FillY(std::int32_t value) = 0;
    virtual std::int32_t FillY() const = 0;
    virtual void FillZ(std::int32_t value) = 0;
    virtual std::int32_t FillZ() const = 0;
    virtual void KeyHarsh(bool value) = 0;
    virtual bool KeyHarsh() const = 0;
    virtual void KeyIntensity(double value) = 0;
    virtual double KeyIntensity() const = 0;
    virtual void KeyX(std::int32_t value) = 0;
    virtual std::int32_t KeyX() const = 0;
    virtual void KeyY(std::int32_t value) = 0;
    virtual std::int32_t KeyY() const = 0;
    virtual void KeyZ(std::int32_t value) = 0;
    virtual std::int32_t KeyZ() const = 0;
    virtual void Parallel(bool value) = 0;
    virtual bool Parallel() const = 0;
    virtual void Rotation(double value) = 0;
    virtual double Rotation() const = 0;
    // A switch, not a coordinate. A number passed by mistake still compiles and becomes true
    // unless it is zero.
    virtual void RotationCenter(bool value) = 0;
    virtual bool RotationCenter() const = 0;
    virtual void RotationCenterX(double value) = 0;
    virtual double RotationCenterX() const = 0;
    virtual void RotationCenterY(double value) = 0;
    virtual double RotationCenterY() const = 0;
    // Whole numbers only, unlike the X and Y centres: 0.5 reaches those two intact but arrives
    // here as 0.
    virtual void RotationCenterZ(std::int32_t value) = 0;
    virtual std::int32_t RotationCenterZ() const = 0;
    virtual void ExtrudeAngle(std::int32_t value) = 0;
    virtual std::int32_t ExtrudeAngle() const = 0;
    virtual void Specular(double value) = 0;
    virtual double Specular() const = 0;
    virtual void Style(okShapeThreeDStyle value) = 0;
    virtual okShapeThreeDStyle Style() const = 0;
    virtual void UseExtrusionColor(bool value) = 0;
    virtual bool UseExtrusionColor() const = 0;
    virtual void XRotation(double value) = 0;
    virtual double XRotation() const = 0;
    virtual void XRotationAxis(std::int32_t value) = 0;
    virtual std::int32_t XRotationAxis() const = 0;
    virtual void YRotation(double value) = 0;
    virtual double YRotation() const = 0;
    virtual void YRotationAxis(std::int32_t value) = 0;
    virtual std::int32_t YRotationAxis() const = 0;
    // The Z axis has this whole-number setting but no ZRotation beside it, unlike X and Y, which
    // have both.
    virtual void ZRotationAxis(std::int32_t value) = 0;
    virtual std::int32_t ZRotationAxis() const = 0;

protected:
    ~ShapeThreeD() override;
};

} // namespace OutputKelo

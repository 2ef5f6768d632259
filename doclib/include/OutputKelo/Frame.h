#pragma once

#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;

// The position of a paragraph or a table row on the page: its size, where it
// stands measured from a reference area, and how text flows around it.
// Nothing of it is written unless Visible is True. Lengths are in the unit of
// ScaleMode; the frame can change until its owner is written.
class OUTPUTKELO_API Frame : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    // 0: the height is not given.
    virtual void Height(double value) = 0;
    virtual double Height() const = 0;
    // True: Height is exact; False: Height is the least height.
    virtual void HeightExact(bool value) = 0;
    virtual bool HeightExact() const = 0;
    virtual void Visible(bool value) = 0;
    virtual bool Visible() const = 0;
    // The distance from the horizontal reference when OrientationX is
    // okFOHNone; may be negative.
    virtual void Left(double value) = 0;
    virtual double Left() const = 0;
    virtual void LockAnchor(bool value) = 0;
    virtual bool LockAnchor() const = 0;
    virtual void OrientationY(okFrameOrientationY value) = 0;
    virtual okFrameOrientationY OrientationY() const = 0;
    virtual void OrientationX(okFrameOrientationX value) = 0;
    virtual okFrameOrientationX OrientationX() const = 0;
    virtual void ReferenceX(okFrameReferenceX value) = 0;
    virtual okFrameReferenceX ReferenceX() const = 0;
    virtual void ReferenceY(okFrameReferenceY value) = 0;
    virtual okFrameReferenceY ReferenceY() const = 0;
    // The distances between the frame and the text around it.
    virtual void TextWrapX(double value) = 0;
    virtual double TextWrapX() const = 0;
    virtual void TextWrapY(double value) = 0;
    virtual double TextWrapY() const = 0;
    // The distance from the vertical reference when OrientationY is
    // okFOVNone; may be negative.
    virtual void Top(double value) = 0;
    virtual double Top() const = 0;
    // 0: the width is not given.
    virtual void Width(double value) = 0;
    virtual double Width() const = 0;
    virtual void Wrap(okFrameWrap value) = 0;
    virtual okFrameWrap Wrap() const = 0;

protected:
    ~Frame() override;
};

} // namespace OutputKelo

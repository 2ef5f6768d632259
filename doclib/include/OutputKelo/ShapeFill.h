#pragma once

#include <memory>
#include <string>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;

// How a shape's inside is filled. Percentages and angles are kept as given.
class OUTPUTKELO_API ShapeFill : public Object {
public:
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual void BackColor(OleColor value) = 0;
    virtual OleColor BackColor() const = 0;
    virtual void BackOpacity(double value) = 0;
    virtual double BackOpacity() const = 0;
    virtual void Color(OleColor value) = 0;
    virtual OleColor Color() const = 0;
    virtual void Opacity(double value) = 0;
    virtual double Opacity() const = 0;
    // A picture file (.jpg, .jpeg, .bmp, .gif, .emf, .wmf) for a picture fill
    // or a picture frame; checked when the shape is written.
    virtual void Picture(const std::string &value) = 0;
    virtual std::string Picture() const = 0;
    virtual void ShadeAngle(double value) = 0;
    virtual double ShadeAngle() const = 0;
    // Colours and their positions in percent: "colour,position,colour,...".
    virtual void ShadeArray(const std::string &value) = 0;
    virtual std::string ShadeArray() const = 0;
    virtual void ShadeFocus(bool value) = 0;
    virtual bool ShadeFocus() const = 0;
    virtual void ShadeToBottom(double value) = 0;
    virtual double ShadeToBottom() const = 0;
    virtual void ShadeToLeft(double value) = 0;
    virtual double ShadeToLeft() const = 0;
    virtual void ShadeToRight(double value) = 0;
    virtual double ShadeToRight() const = 0;
    virtual void ShadeToTop(double value) = 0;
    virtual double ShadeToTop() const = 0;
    virtual void Style(okShapeFillStyle value) = 0;
    virtual okShapeFillStyle Style() const = 0;

protected:
    ~ShapeFill() override;
};

} // namespace OutputKelo

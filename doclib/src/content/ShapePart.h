#pragma once

#include <cstdint>
#include <string>

#include "content/ContentObject.h"
#include "writers/EmitPicture.h"
#include "writers/EmitShape.h"
#include "writers/EmitShapeParts.h"

namespace OutputKelo::Impl {

// What the six parts of a shape share: they are frozen once their shape is
// written, and the document's own parts, which stand in for a part a shape
// never created, never refuse.
template <class Public> class ShapePart : public Content<Public> {
public:
    ObjectKind Kind() const override { return ObjectKind::ShapePart; }

protected:
    void CheckNotEmitted() const override { this->CheckFormatOwner({ObjectKind::Shape}); }

    // A length kept as 32-bit twips; the writer puts it in English metric
    // units, which must fit 32 bits as well.
    void SetLength32(std::int32_t &field, double value) {
        CheckNotEmitted();
        std::int32_t twips = this->Doc().ToTwips(value);
        TwipsToEmu(twips);
        field = twips;
    }
    // A value the writer puts into the file through written: the setter runs
    // the same conversion, so a value the file cannot hold (NaN, infinite,
    // too large) is refused here, with the conversion's error, and never
    // stops Finish.
    template <class T, class Written> void SetWritten(T &field, T value, Written written) {
        CheckNotEmitted();
        written(value);
        field = value;
    }
    // The same for a size, refused with the range error below the rule's
    // floor as the file holds it.
    template <class T, class Written>
    void SetWritten(T &field, T value, Written written, SizeRule rule) {
        CheckNotEmitted();
        ValidateSize(written(value), rule);
        field = value;
    }
    // A picture file is read when it is named, so a file that cannot be
    // written raises here and the document goes on; empty names none.
    void SetPicture(std::string &field, const std::string &value) {
        CheckNotEmitted();
        if (!value.empty())
            CheckPictureFile(value);
        field = value;
    }
    double GetLength32(std::int32_t twips) const { return this->Doc().FromTwips(twips); }
};

} // namespace OutputKelo::Impl

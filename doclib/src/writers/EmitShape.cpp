/*
 * Writes one drawing shape as RTF: its box and anchoring, a name and value group for each
 * property, then the text inside it. EmitShape and EndShape bracket the content and must be
 * paired, because EmitShape returns with groups still open and EndShape closes them. Between the
 * two, OpenShapeText opens the text group when the first paragraph or row owned by a shape
 * arrives. The three share WriterState: ShapeTextPending tells whether that group is still
 * unopened, ShapeIsPicture which nesting was begun.
 */
#include "writers/EmitShape.h"

#include <memory>
#include <string>

#include "Document.h"
#include "LibraryErrors.h"
#include "content/Shape.h"
#include "content/ShapeFill.h"
#include "content/ShapeLine.h"
#include "content/ShapeTextFormat.h"
#include "writers/EmitPicture.h"
#include "writers/EmitShapeParts.h"

namespace OutputKelo::Impl {

namespace {

// Degrees in 16.16 fixed point, so 360 becomes 23592960.
constexpr std::int64_t FullTurn = 360LL * 65536;

// {\sp{\sn name}{\sv ... }}, the value written by writeValue.
template <class WriteValue>
void EmitProperty(Document &document, std::string_view name, WriteValue writeValue) {
    RtfWriter &w = document.Writer();
    w.OpenGroup();
    w.EmitControlWord("sp");
    w.OpenGroup();
    w.EmitControlWord("sn");
    w.EmitFragment(name);
    w.CloseGroup();
    w.OpenGroup();
    w.EmitControlWord("sv");
    writeValue(w);
    w.CloseGroup();
    w.CloseGroup();
}

// A picture as the value of a property: {\sp{\sn name}{\sv{\pict ...}}}.
// A picture that can no longer be written (its file gone or damaged since it
// was named) is left out, as if it had never been given: the frame stays
// empty, the fill or line goes without it, and the document goes on.
void EmitPictureProperty(Document &document, std::string_view name, const std::string &file) {
    // Prepared before any group is opened, so a failure returns without leaving half a property in
    // the output.
    std::unique_ptr<PreparedPicture> picture = PreparePicture(file);
    if (!picture)
        return;
    EmitProperty(document, name, [&](RtfWriter &w) {
        w.OpenGroup();
        w.EmitControlWord("pict");
        picture->Emit(document, 0, 0);
        w.CloseGroup();
    });
}

void EmitBox(Document &document, const Shape &shape) {
    RtfWriter &w = document.Writer();
    w.EmitControlWord("shpleft", document.ToTwips(shape.Left()));
    w.EmitControlWord("shptop", document.ToTwips(shape.Top()));
    // The far edges are converted from the sum, not added up from two converted lengths, so
    // rounding happens once per edge.
    w.EmitControlWord("shpbottom", document.ToTwips(shape.Top() + shape.Height()));
    w.EmitControlWord("shpright", document.ToTwips(shape.Left() + shape.Width()));
    if (shape.BehindText())
        w.EmitControlWord("shpfblwtxt1");
    switch (shape.ReferenceX()) {
    case okSRXPage:
        w.EmitControlWord("shpbxpage");
        break;
    case okSRXColumn:
        w.EmitControlWord("shpbxcolumn");
        break;
    default:
        w.EmitControlWord("shpbxmargin");
        break;
    }
    switch (shape.ReferenceY()) {
    case okSRYPage:
        w.EmitControlWord("shpbypage");
        break;
    case okSRYParagraph:
        w.EmitControlWord("shpbypara");
        break;
    default:
        w.EmitControlWord("shpbymargin");
        break;
    }
    w.EmitControlWord("shpwr", shape.Wrap());
    // The enumeration counts from one and the file from zero, so the first choice is written as 0.
    w.EmitControlWord("shpwrk", shape.WrapSides() - 1);
    if (shape.LockAnchor())
        w.EmitControlWord("shplockanchor");
}

void EmitProperties(Document &document, const Shape &shape) {
    // A turn the other way is the same angle within one turn.
    std::int64_t rotation = shape.RotationFixed() % FullTurn;
    // The remainder keeps the sign of the angle: -90 degrees is -5898240, and adding a full turn
    // gives 17694720, which is 270 degrees. Whole turns come out as 0 and are not written.
    if (rotation < 0)
        rotation += FullTurn;
    if (rotation != 0)
        EmitShapeProperty(document, "rotation", rotation);
    EmitShapeProperty(document, "dxWrapDistLeft", TwipsToEmu(document.ToTwips(shape.WrapLeft())));
    EmitShapeProperty(document, "dxWrapDistRight", TwipsToEmu(document.ToTwips(shape.WrapRight())));
    EmitShapeProperty(document, "dxWrapDistTop", TwipsToEmu(document.ToTwips(shape.WrapTop())));
    EmitShapeProperty(document, "dxWrapDistBottom",
                      TwipsToEmu(document.ToTwips(shape.WrapBottom())));
    if (shape.BehindText())
        EmitShapeProperty(document, "fBehindDocument", 1);
    for (std::int32_t i = 1; i <= 10; ++i) {
        // An adjustment of zero is left out. The first has no number in its name; the others run
        // from adjust2Value to adjust10Value.
        if (std::int32_t value = shape.AdjustValues(i)) {
            std::string name = i == 1 ? "adjustValue" : "adjust" + std::to_string(i) + "Value";
            EmitShapeProperty(document, name, value);
        }
    }
    EmitShapeFill(document, shape.FillPart());
    // A picture has no frame line of its own; readers draw one unless told
    // otherwise, so a picture whose line the client never touched says so.
    if (shape.ShapeKind() == okSKPictureFrame && !shape.HasLine())
        EmitShapeProperty(document, "fLine", 0);
    else
        EmitShapeLine(document, shape.LinePart());
    EmitShapeShadow(document, shape.ShadowPart());
    EmitShapeThreeD(document, shape.ThreeDPart(), shape.ShadowPart());
    EmitShapeWordArt(document, shape.WordArtPart());

    const ShapeFill &fill = shape.FillPart();
    const ShapeLine &line = shape.LinePart();
    // For a picture frame the fill's picture is the frame's content and goes out as pib. The
    // return keeps the same picture from being written again as fillBlip.
    if (shape.ShapeKind() == okSKPictureFrame) {
        // A frame whose picture was never given (or was refused) stays an
        // empty frame with its line.
        if (!fill.Picture().empty())
            EmitPictureProperty(document, "pib", fill.Picture());
        return;
    }
    // A picture kept in a fill of another style, such as a plain shade, is ignored here; the style
    // decides whether it is used.
    if (!fill.Picture().empty() && (fill.Style() == okSFSPattern || fill.Style() == okSFSPicTile ||
                                    fill.Style() == okSFSPicStretch))
        EmitPictureProperty(document, "fillBlip", fill.Picture());
    if (!line.Picture().empty() &&
        (line.Texture() == okSLTPattern || line.Texture() == okSLTPicture))
        EmitPictureProperty(document, "lineFillBlip", line.Picture());
}

void EmitTextBox(Document &document, const Shape &shape) {
    const ShapeTextFormat &text = shape.TextFormatPart();
    // The text is identified by the same index that EmitShape writes as shplid, and hspNext refers
    // to the following shape by its index. A next index of 0 means that no shape follows.
    EmitShapeProperty(document, "lTxid", shape.Index());
    EmitShapeProperty(document, "dxTextLeft", TwipsToEmu(document.ToTwips(text.SpacingLeft())));
    EmitShapeProperty(document, "dxTextRight", TwipsToEmu(document.ToTwips(text.SpacingRight())));
    EmitShapeProperty(document, "dxTextTop", TwipsToEmu(document.ToTwips(text.SpacingTop())));
    EmitShapeProperty(document, "dxTextBottom", TwipsToEmu(document.ToTwips(text.SpacingBottom())));
    EmitShapeProperty(document, "txflTextFlow", text.Flow() - 1);
    if (shape.NextIndex() != 0)
        EmitShapeProperty(document, "hspNext", shape.NextIndex());
}

} // namespace

std::int32_t TwipsToEmu(std::int64_t twips) {
    // One twip is 635 units, so 1440 twips give 914400. The product is formed in 64 bits and
    // checked before narrowing; 3381864 twips is the largest length that fits.
    std::int64_t emu = twips * 635;
    if (emu < INT32_MIN || emu > INT32_MAX)
        RaiseLibraryRuntimeError(Kelo::errOverflow);
    return static_cast<std::int32_t>(emu);
}

// An empty value still produces the property, with its name and an sv group that holds no text.
void EmitShapeProperty(Document &document, std::string_view name, std::string_view value) {
    EmitProperty(document, name, [&](RtfWriter &w) {
        if (!value.empty())
            w.EmitFragment(value);
    });
}

void EmitShapeProperty(Document &document, std::string_view name, std::int64_t value) {
    EmitShapeProperty(document, name, std::to_string(value));
}

void EmitShape(Document &document, const Shape &shape) {
    RtfWriter &w = document.Writer();
    WriterState &state = document.State();
    bool picture = shape.IsInlinePicture();
    w.OpenGroup();
    w.EmitControlWord(picture ? "pict" : "shp");
    w.OpenDestination();
    if (picture) {
        w.EmitControlWord("picprop");
    } else {
        w.EmitControlWord("shpinst");
        // A floating shape has one more group inside its instructions, for the box and the
        // properties. It is closed before the text box properties, which belong to the
        // instructions themselves.
        w.OpenGroup();
    }
    w.EmitControlWord("shplid", shape.Index());
    EmitShapeProperty(document, "shapeType", shape.ShapeKind());
    if (shape.FlipH())
        EmitShapeProperty(document, "fFlipH", 1);
    if (shape.FlipV())
        EmitShapeProperty(document, "fFlipV", 1);
    // A picture in line needs no box or anchoring, so only picprop is closed and the pict group
    // stays open for the data. A floating shape returns with two groups open, shp and shpinst.
    if (picture) {
        w.CloseGroup();
    } else {
        EmitBox(document, shape);
        EmitProperties(document, shape);
        w.CloseGroup();
        EmitTextBox(document, shape);
        // The instructions stay open: the text box is read only inside them.
    }
    // The shape's text is a flow of its own; the enclosing one goes on after
    // the shape as it was before.
    state.EnterContainer();
    // The text group is only promised here, so a shape without text never gets one.
    state.ShapeTextPending = true;
    state.ShapeIsPicture = picture;
}

void OpenShapeText(Document &document, ObjectKind ownerKind) {
    WriterState &state = document.State();
    // A paragraph or row with another kind of owner leaves the flag set, so the group still waits
    // for the shape's own text.
    if (ownerKind != ObjectKind::Shape || !state.ShapeTextPending)
        return;
    RtfWriter &w = document.Writer();
    w.OpenGroup();
    w.EmitControlWord("shptxt");
    state.ShapeTextPending = false;
}

void EndShape(Document &document, const Shape &shape, PreparedPicture *picture) {
    RtfWriter &w = document.Writer();
    WriterState &state = document.State();
    // A cleared flag means OpenShapeText did open the text group, so there is one more group to
    // close. The paragraph mark has to come before that close to be part of the shape's text.
    if (!state.ShapeTextPending) {
        if (state.LastWasTableRow)
            w.EmitControlWord("par");
        w.CloseGroup();
    }
    // The picture data follows picprop inside the pict group, sized in twips. With no prepared
    // picture the group is closed without data.
    if (state.ShapeIsPicture) {
        if (picture)
            picture->Emit(document, document.ToTwips(shape.Width()),
                          document.ToTwips(shape.Height()));
    } else {
        w.CloseGroup();
    }
    w.CloseGroup();
    // Matches EnterContainer in EmitShape. It comes last because the flags for this shape's text
    // and kind are read above.
    state.LeaveContainer();
}

} // namespace OutputKelo::Impl

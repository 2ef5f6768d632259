/*
 * Checks the RTF written for drawing shapes: position, wrapping, line, fill, shadow, 3-D, text
 * effects, pictures in line and the text box inside a shape. Most tests go through ShapeWritten,
 * which adds a shape to a new paragraph, lets the test set it up, finishes the paragraph and
 * returns the text from the shape's group onward. Expected strings are put together from Sp and
 * the shared constants in the order the properties are written, so order counts as well as values.
 * Some conversions are also called directly to reach their edge cases.
 */
#include <gtest/gtest.h>

#include "DocLibTest.h"
#include "writers/EmitShape.h"
#include "writers/EmitShapeParts.h"

using namespace DocLibTest;

namespace {

// What a default paragraph writes before its text: a reset, then 12 point type (\fs24 counts half
// points), no space around it and single line spacing.
const std::string Start = "\\pard\\plain\\fs24\\cf0\\sb0\\sa0\\sl240\\slmult1";

// Builds one shape property as a name and value pair. The blanks end the control words \sn and
// \sv; without them a reader would run the word and the name together.
std::string Sp(const std::string &name, const std::string &value) {
    return "{\\sp{\\sn " + name + "}{\\sv " + value + "}}";
}

// These sizes are in EMU, 12700 to the point, so the default line is one point wide.
const std::string DefaultLine = Sp("lineColor", "0") + Sp("lineBackColor", "0") +
                                Sp("lineType", "0") + Sp("lineWidth", "12700") +
                                Sp("lineStyle", "0") + Sp("fLine", "1");
const std::string Wraps = Sp("dxWrapDistLeft", "0") + Sp("dxWrapDistRight", "0") +
                          Sp("dxWrapDistTop", "0") + Sp("dxWrapDistBottom", "0");
// The insets are in EMU, 914400 to the inch: 0.1 inch at the left and right, 0.05 inch at the top
// and bottom.
const std::string TextBox = Sp("lTxid", "1") + Sp("dxTextLeft", "91440") +
                            Sp("dxTextRight", "91440") + Sp("dxTextTop", "45720") +
                            Sp("dxTextBottom", "45720") + Sp("txflTextFlow", "0");

// The written text with the blank back after \\sn and \\sv where a line end
// was their delimiter.
std::string Delimited(const std::string &written) {
    std::string out;
    for (std::size_t i = 0; i < written.size(); ++i) {
        out += written[i];
        // This matches any control word that begins with \sn or \sv, so the function suits only
        // text where those letters start no longer word.
        bool word = written.compare(i, 3, "\\sn") == 0 || written.compare(i, 3, "\\sv") == 0;
        // A blank already there needs no second one, and a brace ends the word by itself, so an
        // empty value stays {\sv}. The length check comes first to keep the index within the
        // string.
        if (word && i + 3 < written.size() && written[i + 3] != ' ' && written[i + 3] != '}' &&
            written[i + 3] != '{') {
            // The backslash is already copied, so only the two letters and the blank are added.
            // With \snfLine the result is \sn fLine, and the loop goes on at the f.
            out += written.substr(i + 1, 2) + " ";
            i += 2;
        }
    }
    return out;
}

// What a shape set up by setUp writes, from its group's start to the end of
// what its paragraph writes.
std::string ShapeWritten(CapturedDocument &doc, okShapeKind kind,
                         const std::function<void(Shape &)> &setUp) {
    // Adding the paragraph before the capture keeps the section's words out of the result.
    auto paragraph = doc->AddSection()->AddParagraph();
    std::string written = doc.Written([&] {
        auto shape = paragraph->AddShape(kind);
        setUp(*shape);
        // The paragraph has to be finished inside the capture, or what it still holds back would
        // be missing from the result.
        FinishParagraph(paragraph);
    });
    // A failed find gives npos, the largest value, so the minimum picks the group that exists. If
    // a shape holds a picture, its own group starts first and wins. If neither is found, the whole
    // text is returned for the failure message.
    std::size_t at = std::min(written.find("{\\shp"), written.find("{\\pict"));
    return Delimited(at == std::string::npos ? written : written.substr(at));
}

} // namespace

// The instructions stay open around the text box, where readers look for it.
TEST(EmitShape, DefaultShapeAndItsText) {
    CapturedDocument doc;
    // The box is written as edges: a default shape is 1440 twips each way at 0,0, so right and
    // bottom are both 1440. The brace after the line properties closes only the inner group, and
    // the text box properties follow inside the instructions.
    const std::string head = "{\\shp{\\*\\shpinst{\\shplid1" + Sp("shapeType", "1") +
                             "\\shpleft0\\shptop0\\shpbottom1440\\shpright1440\\shpbxmargin"
                             "\\shpbymargin\\shpwr3\\shpwrk0" +
                             Wraps + DefaultLine + "}" + TextBox;
    // A shape without text writes no \shptxt group at all, just the two closing braces.
    EXPECT_EQ(ShapeWritten(doc, okSKRectangle, [](Shape &) {}), head + "}}");

    CapturedDocument withText;
    std::string text = ShapeWritten(withText, okSKRectangle, [](Shape &shape) {
        shape.AddParagraph()->AddTextItem("inside");
        shape.AddParagraph()->AddTextItem("again");
    });
    // \par stands between the two paragraphs but not after the last. The four closing braces end
    // the run, the text, the instructions and the shape.
    EXPECT_EQ(text, head + "{\\shptxt" + Start + "{inside}\\par" + Start + "{again}}}}");
}

TEST(EmitShape, BoxAnchoringAndProperties) {
    CapturedDocument doc;
    std::string written = ShapeWritten(doc, okSKEllipse, [](Shape &shape) {
        // The right edge is left plus width, 720 + 2880 = 3600, and the bottom edge is top plus
        // height, 360 + 1440 = 1800.
        shape.Left(0.5);
        shape.Top(0.25);
        shape.Width(2);
        shape.Height(1);
        shape.ReferenceX(okSRXPage);
        shape.ReferenceY(okSRYParagraph);
        shape.Wrap(okSWAround);
        shape.WrapSides(okSWSLargest);
        shape.LockAnchor(true);
        // This setting is written twice, as the word \shpfblwtxt1 and as the property
        // fBehindDocument.
        shape.BehindText(true);
        shape.FlipH(true);
        shape.FlipV(true);
        // Angles are written in units of 1/65536 degree: 45 becomes 2949120.
        shape.Rotation(45);
        // Wrap distances are written in EMU, unlike the box, which is in twips: 0.125 inch becomes
        // 114300.
        shape.WrapLeft(0.125);
        shape.AdjustValues(1, 5400);
        shape.AdjustValues(2, 10800);
        shape.NextIndex(7);
        // A line without a style writes no line properties at all, so none of DefaultLine is
        // expected below.
        shape.Line()->Style(okSLSNone);
    });
    EXPECT_EQ(written, "{\\shp{\\*\\shpinst{\\shplid1" + Sp("shapeType", "3") + Sp("fFlipH", "1") +
                           Sp("fFlipV", "1") +
                           "\\shpleft720\\shptop360\\shpbottom1800\\shpright3600\\shpfblwtxt1"
                           "\\shpbxpage\\shpbypara\\shpwr2\\shpwrk3\\shplockanchor" +
                           Sp("rotation", "2949120") + Sp("dxWrapDistLeft", "114300") +
                           Sp("dxWrapDistRight", "0") + Sp("dxWrapDistTop", "0") +
                           Sp("dxWrapDistBottom", "0") + Sp("fBehindDocument", "1") +
                           Sp("adjustValue", "5400") + Sp("adjust2Value", "10800") + "}" + TextBox +
                           Sp("hspNext", "7") + "}}");
}

// A turn the other way is written as the same angle within one turn.
TEST(EmitShape, RotationWithinOneTurn) {
    struct Case {
        double degrees;
        std::string property;
    };
    // -30 becomes 330 degrees, and 330 * 65536 = 21626880. 370 comes down to 10, while 720 comes
    // down to 0, which writes no property, just as an unturned shape does.
    for (const Case &c : {Case{-30, Sp("rotation", "21626880")}, Case{720, ""},
                          Case{370, Sp("rotation", "655360")}, Case{0, ""}}) {
        CapturedDocument doc;
        std::string written =
            ShapeWritten(doc, okSKRectangle, [&](Shape &shape) { shape.Rotation(c.degrees); });
        std::size_t wraps = written.find(Sp("dxWrapDistLeft", "0"));
        std::size_t box = written.find("\\shpwrk0");
        ASSERT_NE(wraps, std::string::npos);
        // The rotation stands between \shpwrk0, 8 characters long, and the first wrap distance.
        // Cutting out exactly that stretch also catches a rotation that should not be there.
        EXPECT_EQ(written.substr(box + 8, wraps - box - 8), c.property) << c.degrees;
    }
}

// The paragraph after a shape keeps its paragraph mark, and the paragraph
// that holds a picture in line goes on after it.
TEST(EmitShape, FlowGoesOnAfterTheShape) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    std::string written = doc.Written([&] {
        auto paragraph = section->AddParagraph();
        paragraph->AddTextItem("before");
        paragraph->AddShape(okSKTextBox)->AddParagraph()->AddTextItem("box");
        paragraph->AddTextItem("after");
        section->AddParagraph()->AddTextItem("next");
        // The empty paragraph makes the one before it write its text, so that {next} is in the
        // capture.
        section->AddParagraph();
    });
    written = Delimited(written);
    EXPECT_NE(written.find("{box}}}}{after}\\par" + Start + "{next}"), std::string::npos)
        << written;
}

TEST(EmitShape, PictureInLine) {
    CapturedDocument doc;
    std::string written = ShapeWritten(doc, okSKPictureFrame, [](Shape &shape) {
        // An in-line picture is written as a \pict group instead of a \shp group, with its shape
        // properties inside \picprop.
        shape.InLine(true);
        shape.Width(2);
        shape.Height(1);
        shape.Left(3); // no place of its own
        shape.Fill()->Picture(std::string(SORVANE_PICTURES_DIR) + "/photo.jpg");
    });
    // The picture's natural size is 1 by 0.5 inch: 2540 by 1270 in hundredths of a millimetre,
    // 1440 by 720 in twips. The shape asks for 2 by 1 inches, hence a scale of 200 percent both
    // ways.
    const std::string head = "{\\pict{\\*\\picprop\\shplid1" + Sp("shapeType", "75") +
                             "}\\jpegblip\\picw2540\\pich1270\\picwgoal1440\\pichgoal720"
                             "\\picscalex200\\picscaley200 FFD8FFE0";
    EXPECT_EQ(written.substr(0, head.size()), head);
    // FFD9 is the JPEG end marker, so the data was written to its end, and one brace closes the
    // picture.
    EXPECT_EQ(written.substr(written.size() - 5), "FFD9}");
}

TEST(EmitShapeParts, FillLineAndShadow) {
    CapturedDocument doc;
    std::string written = ShapeWritten(doc, okSKRectangle, [](Shape &shape) {
        auto fill = shape.Fill();
        fill->Style(okSFSShade);
        fill->Color(255);
        fill->Opacity(50);
        // A fill angle keeps its sign, -30 * 65536 = -1966080, whereas a shape's rotation is
        // brought into one turn.
        fill->ShadeAngle(-30);
        fill->ShadeFocus(true);
        // The top is written as the rest of the whole: 25 percent leaves 75, and 0.75 * 65536 =
        // 49152.
        fill->ShadeToTop(25);
        fill->ShadeArray("255,0,16711680,100");
        auto line = shape.Line();
        line->Width(0.75);
        line->Dash(okSLDDash);
        // One arrow value is spread over three properties: head, width and length.
        line->EndArrow(static_cast<okShapeLineArrow>(8));
        auto shadow = shape.Shadow();
        // A double shadow adds a highlight colour and a second offset, which here is the first
        // with its sign turned.
        shadow->Style(okSSSDouble);
        shadow->Opacity(50);
        shape.ThreeD()->Style(okS3DFullDetail); // ruled out by the shadow
    });
    // The expected text is one unbroken run from the fill to the closing brace of the group, so
    // any extra property in between fails the test.
    EXPECT_NE(written.find(
                  Sp("fFilled", "1") + Sp("fillType", "7") + Sp("fillColor", "255") +
                  Sp("fillOpacity", "32768") + Sp("fillBackColor", "0") +
                  Sp("fillAngle", "-1966080") + Sp("fillFocus", "50") + Sp("fillToTop", "49152") +
                  Sp("fillToLeft", "65536") + Sp("fillToRight", "0") + Sp("fillToBottom", "0") +
                  Sp("fillShadeColors", "8;2;(255,0);(16711680,65536)") + Sp("lineColor", "0") +
                  Sp("lineBackColor", "0") + Sp("lineType", "0") + Sp("lineWidth", "9525") +
                  Sp("lineStyle", "0") + Sp("lineDashing", "6") + Sp("lineEndArrowhead", "7") +
                  Sp("lineEndArrowWidth", "1") + Sp("lineEndArrowLength", "1") + Sp("fLine", "1") +
                  Sp("fShadow", "1") + Sp("shadowType", "1") + Sp("shadowColor", "0") +
                  Sp("shadowOpacity", "32768") + Sp("shadowOffsetX", "28575") +
                  Sp("shadowOffsetY", "28575") + Sp("shadowHighlight", "0") +
                  Sp("shadowSecondOffsetX", "-28575") + Sp("shadowSecondOffsetY", "-28575") + "}"),
              std::string::npos)
        << written;
    EXPECT_EQ(written.find("f3D"), std::string::npos);
}

// The result is a fixed 8, the number of pairs, then each colour with its position, where 100
// percent is 65536. A last value without a partner is dropped, even after a trailing comma, and a
// colour that is not a number counts as 0.
TEST(EmitShapeParts, ShadeColorsArePairs) {
    EXPECT_EQ(Impl::FillShadeColors("255,0,16711680,100"), "8;2;(255,0);(16711680,65536)");
    EXPECT_EQ(Impl::FillShadeColors("255,50,65280"), "8;1;(255,32768)");
    EXPECT_EQ(Impl::FillShadeColors("255,50,"), "8;1;(255,32768)");
    EXPECT_EQ(Impl::FillShadeColors("red,50"), "8;1;(0,32768)");
    EXPECT_EQ(Impl::FillShadeColors("255"), "8;0");
}

TEST(EmitShapeParts, ThreeDAndTextEffect) {
    CapturedDocument doc;
    std::string written = ShapeWritten(doc, okSKTextPlainText, [](Shape &shape) {
        auto threeD = shape.ThreeD();
        threeD->Style(okS3DWireframe);
        threeD->Metallic(true);
        threeD->XRotation(10);
        auto wordArt = shape.WordArt();
        wordArt->Text("Hi\t\xE2\x82\xAC\xE6\x97\xA5");
        // An empty font name still writes its property, but with no blank after \sv, so Sp cannot
        // build the expected group.
        wordArt->FontName("");
        wordArt->Align(okWACenter);
        // The size is in points, written in 1/65536 of a point: 12.5 gives 819200.
        wordArt->Size(12.5);
        wordArt->Bold(true);
    });
    EXPECT_NE(
        written.find(
            Sp("f3D", "1") + Sp("c3DSpecularAmt", "65536") + Sp("c3DDiffuseAmt", "39321") +
            Sp("c3DEdgeThickness", "12700") + Sp("c3DExtrudeForward", "0") +
            Sp("c3DExtrudeBackward", "457200") + Sp("fc3DMetallic", "1") + Sp("c3DShininess", "1") +
            Sp("fc3DConstrainRotation", "1") + Sp("c3DYRotationAngle", "0") +
            Sp("c3DXRotationAngle", "655360") + Sp("fc3DRotationCenterAuto", "1") +
            Sp("c3DRenderMode", "1") + Sp("c3DSkewAngle", "14745600") + Sp("c3DSkewAmount", "100") +
            Sp("c3DAmbientIntensity", "16384") + Sp("c3DKeyX", "50000") + Sp("c3DKeyY", "0") +
            Sp("c3DKeyZ", "0") + Sp("c3DKeyIntensity", "32768") + Sp("c3DFillX", "-50000") +
            Sp("c3DFillY", "0") + Sp("c3DFillZ", "0") + Sp("c3DFillIntensity", "65536") +
            Sp("fc3DParallel", "1") + Sp("fGText", "1") +
            Sp("gtextUNICODE", "\\'48\\'69\\'09\\'80\\u26085\\'3f") +
            "{\\sp{\\sn gtextFont}{\\sv}}" + Sp("gtextAlign", "1") + Sp("gtextSize", "819200") +
            Sp("gtextFVertical", "0") + Sp("gtextFNormalize", "0") + Sp("gtextFBold", "1")),
        std::string::npos)
        << written;
}

TEST(EmitShape, EmuOverflows) {
    // A twip is 635 EMU, so 3381864 twips give 2147483640, only 7 below the largest 32-bit signed
    // value. One twip more must raise an error instead of wrapping round.
    EXPECT_EQ(Impl::TwipsToEmu(3381864), 2147483640);
    EXPECT_RAISES(Impl::TwipsToEmu(3381865), Kelo::errOverflow, "Overflow");
}

// A row opens the text box as a paragraph does, and a text that ends with a
// row gets a paragraph mark before its group closes.
TEST(EmitShape, TableRowsInTheTextBox) {
    CapturedDocument doc;
    std::string written = ShapeWritten(doc, okSKTextBox, [](Shape &shape) {
        shape.AddTable()->AddCell()->AddParagraph()->AddTextItem("A");
        shape.AddParagraph()->AddTextItem("between");
        shape.AddTable()->AddCell()->AddParagraph()->AddTextItem("B");
    });
    std::size_t text = written.find("{\\shptxt\\trowd");
    ASSERT_NE(text, std::string::npos) << written;
    // The first \pard ends the row and the second starts the paragraph; no \par is needed between
    // them.
    EXPECT_NE(written.find("\\row\\pard\\pard"), std::string::npos) << written;
    EXPECT_NE(written.find("{between}\\par\\trowd"), std::string::npos) << written;
    // The last 16 characters are the row's end, the added paragraph mark and the braces of the
    // text, the instructions and the shape.
    EXPECT_EQ(written.substr(written.size() - 16), "\\row\\pard\\par}}}");
}

// A picture fill is the picture alone: a colour given with it would be
// painted over the shape instead. Every other fill keeps its colours.
TEST(EmitShapeParts, APictureFillWritesNoColour) {
    const std::string png = std::string(SORVANE_PICTURES_DIR) + "/tiles.png";
    // The last row has a picture style but no picture, so the colours must stay; a pattern keeps
    // its colours even with a picture. The style alone therefore does not decide.
    struct Row {
        okShapeFillStyle style;
        bool picture;
        bool colours;
    } rows[] = {{okSFSPicStretch, true, false},
                {okSFSPicTile, true, false},
                {okSFSPattern, true, true},
                {okSFSSolid, false, true},
                {okSFSPicStretch, false, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.style << " " << row.picture);
        CapturedDocument doc;
        std::string written = ShapeWritten(doc, okSKRectangle, [&](Shape &shape) {
            shape.Fill()->Style(row.style);
            shape.Fill()->Color(0xFFFFFF);
            if (row.picture)
                shape.Fill()->Picture(png);
        });
        // Each check compares whether a property is present with what the row expects, so one line
        // covers both the written and the left-out case.
        EXPECT_EQ(written.find("fillColor") != std::string::npos, row.colours) << written;
        EXPECT_EQ(written.find("fillBackColor") != std::string::npos, row.colours) << written;
        EXPECT_EQ(written.find("fillBlip") != std::string::npos, row.picture) << written;
    }
}

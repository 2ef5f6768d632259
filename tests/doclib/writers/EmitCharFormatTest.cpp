/*
 * Pins the control words written for character formats, run shading, run borders and run text. A
 * paragraph's start carries its full format, while a run inside it writes only what differs from
 * the paragraph. The tests build one paragraph in a captured document, set formats on it or on its
 * run, and compare what is written when the paragraph starts or finishes. Colour numbers in the
 * expected text are table entries in order of first use, so they depend on what each row has used
 * before.
 */
#include <gtest/gtest.h>

#include "DocLibTest.h"
#include "content/Paragraph.h"
#include "writers/EmitCharFormat.h"

using namespace DocLibTest;

namespace {

// A run as written when its paragraph finishes.
std::string Written(CapturedDocument &doc, const std::shared_ptr<Paragraph> &paragraph) {
    // Only what is written during the call is returned. The paragraph's start went out earlier,
    // when its first item was added, so the result holds just the run.
    return doc.Written([&] { FinishParagraph(paragraph); });
}

} // namespace

TEST(EmitCharFormat, FullFormatWords) {
    struct Row {
        const char *name;
        std::function<void(FontFormat *)> set;
        const char *words; // the paragraph's character format after \pard
    } rows[] = {
        {"default", [](FontFormat *) {}, "\\plain\\fs24\\cf0\\sb0"},
        {"every switch",
         [](FontFormat *f) {
             // The words come out in an order fixed by the writer, not in the order of these
             // calls: \fs24 stands between \caps and \i.
             f->Bold(true);
             f->AllCaps(true);
             f->Italic(true);
             f->Outline(true);
             f->SmallCaps(true);
             f->Shadow(true);
             f->Strikethrough(true);
             f->Hidden(true);
             f->Engrave(true);
             f->StrikethroughDouble(true);
         },
         "\\plain\\b\\caps\\fs24\\i\\outl\\scaps\\shad\\strike\\v\\cf0\\impr\\striked1\\sb0"},
        {"subscript", [](FontFormat *f) { f->Subscript(true); }, "\\plain\\sub\\dn6\\fs24"},
        {"superscript",
         [](FontFormat *f) {
             f->Superscript(true);
             f->SuperscriptPosition(4);
         },
         "\\fs24\\super\\up8\\cf0"},
        {"size", [](FontFormat *f) { f->Size(10.75); }, "\\plain\\fs21\\cf0"},
        {"underline and animation",
         [](FontFormat *f) {
             f->Underline(okUnderlineDouble);
             f->Animation(okTxAnimSparkle);
             f->Emboss(true);
             // Blue is the first colour this document uses, so it gets entry 0; \cf0 does not mean
             // black here.
             f->Color(0xFF0000);
         },
         "\\plain\\fs24\\uldb\\cf0\\animtext3\\embo\\sb0"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CapturedDocument doc;
        auto p = doc->AddSection()->AddParagraph();
        row.set(p->FontFormat().get());
        // Adding the first item writes the paragraph's start, so the paragraph's format has to be
        // set before this call.
        std::string start = doc.Written([&] { p->AddTextItem("x"); });
        EXPECT_NE(start.find(row.words), std::string::npos) << start;
    }
}

TEST(EmitCharFormat, RunsWriteOnlyWhatDiffersFromTheirParagraph) {
    // A null function means the format object is never asked for, while an empty one asks for it
    // and changes nothing; both must write no words. Since a run inherits its paragraph's format,
    // a switch carries 1 or 0: turning bold off in a bold paragraph needs \b0, not silence.
    struct Row {
        const char *name;
        std::function<void(FontFormat *)> paragraph;
        std::function<void(FontFormat *)> run;
        const char *written;
    } rows[] = {
        {"no format of its own", nullptr, nullptr, "{text}"},
        {"format read, nothing changed", [](FontFormat *f) { f->Bold(true); }, [](FontFormat *) {},
         "{text}"},
        {"bold", nullptr, [](FontFormat *f) { f->Bold(true); }, "{\\b1 text}"},
        {"bold off in a bold paragraph", [](FontFormat *f) { f->Bold(true); },
         [](FontFormat *f) { f->Bold(false); }, "{\\b0 text}"},
        {"size", nullptr, [](FontFormat *f) { f->Size(10.5); }, "{\\fs21 text}"},
        {"double strike on", nullptr, [](FontFormat *f) { f->StrikethroughDouble(true); },
         "{\\striked1 text}"},
        {"double strike off", [](FontFormat *f) { f->StrikethroughDouble(true); },
         [](FontFormat *f) { f->StrikethroughDouble(false); }, "{\\striked0 text}"},
        {"switches in order", nullptr,
         [](FontFormat *f) {
             f->AllCaps(true);
             f->Italic(true);
             f->Outline(true);
             f->SmallCaps(true);
             f->Shadow(true);
             f->Strikethrough(true);
             f->Hidden(true);
             f->Emboss(true);
         },
         "{\\caps1\\i1\\outl1\\scaps1\\shad1\\strike1\\v1\\embo1 text}"},
        {"engrave replaces emboss", [](FontFormat *f) { f->Emboss(true); },
         [](FontFormat *f) { f->Engrave(true); }, "{\\impr1\\embo0 text}"},
        {"underline", nullptr, [](FontFormat *f) { f->Underline(okUnderlineWave); },
         "{\\ulwave text}"},
        {"underline off", [](FontFormat *f) { f->Underline(okUnderlineSingle); },
         [](FontFormat *f) { f->Underline(okUnderlineNone); }, "{\\ulnone text}"},
        {"animation off", [](FontFormat *f) { f->Animation(okTxAnimBlinking); },
         [](FontFormat *f) { f->Animation(okTxAnimNone); }, "{\\animtext0 text}"},
        {"colour", nullptr, [](FontFormat *f) { f->Color(0xFF); }, "{\\cf1 text}"},
        {"subscript on", nullptr, [](FontFormat *f) { f->Subscript(true); }, "{\\sub1\\dn6 text}"},
        {"superscript on", nullptr, [](FontFormat *f) { f->Superscript(true); },
         "{\\super1\\up6 text}"},
        // A reader takes \sub0 as \sub: "nosupersub" turns the position off.
        {"subscript off", [](FontFormat *f) { f->Subscript(true); },
         [](FontFormat *f) { f->Subscript(false); }, "{\\sub0\\nosupersub\\dn0 text}"},
        {"superscript off", [](FontFormat *f) { f->Superscript(true); },
         [](FontFormat *f) { f->Superscript(false); }, "{\\nosupersub\\up0 text}"},
        {"superscript off, subscript stays",
         [](FontFormat *f) {
             // \nosupersub clears both positions at once. When only superscript is turned off, the
             // subscript still in force has to be written again after it, hence the closing
             // \sub1\dn6.
             f->Subscript(true);
             f->Superscript(true);
         },
         [](FontFormat *f) { f->Superscript(false); }, "{\\nosupersub\\up0\\sub1\\dn6 text}"},
        {"subscript off, superscript stays",
         [](FontFormat *f) {
             f->Subscript(true);
             f->Superscript(true);
         },
         [](FontFormat *f) { f->Subscript(false); }, "{\\sub0\\nosupersub\\dn0\\super1\\up6 text}"},
        {"subscript moved only", [](FontFormat *f) { f->Subscript(true); },
         [](FontFormat *f) { f->SubscriptPosition(5); }, "{text}"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CapturedDocument doc;
        auto p = doc->AddSection()->AddParagraph();
        if (row.paragraph)
            row.paragraph(p->FontFormat().get());
        // The item is held back until the paragraph finishes, so a format set on it after this
        // call still reaches the output.
        auto item = p->AddTextItem("text");
        if (row.run)
            row.run(item->FontFormat().get());
        EXPECT_EQ(Written(doc, p), row.written);
    }
}

TEST(EmitCharFormat, FontChangesNameTheFontNumber) {
    CapturedDocument doc;
    doc->Fonts()->Add("Arial");
    doc->Fonts()->Add("Courier New");
    doc->DefaultFontName("Arial");
    auto p = doc->AddSection()->AddParagraph();
    auto item = p->AddTextItem("code");
    // Font names are matched without regard to case, so this finds the second font added, which
    // has number 1.
    item->FontFormat()->FontName("courier new");
    EXPECT_EQ(Written(doc, p), "{\\f1 code}");

    // A run whose font is cleared keeps its paragraph's font: nothing to write.
    auto q = doc->CurrentSection()->AddParagraph();
    q->AddTextItem("x")->FontFormat()->FontName("");
    EXPECT_EQ(doc.Written([&] { FinishParagraph(q); }), "{x}");
}

TEST(EmitCharFormat, RunShadingAndBorder) {
    struct Row {
        const char *name;
        std::function<void(TextItem *)> set;
        const char *written;
    } rows[] = {
        {"shaded",
         [](TextItem *t) {
             t->Background()->Texture(okTextureShaded);
             // Percent are written in hundredths, so 20 becomes 2000. The shading is then written
             // a second time as a solid fill in one colour, entry 3, which is neither of the two
             // set here; entry 0 is the paragraph's black.
             t->Background()->Shading(20);
             t->Background()->Color(0xFF);
             t->Background()->BackColor(0xFFFF);
         },
         "{\\chshdng2000\\chcfpat1\\chcbpat2\\chshdng10000\\chcfpat3\\chcbpat3 text}"},
        // The back colour fills the run, whichever pattern colour the reader
        // takes for a solid fill.
        {"solid",
         [](TextItem *t) {
             t->Background()->Texture(okTextureSolid);
             t->Background()->Color(0xFF);
             t->Background()->BackColor(0xFFFF);
         },
         "{\\chshdng10000\\chcfpat1\\chcbpat1 text}"},
        {"pattern",
         [](TextItem *t) {
             t->Background()->Texture(okTextureDarkHorizontal);
             // The back colour is named first for a pattern, so it takes entry 1 even though it is
             // not set, and this red becomes entry 2.
             t->Background()->Color(0xFF);
         },
         "{\\chbgdkhoriz\\chcbpat1\\chcfpat2 text}"},
        {"border",
         [](TextItem *t) {
             t->Border()->Style(okBSSingle);
             // Widths are written in twentieths of a point, so 0.5 becomes \brdrw10. Rows that set
             // no width show \brdrw20, one point. A width without a style writes nothing.
             t->Border()->Width(0.5);
         },
         "{\\chbrdr\\brdrs\\brdrw10\\brdrcf0 text}"},
        {"border without style", [](TextItem *t) { t->Border()->Width(3); }, "{text}"},
        // A reader draws nothing for the shadow word alone.
        {"shadow border", [](TextItem *t) { t->Border()->Style(okBSShadow); },
         "{\\chbrdr\\brdrs\\brdrsh\\brdrw20\\brdrcf0 text}"},
        {"format, shading, border",
         [](TextItem *t) {
             // Font words come first, then shading, then the border. With no shading percentage
             // set, the solid fill reuses the back colour's entry 1 and needs no entry of its own.
             t->FontFormat()->Bold(true);
             t->Background()->Texture(okTextureShaded);
             t->Border()->Style(okBSDouble);
         },
         "{\\b1\\chshdng0\\chcfpat0\\chcbpat1\\chshdng10000\\chcfpat1\\chcbpat1\\chbrdr\\brdrdb"
         "\\brdrw20\\brdrcf0 text}"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CapturedDocument doc;
        auto p = doc->AddSection()->AddParagraph();
        auto item = p->AddTextItem("text");
        row.set(item.get());
        EXPECT_EQ(Written(doc, p), row.written);
    }
}

TEST(EmitCharFormat, RunTextLeavesAsAscii) {
    CapturedDocument doc;
    auto p = doc->AddSection()->AddParagraph();
    p->AddTextItem("{x} \\ a\tb \xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC\r\nnext");
    EXPECT_EQ(Written(doc, p),
              "{\\{x\\} \\\\ a\\tab b \\'e9 \\'80 \\u26085\\'3f\\u26412\\'3f\\line next}");
}

TEST(EmitCharFormat, WordTables) {
    // Both enumerations start at 1, so a value's word is at index value minus 1.
    const char *underline[] = {"ulnone", "ul",      "uld",      "uldb",  "ulw",
                               "ulth",   "uldashd", "uldashdd", "ulwave"};
    for (int kind = 1; kind <= 9; ++kind)
        EXPECT_EQ(Impl::UnderlineWord(static_cast<okUnderlineStyle>(kind)), underline[kind - 1]);
    // The numbers do not follow the enumeration: value 3 is written as animtext1 and value 7 as
    // animtext3, so a word cannot be worked out from its value.
    const char *animation[] = {"animtext0", "animtext2", "animtext1", "animtext4",
                               "animtext5", "animtext6", "animtext3"};
    for (int kind = 1; kind <= 7; ++kind)
        EXPECT_EQ(Impl::AnimationWord(static_cast<okTextAnimation>(kind)), animation[kind - 1]);
}

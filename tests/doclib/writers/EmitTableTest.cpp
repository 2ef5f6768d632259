#include <gtest/gtest.h>

#include "DocLibTest.h"
#include "content/Table.h"

using namespace DocLibTest;

namespace {

void FinishRow(const std::shared_ptr<Table> &row) {
    static_cast<Impl::Table *>(row.get())->Finish();
}

// A cell's paragraph resets its characters before the table word, so its
// format follows without a reset of its own.
const std::string DefaultStart = "\\fs24\\cf0\\sb0\\sa0\\sl240\\slmult1";

} // namespace

TEST(EmitTable, RowAfterAParagraphWithAFilledAndAnEmptyCell) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    section->AddParagraph()->AddTextItem("p");
    auto row = section->AddTable();
    std::string written = doc.Written([&] {
        row->AddCell()->AddParagraph()->AddTextItem("A");
        row->AddCell();
        FinishRow(row);
    });
    EXPECT_EQ(written, "\\par\\trowd\\trgaph95\\trql\\trleft-95\\trrh0\\clvertalt\\cellx1440"
                       "\\intbl\\pard\\plain\\intbl" +
                           DefaultStart +
                           "{A}\\cell\\clvertalt\\cellx2880\\intbl\\cell\\intbl\\row\\pard");
}

TEST(EmitTable, FirstRowOfASectionAndARowAfterARowNeedNoMark) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    std::string first = doc.Written([&] { section->AddTable()->AddCell(); });
    EXPECT_EQ(first.find("\\sectd"), 0u);
    EXPECT_EQ(first.find("\\par"), std::string::npos);
    std::string second = doc.Written([&] { section->AddTable()->AddCell(); });
    EXPECT_EQ(second.find("\\intbl\\row\\pard\\trowd"), second.find("\\intbl\\row"));
    EXPECT_EQ(second.find("\\par\\"), std::string::npos);
    // A paragraph after a row needs no mark either; the section's end gives
    // one only when its last element is a row.
    std::string after = doc.Written([&] { section->AddParagraph()->AddTextItem("x"); });
    EXPECT_NE(after.find("\\intbl\\row\\pard\\pard\\plain"), std::string::npos);
    std::string next = doc.Written([&] {
        section->AddTable()->AddCell();
        doc->AddSection();
    });
    EXPECT_EQ(next.substr(next.size() - 19), "\\intbl\\row\\pard\\par");
    EXPECT_EQ(doc.Written([&] { doc->CurrentSection()->AddParagraph()->AddTextItem("y"); })
                  .find("\\sect\\sectd"),
              0u);
}

TEST(EmitTable, RowWords) {
    struct Row {
        const char *name;
        std::function<void(Table &)> set;
        const char *definition;
    } rows[] = {
        {"default", [](Table &) {}, "\\trowd\\trgaph95\\trql\\trleft-95\\trrh0"},
        {"exact height",
         [](Table &t) {
             t.Height(0.5);
             t.HeightExactly(true);
         },
         "\\trowd\\trgaph95\\trql\\trleft-95\\trrh-720"},
        {"least height, centred, header, kept together",
         [](Table &t) {
             t.Height(0.25);
             t.Align(okTACenter);
             t.Header(true);
             t.KeepTogether(true);
             t.Gap(0);
             t.Left(1);
         },
         "\\trowd\\trgaph0\\trqc\\trleft1440\\trrh360\\trhdr\\trkeep"},
        {"right", [](Table &t) { t.Align(okTARight); },
         "\\trowd\\trgaph95\\trqr\\trleft-95\\trrh0"},
        {"borders",
         [](Table &t) {
             t.Borders()->Items(okTBorderBottom)->Style(okBSSingle);
             t.Borders()->Items(okTBorderBottom)->Width(0.1);
             t.Borders()->Items(okTBorderTop)->Style(okBSDouble);
             t.Borders()->Items(okTBorderTop)->Width(0.75);
             t.Borders()->Items(okTBorderTop)->Color(0xFF);
             t.Borders()->Items(okTBorderVertical)->Style(okBSDot);
             // Requested, but without a style: nothing.
             t.Borders()->Items(okTBorderLeft)->Width(3);
         },
         "\\trowd\\trgaph95\\trql\\trleft-95\\trrh0\\trbrdrt\\brdrdb\\brdrw15\\brdrcf0"
         "\\trbrdrb\\brdrs\\brdrw2\\brdrcf1\\trbrdrv\\brdrdot\\brdrw20\\brdrcf1"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CapturedDocument doc;
        auto table = doc->AddSection()->AddTable();
        row.set(*table);
        std::string written = doc.Written([&] { FinishRow(table); });
        std::string expected = row.definition;
        EXPECT_EQ(written.substr(written.find("\\trowd")), expected + "\\intbl\\row\\pard");
    }
}

TEST(EmitTable, CellWords) {
    struct Row {
        const char *name;
        std::function<void(Cell &)> set;
        const char *definition;
    } rows[] = {
        {"default", [](Cell &) {}, "\\clvertalt\\cellx1440"},
        {"first of a merge both ways", [](Cell &c) { c.Merge(okMergeFirstBoth); },
         "\\clmgf\\clvmgf\\clvertalt\\cellx1440"},
        {"first across", [](Cell &c) { c.Merge(okMergeFirstHorizontal); },
         "\\clmgf\\clvertalt\\cellx1440"},
        {"first down", [](Cell &c) { c.Merge(okMergeFirstVertical); },
         "\\clvmgf\\clvertalt\\cellx1440"},
        {"merged across", [](Cell &c) { c.Merge(okMergeHorizontal); },
         "\\clmrg\\clvertalt\\cellx1440"},
        {"merged down", [](Cell &c) { c.Merge(okMergeVertical); },
         "\\clvmrg\\clvertalt\\cellx1440"},
        {"bottom", [](Cell &c) { c.VerticalAlign(okCVABottom); }, "\\clvertalb\\cellx1440"},
        {"centre", [](Cell &c) { c.VerticalAlign(okCVACenter); }, "\\clvertalc\\cellx1440"},
        {"read upwards", [](Cell &c) { c.Orientation(okReadRight); },
         "\\clvertalt\\cltxbtlr\\cellx1440"},
        {"read downwards", [](Cell &c) { c.Orientation(okReadLeft); },
         "\\clvertalt\\cltxtbrl\\cellx1440"},
        {"read normally", [](Cell &c) { c.Orientation(okReadNormal); }, "\\clvertalt\\cellx1440"},
        {"shaded 25 percent",
         [](Cell &c) {
             c.Background()->Texture(okTextureShaded);
             c.Background()->Shading(25);
             c.Background()->Color(0xFF);
             c.Background()->BackColor(0xFFFF);
         },
         "\\clvertalt\\clshdng2500\\clcfpat0\\clcbpat1\\cellx1440"},
        // A solid cell is its chosen colour as the fill alone: with the
        // percentage a reader shows it black.
        {"solid",
         [](Cell &c) {
             c.Background()->Texture(okTextureSolid);
             c.Background()->Color(0xFF);
             c.Background()->BackColor(0xFF00);
         },
         "\\clvertalt\\clcbpat0\\cellx1440"},
        {"pattern",
         [](Cell &c) {
             c.Background()->Texture(okTextureDiagonalCross);
             c.Background()->Color(0xFF);
             c.Background()->BackColor(0xFF00);
         },
         "\\clvertalt\\clbgdcross\\clcbpat0\\clcfpat1\\cellx1440"},
        {"borders",
         [](Cell &c) {
             c.Borders()->Items(okCBorderBottom)->Style(okBSSingle);
             c.Borders()->Items(okCBorderBottom)->Width(2);
             c.Borders()->Items(okCBorderLeft)->Style(okBSDash);
             c.Borders()->Items(okCBorderLeft)->Color(0xFF0000);
             c.Borders()->Items(okCBorderTop);
         },
         "\\clvertalt\\clbrdrl\\brdrdash\\brdrw20\\brdrcf0\\clbrdrb\\brdrs\\brdrw40\\brdrcf1"
         "\\cellx1440"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CapturedDocument doc;
        auto table = doc->AddSection()->AddTable();
        auto cell = table->AddCell();
        row.set(*cell);
        std::string written = doc.Written([&] { cell->AddParagraph(); });
        EXPECT_EQ(written.substr(0, written.find("\\intbl")), row.definition);
    }
}

TEST(EmitTable, RightEdgesAddUpAndStartAgainInTheNextRow) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto row = section->AddTable();
    std::string written = doc.Written([&] {
        for (double width : {1.0, 1.5, 2.0})
            row->AddCell()->Width(width);
        section->AddTable()->AddCell();
    });
    EXPECT_NE(written.find("\\cellx1440\\intbl\\cell\\clvertalt\\cellx3600\\intbl\\cell"
                           "\\clvertalt\\cellx6480\\intbl\\cell\\intbl\\row"),
              std::string::npos);
    EXPECT_NE(written.find("\\trrh0\\clvertalt\\cellx1440"), written.find("\\cellx1440"));
}

// A cell that would end beyond what a reader takes writes nothing of itself.
TEST(EmitTable, ARightEdgeBeyondRangeWritesNothing) {
    CapturedDocument doc;
    auto row = doc->AddSection()->AddTable();
    for (int i = 0; i < 22; ++i)
        row->AddCell()->Width(1);
    auto last = row->AddCell();
    last->Width(1);
    last->Background()->Texture(okTextureSolid);
    std::string before = doc.Body();
    EXPECT_RAISES(last->AddParagraph(), Kelo::errOverflow, "Overflow");
    EXPECT_EQ(doc.Body(), before);
    EXPECT_FALSE(last->Emitted());
    // Nothing was written, so the cell can still be mended and written.
    last->Width(0);
    EXPECT_EQ(doc.Written([&] { last->AddParagraph(); }).find(R"(\clvertalt\clcbpat0\cellx31680)"),
              0u);
}

TEST(EmitTable, ParagraphsOfACell) {
    CapturedDocument doc;
    auto cell = doc->AddSection()->AddTable()->AddCell();
    auto first = cell->AddParagraph();
    EXPECT_EQ(doc.Written([&] { first->AddTextItem("a"); }),
              "\\intbl\\pard\\plain\\intbl" + DefaultStart);
    auto second = cell->AddParagraph();
    EXPECT_EQ(doc.Written([&] { second->AddTextItem("b"); }),
              "\\intbl\\par\\pard\\plain\\intbl" + DefaultStart);
}

// A cell's paragraph stands where its row stands; a frame of its own is not
// written.
TEST(EmitTable, CellParagraphsTakeTheRowsFrame) {
    CapturedDocument doc;
    auto row = doc->AddSection()->AddTable();
    row->Frame()->Visible(true);
    row->Frame()->Width(2);
    auto p = row->AddCell()->AddParagraph();
    p->Frame()->Visible(true);
    p->Frame()->Left(3);
    EXPECT_EQ(doc.Written([&] { p->AddTextItem("a"); }),
              "\\intbl\\pard\\plain\\intbl\\absw2880\\phcol\\posx0\\pvpara\\posy0\\wraparound\\dfrm"
              "txtx188"
              "\\dfrmtxty0" +
                  DefaultStart);
}

TEST(EmitTable, RowsInAHeader) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto header = section->AddHeader(okHeader);
    auto row = header->AddTable();
    EXPECT_EQ(header->CurrentTable(), row);
    std::string written = doc.Written([&] {
        row->AddCell()->AddParagraph()->AddTextItem("H");
        section->AddParagraph()->AddTextItem("body");
    });
    EXPECT_EQ(written.find("\\trowd\\trgaph95"), 0u) << written;
    EXPECT_NE(WithoutLineEnds(doc.Body()).find("{\\header\\trowd"), std::string::npos);
    // The header's row ends it; the body's first paragraph needs no mark.
    EXPECT_NE(written.find("{H}\\cell\\intbl\\row\\pard\\par}\\pard\\plain"), std::string::npos)
        << written;
}

// A row after a paragraph in a note ends that paragraph, as in a section.
TEST(EmitTable, RowAfterAParagraphInANote) {
    CapturedDocument doc;
    auto p = doc->AddSection()->AddParagraph();
    auto note = p->AddFootnote();
    note->AddParagraph()->AddTextItem("Note");
    std::shared_ptr<Table> row;
    EXPECT_EQ(doc.Written([&] { row = note->AddTable(); }), "{Note}");
    EXPECT_EQ(doc.Written([&] { row->AddCell(); }),
              "\\par\\trowd\\trgaph95\\trql\\trleft-95\\trrh0");
    EXPECT_EQ(doc.Written([&] { p->AddTextItem("after"); }),
              "\\clvertalt\\cellx1440\\intbl\\cell\\intbl\\row\\pard}");
}

// A note with a table, in a cell, leaves the cell and its row as they were:
// the next paragraph of the cell still ends the one before, and the next
// cell's right edge follows on from the outer row's.
TEST(EmitTable, ANoteWithATableInACellLeavesTheRowIntact) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto outer = section->AddTable();
    auto cell = outer->AddCell();
    cell->Width(2);
    auto p = cell->AddParagraph();
    p->AddTextItem("see");
    auto inner = p->AddFootnote()->AddTable();
    inner->AddCell()->Width(3);
    inner->AddCell()->Width(3);
    std::string written = doc.Written([&] {
        cell->AddParagraph()->AddTextItem("more");
        outer->AddCell()->AddParagraph();
        static_cast<Impl::Table *>(outer.get())->Finish();
    });
    EXPECT_NE(written.find("\\cellx8640\\intbl\\cell\\intbl\\row\\pard}"), std::string::npos)
        << written;
    EXPECT_NE(written.find("}\\intbl\\par\\pard\\plain\\intbl"), std::string::npos) << written;
    EXPECT_NE(written.find("{more}\\cell\\clvertalt\\cellx4320"), std::string::npos) << written;
}

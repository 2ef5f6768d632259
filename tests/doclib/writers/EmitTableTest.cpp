#include <gtest/gtest.h>

#include <algorithm>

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
    // The whole definition comes first, every cell's right edge included,
    // and is not written again: a reader starts a new row at each \trowd.
    EXPECT_EQ(written, "\\par\\trowd\\trgaph95\\trql\\trleft-95\\trrh0\\clvertalt\\cellx1440"
                       "\\clvertalt\\cellx2880\\intbl\\pard\\plain\\intbl" +
                           DefaultStart + "{A}\\cell\\intbl\\cell\\intbl\\row\\pard");
}

TEST(EmitTable, FirstRowOfASectionAndARowAfterARowNeedNoMark) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    std::string rows = doc.Written([&] {
        section->AddTable()->AddCell();
        section->AddTable()->AddCell();
        // A paragraph after a row needs no mark either; the section's end
        // gives one only when its last element is a row.
        section->AddParagraph()->AddTextItem("x");
    });
    EXPECT_EQ(rows.find("\\sectd"), 0u);
    EXPECT_EQ(rows.find("\\par\\"), std::string::npos) << rows;
    EXPECT_NE(rows.find("\\row\\pard\\trowd"), std::string::npos) << rows;
    EXPECT_NE(rows.find("\\row\\pard\\pard\\plain"), std::string::npos) << rows;
    std::string next = doc.Written([&] {
        section->AddTable()->AddCell();
        doc->AddSection();
    });
    EXPECT_EQ(next.substr(next.size() - 13), "\\row\\pard\\par");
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
        std::string written = doc.Written([&] {
            table->AddCell();
            FinishRow(table);
        });
        std::string expected = std::string(row.definition) + "\\clvertalt";
        EXPECT_EQ(written.substr(written.find("\\trowd"), expected.size()), expected);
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
         // 25 percent of red over yellow, as the solid fill it shows.
         "\\clvertalt\\clshdng2500\\clcfpat0\\clcbpat1\\clshdng0\\clcbpat2\\cellx1440"},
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
        std::string written = doc.Written([&] {
            cell->AddParagraph();
            FinishRow(table);
        });
        std::size_t words = written.find("\\trrh0") + 6;
        EXPECT_EQ(written.substr(words, written.find("\\intbl") - words), row.definition);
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
        section->AddParagraph();
    });
    EXPECT_NE(written.find("\\cellx1440\\clvertalt\\cellx3600\\clvertalt\\cellx6480\\intbl\\cell"
                           "\\intbl\\cell\\intbl\\cell\\intbl\\row\\pard\\trowd"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("\\trrh0\\clvertalt\\cellx1440\\intbl\\cell\\intbl\\row"),
              std::string::npos)
        << written;
}

// A row holds at most 32,767 twips of cells: the call that would take it
// beyond, adding a cell of the default width or widening one, is refused with
// the range error and changes nothing; the row and the document go on, and
// the row is written whole.
TEST(EmitTable, ARowTooWideIsRefusedAtTheCallThatWouldWidenIt) {
    struct Case {
        std::int16_t width;
        int fit; // cells of that width before a default one no longer fits
    } cases[] = {{1440, 22}, {17280, 1}, {33, 950}, {30, 1000}, {1, 1000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        CapturedDocument doc;
        doc->ScaleMode(okTwips);
        auto section = doc->AddSection();
        auto row = section->AddTable();
        std::shared_ptr<Cell> last;
        for (int i = 0; i < c.fit; ++i) {
            last = row->AddCell();
            last->Width(c.width);
        }
        const int edge = c.width * c.fit;
        if (edge + 1440 > 32767) {
            EXPECT_RAISES(row->AddCell(), okErrPropertyOutOfRange, OutOfRange("Cell.Width"));
            EXPECT_EQ(row->CurrentCell(), last);
        }
        // The last cell widens up to the limit and no further.
        const double widest = 32767 - edge + c.width;
        if (widest < 32767)
            EXPECT_RAISES(last->Width(widest + 1), okErrPropertyOutOfRange,
                          OutOfRange("Cell.Width"));
        EXPECT_EQ(last->Width(), c.width);
        last->Width(widest);
        last->AddParagraph()->AddTextItem("last");
        std::string written = doc.Written([&] {
            section->AddParagraph()->AddTextItem("after");
            auto next = section->AddTable();
            next->AddCell();
            next->AddCell()->AddParagraph()->AddTextItem("next");
            section->AddParagraph();
        });
        EXPECT_NE(written.find("\\cellx32767"), std::string::npos);
        EXPECT_NE(written.find("last}\\cell\\intbl\\row"), std::string::npos);
        EXPECT_NE(written.find("\\cellx2880"), std::string::npos);
        EXPECT_NE(written.find("{after}"), std::string::npos);
        EXPECT_NE(written.find("{next}"), std::string::npos);
    }
}

TEST(EmitTable, ParagraphsOfACell) {
    CapturedDocument doc;
    auto row = doc->AddSection()->AddTable();
    auto cell = row->AddCell();
    std::string written = doc.Written([&] {
        cell->AddParagraph()->AddTextItem("a");
        cell->AddParagraph()->AddTextItem("b");
        FinishRow(row);
    });
    EXPECT_NE(written.find("\\cellx1440\\intbl\\pard\\plain\\intbl" + DefaultStart +
                           "{a}\\intbl\\par\\pard\\plain\\intbl" + DefaultStart + "{b}\\cell"),
              std::string::npos)
        << written;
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
    std::string written = doc.Written([&] {
        p->AddTextItem("a");
        FinishRow(row);
    });
    EXPECT_NE(written.find("\\cellx1440\\intbl\\pard\\plain\\intbl\\absw2880\\phcol\\posx0\\pvpara"
                           "\\posy0\\wraparound\\dfrmtxtx188\\dfrmtxty0" +
                           DefaultStart + "{a}\\cell"),
              std::string::npos)
        << written;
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
    // The mark ending the note's paragraph goes out with the row.
    EXPECT_EQ(doc.Written([&] { row->AddCell(); }), "");
    EXPECT_EQ(
        doc.Written([&] { p->AddTextItem("after"); }),
        "\\par\\trowd\\trgaph95\\trql\\trleft-95\\trrh0\\clvertalt\\cellx1440\\intbl\\cell\\intbl"
        "\\row\\pard}");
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
    EXPECT_NE(
        written.find("\\endnhere\\trowd\\trgaph95\\trql\\trleft-95\\trrh0\\clvertalt\\cellx2880"
                     "\\clvertalt\\cellx4320\\intbl"),
        std::string::npos)
        << written;
    EXPECT_NE(written.find("\\cellx4320\\clvertalt\\cellx8640\\intbl\\cell\\intbl\\cell\\intbl"
                           "\\row\\pard}"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("}\\intbl\\par\\pard\\plain\\intbl"), std::string::npos) << written;
    EXPECT_NE(written.find("{more}\\cell"), std::string::npos) << written;
}

// A table in a text box in a cell writes rows of its own inside the outer
// row's cell; each row is written once, its whole definition before its
// cells, so a reader still knows the outer row's next cell.
TEST(EmitTable, EveryRowIsWrittenOnceWithItsWholeDefinitionFirst) {
    CapturedDocument doc;
    auto outer = doc->AddSection()->AddTable();
    auto first = outer->AddCell();
    first->Width(2);
    auto box = first->AddParagraph()->AddShape(okSKTextBox);
    auto inner = box->AddTable();
    inner->Left(0.5);
    inner->AddCell()->Width(0.5);
    inner->AddCell()->AddParagraph()->AddTextItem("in");
    std::string written = WithoutLineEnds(doc.Written([&] {
        outer->AddCell()->AddParagraph()->AddTextItem("next");
        FinishRow(outer);
    }));
    EXPECT_NE(
        written.find("\\endnhere\\trowd\\trgaph95\\trql\\trleft-95\\trrh0\\clvertalt\\cellx2880"
                     "\\clvertalt\\cellx4320\\intbl"),
        std::string::npos)
        << written;
    EXPECT_NE(written.find("\\trowd\\trgaph95\\trql\\trleft720\\trrh0\\clvertalt\\cellx720"
                           "\\clvertalt\\cellx2160\\intbl\\cell\\intbl\\pard"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("{in}\\cell\\intbl\\row\\pard"), std::string::npos) << written;
    EXPECT_NE(written.find("{next}\\cell\\intbl\\row\\pard"), std::string::npos) << written;
    std::size_t rows = 0;
    for (std::size_t at = written.find("\\trowd"); at != std::string::npos;
         at = written.find("\\trowd", at + 1))
        ++rows;
    EXPECT_EQ(rows, 2u) << written;
}

// Readers that draw no row borders get them on the cells as well: the outer
// sides on the edge cells, the last cell's right side included, the inside
// lines between cells and between rows (at the bottom of a row another row
// follows, at the top of the rows after the first); a side the cell draws
// itself stays its own.
TEST(EmitTable, RowBordersAreWrittenOnTheCellsToo) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto setBorders = [](Table &row) {
        for (okTableBorder side : {okTBorderTop, okTBorderLeft, okTBorderRight, okTBorderBottom,
                                   okTBorderHorizontal, okTBorderVertical}) {
            row.Borders()->Items(side)->Style(side == okTBorderVertical ? okBSDot : okBSSingle);
            row.Borders()->Items(side)->Width(side >= okTBorderHorizontal ? 0.5 : 1.5);
        }
    };
    auto first = section->AddTable();
    setBorders(*first);
    first->AddCell();
    auto own = first->AddCell();
    own->Borders()->Items(okCBorderBottom)->Style(okBSDouble);
    own->Borders()->Items(okCBorderBottom)->Width(2);
    first->AddCell();
    auto second = section->AddTable();
    setBorders(*second);
    second->AddCell();
    FinishRow(second);
    std::string rows = WithoutLineEnds(doc.Body());
    const std::string outer = "\\brdrs\\brdrw30\\brdrcf0";
    const std::string insideH = "\\brdrs\\brdrw10\\brdrcf0";
    const std::string insideV = "\\brdrdot\\brdrw10\\brdrcf0";
    std::string firstRow = rows.substr(0, rows.find("\\row"));
    EXPECT_NE(firstRow.find("\\clvertalt\\clbrdrt" + outer + "\\clbrdrl" + outer + "\\clbrdrr" +
                            insideV + "\\clbrdrb" + insideH + "\\cellx1440"),
              std::string::npos)
        << firstRow;
    EXPECT_NE(firstRow.find("\\clbrdrb\\brdrdb\\brdrw40\\brdrcf0\\clbrdrt" + outer + "\\clbrdrl" +
                            insideV + "\\clbrdrr" + insideV + "\\cellx2880"),
              std::string::npos)
        << firstRow;
    EXPECT_NE(firstRow.find("\\clvertalt\\clbrdrt" + outer + "\\clbrdrl" + insideV + "\\clbrdrr" +
                            outer + "\\clbrdrb" + insideH + "\\cellx4320"),
              std::string::npos)
        << firstRow;
    std::string secondRow = rows.substr(rows.rfind("\\trowd"));
    EXPECT_NE(secondRow.find("\\clvertalt\\clbrdrt" + insideH + "\\clbrdrl" + outer + "\\clbrdrr" +
                             outer + "\\clbrdrb" + outer + "\\cellx1440\\intbl"),
              std::string::npos)
        << secondRow;
}

// 25 percent red on white shows from afar as #FFBFBF: a paragraph, a run and
// a cell carry that colour as solid shading after their percentage, for
// readers that draw no patterns.
TEST(EmitTable, PercentageShadingAlsoCarriesItsMixedColour) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto shade = [](Background &b) {
        b.Texture(okTextureShaded);
        b.Shading(25);
        b.Color(0x0000FF);
    };
    auto p = section->AddParagraph();
    shade(*p->Background());
    shade(*p->AddTextItem("run")->Background());
    auto row = section->AddTable();
    auto cell = row->AddCell();
    shade(*cell->Background());
    cell->AddParagraph();
    FinishRow(row);
    const std::vector<OleColor> &colors = doc->Colors().Colors();
    auto mixed = std::find(colors.begin(), colors.end(), OleColor{0xBFBFFF});
    ASSERT_NE(mixed, colors.end());
    std::string index = std::to_string(mixed - colors.begin());
    std::string body = WithoutLineEnds(doc.Body());
    EXPECT_NE(body.find("\\shading2500\\cfpat0\\shading10000\\cfpat" + index + "\\cbpat" + index),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("\\chshdng10000\\chcfpat" + index + "\\chcbpat" + index), std::string::npos)
        << body;
    EXPECT_NE(body.find("\\clshdng0\\clcbpat" + index), std::string::npos) << body;
    EXPECT_LT(body.find("\\clshdng2500"), body.find("\\clshdng0")) << body;
}

// A row that never gets a cell is no row to any reader (LibreOffice can fail
// on the whole file): it writes nothing, and its flow goes on as if it had
// not been added, after a paragraph, between rows, at the end of a section
// and in a note in a header's cell.
TEST(EmitTable, ARowWithoutCellsWritesNothing) {
    auto build = [](CapturedDocument &doc, bool emptyRows) {
        auto empty = [&](auto &container) {
            if (emptyRows)
                container.AddTable();
        };
        auto section = doc->AddSection();
        section->AddParagraph()->AddTextItem("before");
        empty(*section);
        section->AddParagraph()->AddTextItem("after");
        auto row = section->AddHeader(okHeader)->AddTable();
        auto note = row->AddCell()->AddParagraph()->AddFootnote();
        note->AddParagraph()->AddTextItem("note");
        empty(*note);
        note->AddParagraph()->AddTextItem("more");
        empty(*note);
        section->AddTable()->AddCell()->AddParagraph()->AddTextItem("a");
        empty(*section);
        section->AddTable()->AddCell()->AddParagraph()->AddTextItem("b");
        empty(*section);
        doc->AddSection()->AddParagraph()->AddTextItem("next");
        empty(*doc->CurrentSection());
        doc->AddSection();
        return doc.Body();
    };
    CapturedDocument withEmptyRows;
    CapturedDocument without;
    std::string body = build(withEmptyRows, true);
    EXPECT_EQ(body, build(without, false));
    EXPECT_EQ(body.find("\\trrh0\\intbl\\row"), std::string::npos) << body;
}

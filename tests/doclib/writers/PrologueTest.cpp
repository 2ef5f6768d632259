/*
 * Checks the RTF words a document writes ahead of its first section: page size and margins,
 * hyphenation, view, footnotes and endnotes. Each test makes a fresh CapturedDocument, changes
 * settings where it needs to, then calls AddSection, or EnsureEmitted where there is no section,
 * which makes the document write those words. The result is read whole through Body, or searched
 * in the text that Written returns for the call it runs. Settings therefore have to be made before
 * the first section.
 */
#include <gtest/gtest.h>

#include "DocLibTest.h"

using namespace DocLibTest;

// The document words are written with the first section, before anything of it.
TEST(Prologue, DefaultDocumentLines) {
    CapturedDocument doc;
    doc->AddSection();
    EXPECT_EQ(doc.Body(),
              "\\deftab720\\hyphhotz360\\hyphconsec0\\hyphcaps1\\hyphauto0\\paperw12240"
              "\\paperh15840\\margt720\\margl720\\margr720\\margb720\\gutter0\\pgnstart1\r\n"
              "\\widowctrl1\\pgbrdrhead\\pgbrdrfoot\\fet2\\ftnbj\\ftnrstcont\\ftnstart1\\ftnnar "
              "\r\n\r\n\\aendnotes\\aftnrstcont\\aftnstart1\\aftnnar\r\n");
}

// Facing pages, mirrored margins and widow control are flags that a reader
// turns on whatever follows them, so only "on" is written.
TEST(Prologue, FlagWordsAreWrittenOnlyWhenOn) {
    // Widow control is on by default, so it has to be switched off here; facing pages and mirrored
    // margins start off.
    CapturedDocument off;
    off->WidowOrphanControl(false);
    std::string body = off.Written([&] { off->AddSection(); });
    EXPECT_EQ(body.find("facingp"), std::string::npos);
    EXPECT_EQ(body.find("margmirror"), std::string::npos);
    EXPECT_EQ(body.find("widowctrl"), std::string::npos);

    CapturedDocument on;
    on->FacingPage(true);
    on->MarginMirror(true);
    body = on.Written([&] { on->AddSection(); });
    // One unbroken fragment also fixes the order: the facing flag stands between the margins and
    // the gutter, the mirror flag between the gutter and the first page number.
    EXPECT_NE(body.find("\\margb720\\facingp1\\gutter0\\margmirror1\\pgnstart1\\widowctrl1"),
              std::string::npos)
        << body;
}

TEST(Prologue, SettingsAndTheirWords) {
    // Many fragments take in neighbouring words, so a row fails when a word moves or another slips
    // in between, not just when its value is wrong.
    struct Row {
        const char *name;
        std::function<void(Impl::Document &)> set;
        const char *fragment;
    } rows[] = {
        {"landscape", [](Impl::Document &d) { d.Orientation(okLandscape); },
         "\\paperw15840\\paperh12240\\margt720"},
        {"landscape word", [](Impl::Document &d) { d.Orientation(okLandscape); },
         "\\gutter0\\landscape\\pgnstart1"},
        {"view",
         [](Impl::Document &d) {
             d.ViewKind(okViewPageLayout);
             d.ZoomKind(okZoomBestFit);
             d.ZoomScale(75);
         },
         "\\widowctrl1\\viewkind1\\viewscale75\\viewzk2\\pgbrdrhead"},
        {"caption is escaped", [](Impl::Document &d) { d.Caption("Report {1} \\x"); },
         "{\\*\\windowcaption Report \\{1\\} \\\\x}"},
        {"caption text", [](Impl::Document &d) { d.Caption("\xC3\xA9t\xC3\xA9"); },
         "{\\*\\windowcaption \\'e9t\\'e9}"},
        {"no page border flags",
         [](Impl::Document &d) {
             // With both flags off, \fet2 follows the widow word directly, which shows that
             // nothing is written for either.
             d.PageBorderAroundHeader(false);
             d.PageBorderAroundFooter(false);
         },
         "\\widowctrl1\\fet2"},
        {"hyphenation",
         [](Impl::Document &d) {
             // Unlike the flags above, this word is still written when off, with a 0.
             d.HyphenCaps(false);
             d.HyphenAuto(true);
             d.HyphenConsecutiveLines(3);
             // Inches become twips, 1440 to the inch: 0.5 * 1440 = 720.
             d.HyphenHotZone(0.5);
         },
         "\\hyphhotz720\\hyphconsec3\\hyphcaps0\\hyphauto1"},
        {"footnotes",
         [](Impl::Document &d) {
             d.FootnoteLocation(okFLBeneathText);
             d.FootnoteRestart(okFRPage);
             d.FootnoteStartAt(5);
             d.FootnoteFormat(okFFRomanUpper);
         },
         "\\fet2\\ftntj\\ftnrstpg\\ftnstart5\\ftnnruc "},
        {"footnotes by section", [](Impl::Document &d) { d.FootnoteRestart(okFRSection); },
         "\\ftnbj\\ftnrestart\\ftnstart1"},
        {"endnotes",
         [](Impl::Document &d) {
             d.EndnoteLocation(okELDocument);
             // Endnotes take the footnotes' restart values. RTF has no word for endnotes that
             // restart on each page, and the next row expects continuous numbering for that value.
             d.EndnoteRestart(okFRSection);
             d.EndnoteStartAt(3);
             d.EndnoteFormat(okFFLetterLower);
         },
         "\\aenddoc\\aftnrestart\\aftnstart3\\aftnnalc"},
        {"endnotes restarting by page", [](Impl::Document &d) { d.EndnoteRestart(okFRPage); },
         "\\aendnotes\\aftnrstcont\\aftnstart1"},
        {"page numbers", [](Impl::Document &d) { d.PageNumberStart(-4); }, "\\pgnstart-4"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CapturedDocument doc;
        row.set(doc.Doc());
        std::string body = doc.Written([&] { doc->AddSection(); });
        EXPECT_NE(body.find(row.fragment), std::string::npos) << body;
    }
}

TEST(Prologue, AFinishedDocumentWithoutSectionsStillHasOne) {
    CapturedDocument doc;
    EXPECT_FALSE(doc->Emitted());
    // No section was added, so this call has to write the document words itself. The ten
    // characters compared below are just the length of \deftab720, the first word.
    doc->EnsureEmitted();
    EXPECT_TRUE(doc->Emitted());
    EXPECT_EQ(doc.Body().substr(0, 10), "\\deftab720");
}

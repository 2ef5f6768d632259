/*
 * Checks numbered lists from their creation to the RTF words that paragraphs write for them. A
 * list is added to the document under a name, a paragraph or style format refers to it by that
 * name and a level, and the paragraph's start carries the resulting \ls and \ilvl words. A second
 * list may lend its format, in which case an override number replaces the list's own. Lists and
 * levels stay open to change while the body streams, and close once the document is finished or
 * released.
 */
#include <gtest/gtest.h>

#include "DocLibTest.h"
#include "TempDir.h"
#include "content/List.h"
#include "content/ParagraphFormat.h"

using namespace DocLibTest;

TEST(Lists, AddNumbersListsAndRefusesBadNames) {
    CapturedDocument doc;
    auto lists = doc->Lists();
    EXPECT_EQ(lists->Parent().get(), static_cast<Object *>(&doc.Doc()));
    auto steps = lists->Add("Steps");
    auto notes = lists->Add("Notes");
    // List numbers start at 1 in the order of adding, and they are the numbers that \ls later
    // writes.
    EXPECT_EQ(static_cast<Impl::List *>(steps.get())->ListID(), 1);
    EXPECT_EQ(static_cast<Impl::List *>(notes.get())->ListID(), 2);
    EXPECT_EQ(lists->Count(), 2);
    // Names are looked up without regard to case, and the same handle comes back that Add
    // returned. This is also why adding "steps" below collides with "Steps".
    EXPECT_EQ(lists->Items("NOTES"), notes);
    EXPECT_EQ(lists->Items(1), steps);
    EXPECT_EQ(steps->Name(), "Steps");
    EXPECT_RAISES(lists->Add(""), okErrZeroLengthName, "Names for Lists can't be zero length.");
    EXPECT_RAISES(lists->Add("steps"), Kelo::errDuplicateKey,
                  "This key is already associated with an element of this collection");
    EXPECT_EQ(lists->Count(), 2);
    EXPECT_RAISES(lists->Items("nope"), okErrItemNotFound, "Item not found 'nope'.");
    // For a numeric index the message keeps its %1 placeholder as it is, so the expected text has
    // to contain it.
    EXPECT_RAISES(lists->Items(3), okErrItemNotFound, "Item not found '%1'.");
    // Lists stay open while the body streams.
    doc->AddSection()->AddParagraph()->AddTextItem("x");
    EXPECT_EQ(lists->Add("Late")->Name(), "Late");
    // Each call of Levels(1) reaches the same level, so a value set through one call is read back
    // through the next.
    steps->Levels(1)->StartAt(3);
    EXPECT_EQ(steps->Levels(1)->StartAt(), 3);
}

TEST(Lists, LevelDefaultsAndRanges) {
    CapturedDocument doc;
    auto list = doc->Lists()->Add("Steps");
    auto level = list->Levels(4);
    EXPECT_EQ(level->Parent().get(), static_cast<Object *>(list.get()));
    EXPECT_EQ(level->Format(), "\\L4.");
    EXPECT_EQ(level->Style(), okLNSDecimal);
    EXPECT_EQ(level->Align(), okLNALeft);
    EXPECT_EQ(level->Follow(), okLNFTab);
    EXPECT_EQ(level->StartAt(), 1);
    EXPECT_EQ(level->TabPosition(), 0.25);
    EXPECT_FALSE(level->Legal() || level->NoLevelRestart());
    EXPECT_EQ(level->FontFormat()->Size(), 12);
    // Levels run from 1 to 9. An index outside them raises the subscript error, not the
    // item-not-found error that Items gives.
    EXPECT_RAISES(list->Levels(0), Kelo::errSubscript, "Subscript out of range");
    EXPECT_RAISES(list->Levels(10), Kelo::errSubscript, "Subscript out of range");
    EXPECT_RAISES(level->Style(okListNumberStyle(11)), okErrPropertyOutOfRange,
                  OutOfRange("ListLevel.Style"));
    EXPECT_RAISES(level->Align(okListNumberAlign(4)), okErrPropertyOutOfRange,
                  OutOfRange("ListLevel.Align"));
    EXPECT_RAISES(level->Follow(okListNumberFollow(0)), okErrPropertyOutOfRange,
                  OutOfRange("ListLevel.Follow"));
    EXPECT_RAISES(level->StartAt(40000), Kelo::errOverflow, "Overflow");
    // The position is held to 16 bits in twips: 23 inches are 23 * 1440 = 33120, above 32767.
    EXPECT_RAISES(level->TabPosition(23), Kelo::errOverflow, "Overflow");
    // The refused calls above must leave the earlier values in place.
    EXPECT_EQ(level->StartAt(), 1);
    EXPECT_EQ(level->Style(), okLNSDecimal);
    // The lowest 16-bit value is accepted, so a start number may be negative; only the width of
    // the type limits it.
    level->StartAt(-32768);
    EXPECT_EQ(level->StartAt(), -32768);
}

TEST(Lists, ParagraphMembership) {
    CapturedDocument doc;
    doc->Lists()->Add("Steps");
    auto p = doc->AddSection()->AddParagraph();
    auto format = p->Format();
    // The level reads 1 even while the paragraph belongs to no list.
    EXPECT_EQ(format->ListLevel(), 1);
    format->ListName("STEPS");
    // The format gives back the name as the list was added, not as the caller spelled it.
    EXPECT_EQ(format->ListName(), "Steps");
    EXPECT_RAISES(format->ListName("nope"), okErrItemNotFound, "Item not found 'nope'.");
    // A failed lookup does not take the paragraph out of the list it was in.
    EXPECT_EQ(format->ListName(), "Steps");
    EXPECT_RAISES(format->ListFormatName("nope"), okErrItemNotFound, "Item not found 'nope'.");
    EXPECT_RAISES(format->ListLevel(0), okErrPropertyOutOfRange, OutOfRange("ParagraphList.Level"));
    EXPECT_RAISES(format->ListLevel(10), okErrPropertyOutOfRange,
                  OutOfRange("ParagraphList.Level"));
    format->ListLevel(9);
    EXPECT_EQ(format->ListLevel(), 9);
    p->AddTextItem("x");
    // The first run writes the paragraph's start with its list words, so even leaving the list is
    // refused from then on.
    EXPECT_RAISES(format->ListName(""), okErrTargetEmitted, Emitted("Document"));
}

TEST(Lists, ParagraphWritesItsListAndLevel) {
    struct Row {
        const char *name;
        std::function<void(ParagraphFormat &)> set;
        const char *words; // what follows \slmult1
    } rows[] = {
        {"no list", [](ParagraphFormat &) {}, ""},
        {"level 1", [](ParagraphFormat &f) { f.ListName("A"); },
         "\\ls1\\ilvl0{\\listtext\\plain\\fs24\\cf0 1.\\tab}"},
        {"level 3 of the second list",
         [](ParagraphFormat &f) {
             // Levels count from 1 in the properties but from 0 in the file, so level 3 is written
             // as \ilvl2.
             f.ListName("B");
             f.ListLevel(3);
         },
         "\\ls2\\ilvl2{\\listtext\\plain\\fs24\\cf0 1.\\tab}"},
        {"taken out again",
         [](ParagraphFormat &f) {
             f.ListName("A");
             // An empty name is no lookup: it removes the paragraph from its list, and no list
             // words are written.
             f.ListName("");
         },
         ""},
        {"a format list alone does nothing", [](ParagraphFormat &f) { f.ListFormatName("B"); }, ""},
        {"with another list's format",
         [](ParagraphFormat &f) {
             f.ListName("A");
             f.ListFormatName("B");
         },
         "\\ls10001\\ilvl0{\\listtext\\plain\\fs24\\cf0 1.\\tab}"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a document of its own, so that counters and override numbers start afresh
        // and each expected text can begin at 1 and 10001.
        CapturedDocument doc;
        doc->Lists()->Add("A");
        doc->Lists()->Add("B");
        auto p = doc->AddSection()->AddParagraph();
        row.set(*p->Format());
        std::string written = doc.Written([&] { p->AddTextItem("x"); });
        // The marker \slmult1 is 8 characters long, so this is the position just behind it; the
        // rest of the paragraph's start must be exactly the list words.
        std::size_t end = written.find("\\slmult1") + 8;
        EXPECT_EQ(written.substr(end), row.words);
    }
}

// Each pair of numbering list and format list gets one override number,
// handed out in the order the pairs are first written.
TEST(Lists, OverrideNumbersPerPair) {
    CapturedDocument doc;
    doc->Lists()->Add("A");
    doc->Lists()->Add("B");
    auto section = doc->AddSection();
    // Writes one paragraph numbered by the first list in the format of the second, and returns its
    // output from \ls onward.
    auto write = [&](const char *list, const char *format) {
        auto p = section->AddParagraph();
        p->Format()->ListName(list);
        p->Format()->ListFormatName(format);
        std::string written = doc.Written([&] { p->AddTextItem("x"); });
        return written.substr(written.find("\\ls"));
    };
    // The number after each is counted in the numbering list.
    const std::string number = "{\\listtext\\plain\\fs24\\cf0 ";
    EXPECT_EQ(write("A", "B"), "\\ls10001\\ilvl0" + number + "1.\\tab}");
    EXPECT_EQ(write("A", "B"), "\\ls10001\\ilvl0" + number + "2.\\tab}");
    EXPECT_EQ(write("B", "A"), "\\ls10002\\ilvl0" + number + "1.\\tab}");
    // Naming the list as its own format list still makes a pair, with a new override number,
    // instead of falling back to \ls1. It shows 3 because list A has already numbered two
    // paragraphs; the one from B did not count.
    EXPECT_EQ(write("A", "A"), "\\ls10003\\ilvl0" + number + "3.\\tab}");
    auto &a = static_cast<Impl::List &>(*doc->Lists()->Items("A"));
    // List A keeps just its own two pairs, each as format list name and override number. The
    // repeated pair with B was reused, and 10002 belongs to list B.
    ASSERT_EQ(a.Overrides().size(), 2u);
    EXPECT_EQ(a.Overrides()[0].first, "B");
    EXPECT_EQ(a.Overrides()[1].second, 10003);
}

// A style carries its list: copying a format takes the list entries too.
TEST(Lists, CopyFromCarriesTheListEntries) {
    CapturedDocument doc;
    doc->Lists()->Add("A");
    doc->Lists()->Add("B");
    auto section = doc->AddSection();
    auto from = section->AddParagraph();
    from->Format()->ListName("A");
    from->Format()->ListFormatName("B");
    from->Format()->ListLevel(2);
    auto to = section->AddParagraph();
    // The copy has to happen before the target paragraph's first run, while its format still takes
    // changes.
    static_cast<Impl::ParagraphFormat &>(*to->Format()).CopyFrom(from->Format().get());
    EXPECT_EQ(to->Format()->ListName(), "A");
    EXPECT_EQ(to->Format()->ListFormatName(), "B");
    EXPECT_EQ(to->Format()->ListLevel(), 2);
    std::string written = doc.Written([&] { to->AddTextItem("x"); });
    // The copied pair of A and B writes the first override number, and level 2 becomes \ilvl1.
    EXPECT_NE(written.find("\\ls10001\\ilvl1"), std::string::npos);
}

// A paragraph style carries its list into the paragraphs it is applied to,
// and the style sheet names the list as well.
TEST(Lists, StylesCarryTheirList) {
    CapturedDocument doc;
    doc->Lists()->Add("Steps");
    auto style = doc->ParagraphStyles()->Add("Step");
    style->Format()->ListName("Steps");
    style->Format()->ListLevel(2);
    auto p = doc->AddSection()->AddParagraph();
    // Applying the style fills the paragraph's own format at once, so the list name can be read
    // before anything is written.
    p->StyleName("Step");
    EXPECT_EQ(p->Format()->ListName(), "Steps");
    std::string written = doc.Written([&] { p->AddTextItem("x"); });
    EXPECT_NE(written.find("\\ls1\\ilvl1"), std::string::npos) << written;
}

// The list tables are written when the document is finished: from then on,
// and once the document is gone, a list change can no longer reach the file
// and is refused as the other tables refuse theirs.
TEST(Lists, ChangesAfterFinishOrReleaseAreRefused) {
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    // The test holds the document itself, so that it can finish it and later release it while the
    // list and level handles live on.
    auto doc = Impl::Document::Create(FixedClock());
    auto lists = doc->Lists();
    auto level = lists->Add("Steps")->Levels(2);
    doc->AddSection()->AddParagraph()->AddTextItem("x");
    // Still open while the body streams.
    level->Format("\\L1.\\L2.");
    doc->Finish();
    struct Row {
        const char *name;
        std::function<void()> change;
    } rows[] = {
        {"add a list", [&] { lists->Add("Late"); }},
        {"the level's text", [&] { level->Format("\\L2)"); }},
        {"the level's start", [&] { level->StartAt(5); }},
        {"the level's style", [&] { level->Style(okLNSBullet); }},
        {"legal numbering", [&] { level->Legal(true); }},
        {"the level's number font", [&] { level->FontFormat()->Bold(true); }},
    };
    // The first pass runs on the finished document, the second after its release. Both must give
    // the same error, so a list handle does not need a living document to refuse a change.
    for (int released = 0; released < 2; ++released) {
        if (released)
            doc.reset();
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(row.name) + (released ? " (released)" : ""));
            EXPECT_RAISES(row.change(), okErrTargetEmitted, Emitted("Document"));
        }
    }
    // Reading still works through the held handles after the release, and shows the values from
    // before Finish.
    EXPECT_EQ(lists->Count(), 1);
    EXPECT_EQ(level->Format(), "\\L1.\\L2.");
    EXPECT_EQ(level->StartAt(), 1);
}

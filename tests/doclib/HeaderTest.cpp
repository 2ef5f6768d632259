/*
 * Checks which headers a section accepts and how sections, headers, notes and paragraphs open and
 * close around one another. Adding a child writes the start of its container and finishes the
 * sibling before it, along with whatever that sibling holds. A finished container stays readable
 * but takes no more children. The last tests capture the written RTF and compare the order and
 * nesting of its groups.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DocLibTest.h"
#include "content/Paragraph.h"

// Headers and notes are containers of paragraphs; a paragraph finishes its
// children in a fixed order, so they reach the file in the order added.
using namespace DocLibTest;

namespace {

// A real kind that the page layout does not allow gives the first text; a number that is no kind
// at all, such as 0 or 9, gives the subscript error instead.
const std::string InvalidKind = "Invalid Header kind.";
const std::string KindExists = "This section already has this kind of Header.";
const std::string Subscript = "Subscript out of range";

} // namespace

TEST(Header, KindsTheSectionAllows) {
    struct Row {
        const char *name;
        bool facing;
        bool titlePage;
        // Kept as an int so that the table can hold numbers outside the enum; the loop casts it
        // just before the call.
        int kind;
        std::int32_t number; // 0: accepted
    } rows[] = {
        {"header", false, false, okHeader, 0},
        {"footer", false, false, okFooter, 0},
        {"kind 0", false, false, 0, Kelo::errSubscript},
        {"kind 9", false, false, 9, Kelo::errSubscript},
        {"left without facing pages", false, false, okHeaderLeft, okErrInvalidHeaderKind},
        {"right footer without facing pages", false, false, okFooterRight, okErrInvalidHeaderKind},
        {"header with facing pages", true, false, okHeader, okErrInvalidHeaderKind},
        {"left with facing pages", true, false, okHeaderLeft, 0},
        {"right footer with facing pages", true, false, okFooterRight, 0},
        {"first without a title page", false, false, okHeaderFirst, okErrInvalidHeaderKind},
        {"first footer with a title page", false, true, okFooterFirst, 0},
        {"kind 0 with facing pages", true, true, 0, Kelo::errSubscript},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CapturedDocument doc;
        doc->FacingPage(row.facing);
        auto section = doc->AddSection();
        // The layout has to be set before AddHeader, which writes the section's start and thereby
        // closes its properties to changes.
        section->TitlePage(row.titlePage);
        auto kind = static_cast<okHeaderKind>(row.kind);
        if (row.number == 0) {
            auto header = section->AddHeader(kind);
            EXPECT_EQ(section->CurrentHeader(), header);
            EXPECT_EQ(header->Parent().get(), static_cast<Object *>(section.get()));
            // The same kind fits the layout but is already taken, so the second call fails with a
            // different error.
            EXPECT_RAISES(section->AddHeader(kind), okErrHeaderExists, KindExists);
            continue;
        }
        // Rows differ in their error, so just the number is compared here; the two texts are
        // checked after the loop.
        Kelo::ErrorInfo error = ErrorOf([&] { section->AddHeader(kind); });
        EXPECT_EQ(error.Number, row.number) << error.Description;
        EXPECT_EQ(section->CurrentHeader(), nullptr);
        // The section's start was written before the kind was refused.
        EXPECT_TRUE(section->Emitted());
        EXPECT_RAISES(section->MarginTop(1), okErrTargetEmitted, Emitted("Section"));
    }
    CapturedDocument doc;
    auto section = doc->AddSection();
    EXPECT_RAISES(section->AddHeader(okHeaderLeft), okErrInvalidHeaderKind, InvalidKind);
    EXPECT_RAISES(section->AddHeader(static_cast<okHeaderKind>(9)), Kelo::errSubscript, Subscript);
}

// Nothing can be added to a finished header, note or paragraph; the refusal
// names the container's class.
TEST(Header, FinishedContainersRefuseChildren) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto header = section->AddHeader(okHeader);
    EXPECT_FALSE(header->Emitted());
    // A header's own start is written when it gets its first paragraph, not when it is added to
    // the section.
    auto top = header->AddParagraph();
    EXPECT_TRUE(header->Emitted());
    EXPECT_EQ(top->Parent().get(), static_cast<Object *>(header.get()));
    // Body text ends the header: this one call finishes both the header and the paragraph inside
    // it, yet CurrentParagraph still returns that paragraph.
    auto body = section->AddParagraph();
    EXPECT_TRUE(header->Finished());
    EXPECT_TRUE(top->Finished());
    EXPECT_EQ(header->CurrentParagraph(), top);
    EXPECT_RAISES(header->AddParagraph(), okErrTargetEmitted, Emitted("Header"));

    auto note = body->AddFootnote();
    EXPECT_FALSE(note->IsEndnote());
    EXPECT_EQ(note->Parent().get(), static_cast<Object *>(body.get()));
    auto notePara = note->AddParagraph();
    // The next item in the body closes the note, and its paragraph with it. Each then refuses
    // under its own class name, Footnote and Paragraph.
    body->AddTextItem("after");
    EXPECT_TRUE(note->Finished());
    EXPECT_RAISES(note->AddParagraph(), okErrTargetEmitted, Emitted("Footnote"));
    EXPECT_RAISES(notePara->AddTextItem("x"), okErrTargetEmitted, Emitted("Paragraph"));
    EXPECT_TRUE(body->AddFootnote(true)->IsEndnote());

    section->AddParagraph();
    // The paragraph just added has finished body, so each of the four ways to add a child must
    // fail alike.
    for (const auto &add : std::vector<std::function<void()>>{
             [&] { body->AddTextItem("x"); }, [&] { body->AddField("PAGE"); },
             [&] { body->AddBookmark("B"); }, [&] { body->AddFootnote(); }}) {
        EXPECT_RAISES(add(), okErrTargetEmitted, Emitted("Paragraph"));
    }
    doc->AddSection();
    // A plain footer would suit this layout and none has been added yet, so the refusal can come
    // only from the section being finished.
    EXPECT_RAISES(section->AddHeader(okFooter), okErrTargetEmitted, Emitted("Section"));
}

TEST(Paragraph, FinishesItsChildrenInTheOrderAdded) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    auto p = section->AddParagraph();
    std::string written = doc.Written([&] {
        auto field = p->AddField("PAGE", "1");
        EXPECT_EQ(p->CurrentField(), field);
        // The newest child is held back so that it can still be changed; adding the bookmark is
        // what writes the field.
        EXPECT_FALSE(field->Emitted());
        auto mark = p->AddBookmark("B1");
        EXPECT_TRUE(field->Emitted());
        EXPECT_EQ(p->CurrentBookmark(), mark);
        p->AddTextItem("text");
        auto note = p->AddFootnote();
        EXPECT_EQ(p->CurrentFootnote(), note);
        note->AddParagraph()->AddTextItem("note");
        p->AddBookmark("B1", false);
        // The closing bookmark is the last child, with no successor to push it out. Finishing the
        // paragraph inside the capture makes it part of the written text.
        FinishParagraph(p);
    });
    std::size_t field = written.find("{\\field");
    std::size_t start = written.find("bkmkstart B1");
    std::size_t text = written.find("{text}");
    std::size_t note = written.find("{\\footnote");
    std::size_t end = written.find("bkmkend B1");
    EXPECT_LT(field, start);
    EXPECT_LT(start, text);
    EXPECT_LT(text, note);
    EXPECT_LT(note, end);
    // npos is the largest value, so a missing earlier piece fails one of the comparisons above by
    // itself. A missing end mark would pass them, and therefore needs this check.
    EXPECT_NE(end, std::string::npos) << written;
}

// A note may hold a note; each closes with its own paragraph.
TEST(Footnote, NotesNestAndEmptyNotesAreWritten) {
    CapturedDocument doc;
    auto p = doc->AddSection()->AddParagraph();
    std::string written = doc.Written([&] {
        auto outer = p->AddFootnote();
        auto inner = outer->AddParagraph()->AddFootnote(true);
        inner->AddParagraph()->AddTextItem("inner");
        // Adding a sibling note closes the outer note and, through it, the inner one. This note
        // stays without a paragraph on purpose.
        p->AddFootnote();
        FinishParagraph(p);
        EXPECT_TRUE(inner->Finished());
    });
    EXPECT_NE(written.find("{\\footnote\\pard"), std::string::npos) << written;
    // \ftnalt marks the inner note, which was added as an endnote.
    EXPECT_NE(written.find("{\\footnote\\ftnalt\\pard"), std::string::npos) << written;
    // After "inner" the three braces close the text, the inner note and the outer note, in that
    // order. The note without paragraphs follows as a bare {\footnote} group.
    EXPECT_NE(written.find("{inner}}}{\\footnote}"), std::string::npos) << written;
}

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "DocLibTest.h"
#include "StreamedListing.h"
#include "TempDir.h"

// Who keeps what: the document holds its current section, a container its
// current child of each kind, and a finished object lives only while the
// client holds its handle, so a long document streams in flat memory.
using namespace DocLibTest;

namespace {

std::int64_t Live() { return Impl::ContentObject::LiveCount(); }

const std::string NotSet = "Object variable or With block variable not set";

// The owner of a paragraph, a run or a format; nullptr for any other object.
std::shared_ptr<Object> ParentOf(const std::shared_ptr<Object> &object) {
    if (auto paragraph = std::dynamic_pointer_cast<Paragraph>(object))
        return paragraph->Parent();
    if (auto run = std::dynamic_pointer_cast<TextItem>(object))
        return run->Parent();
    if (auto format = std::dynamic_pointer_cast<ParagraphFormat>(object))
        return format->Parent();
    if (auto format = std::dynamic_pointer_cast<FontFormat>(object))
        return format->Parent();
    return nullptr;
}

} // namespace

TEST(Ownership, AStreamedDocumentKeepsOnlyItsCurrentObjects) {
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    const std::int64_t before = Live();
    auto doc = Impl::Document::Create(FixedClock());
    doc->Filename(dir / "Stream.rtf");
    doc->Fonts()->Add("Courier New");
    const std::int64_t ownParts = Live() - before;

    auto section = doc->AddSection();
    std::int64_t highest = 0;
    std::int64_t highestAtOneThousand = 0;
    for (int line = 1; line <= 10000; ++line) {
        auto paragraph = section->AddParagraph();
        paragraph->FontFormat()->FontName("Courier New");
        auto run = paragraph->AddTextItem("Line " + std::to_string(line));
        run->FontFormat()->Bold(line % 2 == 0);
        paragraph->AddTextItem(" and more");
        highest = std::max(highest, Live() - before);
        if (line == 1000)
            highestAtOneThousand = highest;
    }
    EXPECT_EQ(highest, highestAtOneThousand);
    EXPECT_LE(highest, ownParts + 20);

    doc->Finish();
    section.reset();
    // Left: the section with its columns, page-border set and four sides, its
    // last paragraph with its font format, that paragraph's last run, and the
    // document's default paragraph format the paragraphs were written with.
    EXPECT_EQ(Live() - before, ownParts + 7 + 3 + 1);
    doc.reset();
    EXPECT_EQ(Live(), before);
    EXPECT_EQ(TestSupport::RtfProblems(TestSupport::ReadAll(dir / "Stream.rtf")),
              std::vector<std::string>());
}

// Headers, fields, bookmarks, notes, borders and tab stops stream as runs do:
// the count of live objects at 10,000 lines is that at 1,000.
TEST(Ownership, AListingWithHeadersFieldsAndNotesStreamsInFlatMemory) {
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    const std::int64_t before = Live();
    auto doc = Impl::Document::Create(FixedClock());
    doc->Filename(dir / "Listing.rtf");
    const std::int64_t ownParts = Live() - before;
    std::int64_t highest = 0;
    std::int64_t highestAtOneThousand = 0;
    TestSupport::StreamListing(*doc, 10000, [&](int line) {
        highest = std::max(highest, Live() - before);
        if (line == 999)
            highestAtOneThousand = highest;
    });
    EXPECT_EQ(highest, highestAtOneThousand);
    EXPECT_LE(highest, ownParts + 40);
    doc->Finish();
    doc.reset();
    EXPECT_EQ(Live(), before);
    EXPECT_EQ(TestSupport::RtfProblems(TestSupport::ReadAll(dir / "Listing.rtf")),
              std::vector<std::string>());
}

// Shapes with their parts, text boxes and pictures stream as well: a text box
// and a picture frame every 50 lines keep the count flat.
TEST(Ownership, AListingWithShapesStreamsInFlatMemory) {
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    const std::int64_t before = Live();
    auto doc = Impl::Document::Create(FixedClock());
    doc->Filename(dir / "Shapes.rtf");
    const std::int64_t ownParts = Live() - before;
    std::int64_t highest = 0;
    std::int64_t highestAtOneThousand = 0;
    TestSupport::StreamListing(*doc, 5000, [&](int line) {
        if (line % 50 == 49) {
            auto paragraph = doc->CurrentSection()->AddParagraph();
            auto box = paragraph->AddShape(okSKTextBox);
            box->Line()->Color(0xFF);
            box->AddParagraph()->AddTextItem("checked");
            auto frame = paragraph->AddShape(okSKPictureFrame);
            frame->Fill()->Picture(std::string(SORVANE_PICTURES_DIR) + "/photo.jpg");
        }
        highest = std::max(highest, Live() - before);
        if (line == 999)
            highestAtOneThousand = highest;
    });
    EXPECT_EQ(highest, highestAtOneThousand);
    EXPECT_LE(highest, ownParts + 50);
    doc->Finish();
    doc.reset();
    EXPECT_EQ(Live(), before);
    EXPECT_EQ(TestSupport::RtfProblems(TestSupport::ReadAll(dir / "Shapes.rtf")),
              std::vector<std::string>());
}

TEST(Ownership, AFinishedChildLivesOnlyWhileTheClientHoldsIt) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    std::weak_ptr<Paragraph> first = section->AddParagraph();
    first.lock()->Format()->KeepIntact(true);
    std::weak_ptr<TextItem> run = first.lock()->AddTextItem("one");
    auto held = section->AddParagraph();
    // Nothing of the first paragraph was held: it is gone, or it took up the
    // new paragraph as one made anew, its run kept for the next run.
    if (!first.expired()) {
        EXPECT_EQ(first.lock(), held);
        EXPECT_FALSE(held->Emitted());
        EXPECT_EQ(held->CurrentTextItem(), nullptr);
        EXPECT_FALSE(held->Format()->KeepIntact());
    }
    auto kept = held->AddTextItem("two");
    EXPECT_TRUE(run.expired() || run.lock() == kept);
    held->AddTextItem("three");
    // The client still holds the written run: it reads, and refuses changes.
    EXPECT_EQ(kept->Text(), "two");
    EXPECT_TRUE(kept->Emitted());
    EXPECT_RAISES(kept->AddText("x"), okErrTargetEmitted, Emitted("TextItem"));
    EXPECT_EQ(held->CurrentTextItem()->Text(), "three");
}

// What the client holds is never taken up by a later element: a held
// paragraph, and the paragraph of a held run, part or earlier run, stay as
// they were written, so that no held object finds the next paragraph above
// it.
TEST(Ownership, AHeldElementIsNeverTakenUp) {
    using Held = std::shared_ptr<Object>;
    struct Row {
        const char *name;
        // Writes a paragraph of the section and returns what the client holds.
        std::function<Held(Section &)> hold;
    } rows[] = {
        {"the paragraph",
         [](Section &s) {
             auto p = s.AddParagraph();
             p->AddTextItem("one");
             return Held(p);
         }},
        {"its last run", [](Section &s) { return Held(s.AddParagraph()->AddTextItem("one")); }},
        {"an earlier run",
         [](Section &s) {
             auto p = s.AddParagraph();
             auto earlier = p->AddTextItem("one");
             p->AddTextItem("two");
             return Held(earlier);
         }},
        {"its format",
         [](Section &s) {
             auto p = s.AddParagraph();
             p->AddTextItem("one");
             return Held(p->Format());
         }},
        {"its last run's format",
         [](Section &s) {
             auto format = s.AddParagraph()->AddTextItem("one")->FontFormat();
             format->Bold(true);
             return Held(format);
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CapturedDocument doc;
        auto section = doc->AddSection();
        Held held = row.hold(*section);
        auto next = section->AddParagraph();
        next->AddTextItem("next")->FontFormat()->Italic(true);
        next->AddTextItem("last");
        const Object *nextObject = next.get();
        EXPECT_NE(held.get(), nextObject);
        for (auto up = ParentOf(held); up; up = ParentOf(up))
            EXPECT_NE(up.get(), nextObject);
        if (auto run = std::dynamic_pointer_cast<TextItem>(held)) {
            EXPECT_EQ(run->Text(), "one");
            EXPECT_TRUE(run->Emitted());
        }
    }
}

// An object the client keeps beyond its owner or document refuses every
// change as that owner would, and raises error 91 where it needs the document.
TEST(Ownership, ObjectsWhoseDocumentIsGoneRefuseChanges) {
    auto doc = Impl::Document::Create(FixedClock());
    Impl::StringSink sink;
    doc->CaptureOutput(sink);
    auto font = doc->Fonts()->Add("Arial");
    auto written = doc->AddSection()->AddParagraph()->AddTextItem("x");
    auto section = doc->AddSection();
    auto paragraph = section->AddParagraph();
    auto format = paragraph->Format();
    auto run = paragraph->AddTextItem("y");
    auto runFormat = run->FontFormat();
    auto columns = section->Columns();
    doc.reset();

    EXPECT_EQ(section->Document(), nullptr);
    EXPECT_EQ(section->Parent(), nullptr);
    struct Row {
        const char *name;
        std::function<void()> change;
        std::int32_t number;
        std::string description;
    } rows[] = {
        {"add to the section", [&] { section->AddParagraph(); }, okErrTargetEmitted,
         Emitted("Document")},
        {"set the written section", [&] { section->MarginTop(1); }, okErrTargetEmitted,
         Emitted("Section")},
        {"add to the paragraph", [&] { paragraph->AddTextItem("z"); }, okErrTargetEmitted,
         Emitted("Section")},
        {"change the run", [&] { run->AddText("z"); }, okErrTargetEmitted, Emitted("Paragraph")},
        {"change the run's format", [&] { runFormat->Bold(true); }, okErrTargetEmitted,
         Emitted("TextItem")},
        {"change the paragraph's format", [&] { format->KeepIntact(true); }, okErrTargetEmitted,
         Emitted("Document")},
        {"change the columns", [&] { columns->LineBetween(true); }, okErrTargetEmitted,
         Emitted("Section")},
        {"change a font", [&] { font->AltName("Helvetica"); }, okErrTargetEmitted,
         Emitted("Document")},
        {"change a written run", [&] { written->AddText("z"); }, okErrTargetEmitted,
         Emitted("TextItem")},
        {"create a part", [&] { paragraph->FontFormat(); }, Kelo::errObjectNotSet, NotSet},
        {"read a length", [&] { section->MarginTop(); }, Kelo::errObjectNotSet, NotSet},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_RAISES(row.change(), row.number, row.description);
    }
    EXPECT_EQ(run->Text(), "y");
    EXPECT_EQ(written->Text(), "x");
}

#include <gtest/gtest.h>

#include "DocLibTest.h"
#include "writers/EmitNotes.h"

using namespace DocLibTest;

namespace {

const std::string Start = "\\pard\\plain\\fs24\\cf0\\sb0\\sa0\\sl240\\slmult1";

} // namespace

TEST(EmitNotes, HeaderBeforeTheBody) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    std::string written = doc.Written([&] {
        section->AddHeader(okHeader)->AddParagraph()->AddTextItem("Top");
        section->AddParagraph()->AddTextItem("Hello");
        section->AddParagraph()->AddTextItem("World");
    });
    std::size_t header = written.find("{\\header");
    ASSERT_NE(header, std::string::npos) << written;
    EXPECT_EQ(written.substr(header),
              "{\\header" + Start + "{Top}\\par}" + Start + "{Hello}\\par" + Start);
    // A header that holds nothing still ends with its paragraph mark.
    auto empty = doc->AddSection();
    empty->AddHeader(okFooter);
    EXPECT_EQ(doc.Written([&] { empty->AddParagraph(); }), "{\\footer\\par}");
}

// A header added after body paragraphs ends the last one, with its
// properties, before it opens; a note in the middle of a paragraph leaves the
// paragraph open around it.
TEST(EmitNotes, ContainersKeepTheFlowAroundThem) {
    CapturedDocument doc;
    auto section = doc->AddSection();
    std::string written = doc.Written([&] {
        section->AddParagraph()->AddTextItem("one");
        section->AddHeader(okFooter)->AddParagraph()->AddTextItem("foot");
        auto two = section->AddParagraph();
        two->AddTextItem("two");
        two->AddFootnote()->AddParagraph()->AddTextItem("note");
        two->AddTextItem("still two");
        section->AddParagraph()->AddTextItem("three");
        section->AddParagraph();
    });
    EXPECT_NE(written.find("{one}\\par\\pard{\\footer" + Start + "{foot}\\par}" + Start + "{two}"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("{\\footnote" + Start + "{note}}{still two}\\par" + Start + "{three}"),
              std::string::npos)
        << written;
}

TEST(EmitNotes, NoteParagraphsAreSeparated) {
    CapturedDocument doc;
    auto p = doc->AddSection()->AddParagraph();
    std::string written = doc.Written([&] {
        p->AddTextItem("See");
        p->AddFootnote()->AddParagraph()->AddTextItem("Note.");
        p->AddTextItem("more");
        auto end = p->AddFootnote(true);
        end->AddParagraph()->AddTextItem("First.");
        end->AddParagraph()->AddTextItem("Second.");
        p->AddTextItem("!");
    });
    EXPECT_EQ(written.substr(written.find("{See}")),
              "{See}{\\footnote" + Start + "{Note.}}{more}{\\footnote\\ftnalt" + Start +
                  "{First.}\\par" + Start + "{Second.}}");
}

// Wherever the line wrap falls, an endnote's destination stays on one line
// with the brace before it and the word that makes it an endnote after it:
// a reader looks for that word right after the destination.
TEST(EmitNotes, TheWrapNeverSeparatesAnEndnoteFromItsKind) {
    CapturedDocument doc;
    auto p = doc->AddSection()->AddParagraph();
    for (std::size_t length = 0; length <= 130; ++length) {
        p->AddTextItem(std::string(length, 'x'));
        p->AddFootnote(true)->AddParagraph()->AddTextItem("End.");
    }
    p->AddTextItem("done");
    std::string body = doc.Body();
    for (std::size_t at = body.find("\\footnote"); at != std::string::npos;
         at = body.find("\\footnote", at + 1))
        ASSERT_EQ(body.substr(at - 1, 17), "{\\footnote\\ftnalt") << at << "\n" << body;
}

TEST(EmitNotes, HeaderKindWords) {
    const char *words[] = {"header",  "footer",  "headerl", "headerr",
                           "footerl", "footerr", "headerf", "footerf"};
    for (int kind = okHeader; kind <= okFooterFirst; ++kind)
        EXPECT_EQ(Impl::HeaderKindWord(static_cast<okHeaderKind>(kind)), words[kind - 1]);
    EXPECT_EQ(Impl::HeaderKindWord(static_cast<okHeaderKind>(9)), "");
}

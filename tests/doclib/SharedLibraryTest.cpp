/*
 * Drives the library through class names: CreateObject gives the root document, and sections,
 * paragraphs and properties come from calls on it. The first test takes a document through to its
 * finished file and reads that back, so the file name is set before the content and Finish comes
 * before the reading. The other two tests hold the errors and the property values that come back
 * to a client.
 */
#include <gtest/gtest.h>

#include "ErrorInfo.h"
#include "OutputKelo/OutputKelo.h"
#include "RtfCheck.h"
#include "TempDir.h"

// The shared library as a client sees it: created by class name, used through
// the public headers only, its errors caught as the one error type.
using namespace OutputKelo;

TEST(SharedLibrary, ACreatedDocumentWritesItsFile) {
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    std::shared_ptr<Document> doc = CreateObject("OutputKelo.Document");
    doc->Filename(dir / "Hello.rtf");
    auto section = doc->AddSection();
    auto paragraph = section->AddParagraph();
    paragraph->AddTextItem("Hello");
    // Parents are compared by address after a cast, so a child must report the very object the
    // client holds.
    EXPECT_EQ(dynamic_cast<Section *>(paragraph->Parent().get()), section.get());
    EXPECT_EQ(dynamic_cast<Document *>(section->Parent().get()), doc.get());
    doc->Finish();
    std::string rtf = TestSupport::ReadAll(dir / "Hello.rtf");
    EXPECT_EQ(TestSupport::RtfProblems(rtf), std::vector<std::string>());
    // The second brace closes the group that holds the run, so nothing comes between the run and
    // that group's end.
    EXPECT_NE(rtf.find("{Hello}}"), std::string::npos);
}

TEST(SharedLibrary, ErrorsCrossTheLibraryBoundary) {
    std::shared_ptr<Document> doc = CreateObject("OutputKelo.Document");
    try {
        doc->ViewKind(static_cast<okViewKind>(7));
        FAIL() << "no error";
    } catch (const Kelo::ErrorInfo &error) {
        EXPECT_EQ(error.Number, okErrPropertyOutOfRange);
        EXPECT_EQ(error.Description, "Property DocumenmViewKind set to out of range value.");
        EXPECT_EQ(error.Source, "OutputKelo");
    }
    try {
        CreateObject("Other.Thing");
        FAIL() << "no error";
    } catch (const Kelo::ErrorInfo &error) {
        EXPECT_EQ(error.Number, 429);
    }
}

TEST(SharedLibrary, PropertyValuesAreTheProgramsOneVariant) {
    std::shared_ptr<Document> doc = CreateObject("OutputKelo.Document");
    auto reviewed = doc->Properties()->Add("Reviewed", okTypeBoolean, true);
    EXPECT_EQ(reviewed->Value(), Kelo::Variant(true));
    EXPECT_TRUE(doc->Properties()->Add("Blank", okTypeText)->Value().IsEmpty());
    // Nothing here added "version", so the document brings this property with it.
    EXPECT_EQ(doc->Properties()->Items("version")->Value(), Kelo::Variant(1));
    try {
        doc->Properties()->Items("nope");
        FAIL() << "no error";
    } catch (const Kelo::ErrorInfo &error) {
        EXPECT_EQ(error.Number, 5);
    }
}

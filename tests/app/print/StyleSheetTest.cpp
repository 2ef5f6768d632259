/*
 * Checks how a project's print options turn into the fonts, paragraph styles and character styles
 * of an output document. StyleSheetOf does the shared work: a callback changes the options of a
 * new project, the sheet is then built from them, and the test reads the result back from the
 * document by style name. Tests on a single font option call AddToDocument or AddToStyleSheet
 * themselves.
 */
#include <gtest/gtest.h>

#include "ErrorInfo.h"
#include "ListingSupport.h"
#include "OutputKelo/Background.h"
#include "OutputKelo/Font.h"
#include "OutputKelo/FontFormat.h"
#include "OutputKelo/Fonts.h"
#include "OutputKelo/ParagraphFormat.h"
#include "OutputKelo/ParagraphStyle.h"
#include "OutputKelo/ParagraphStyles.h"
#include "OutputKelo/TextStyle.h"
#include "OutputKelo/TextStyles.h"
#include "print/FontOptions.h"
#include "print/PrintOptions.h"

using namespace Sorvane;

TEST(StyleSheet, TheDefaultStylesAddEachFontOnce) {
    auto project = ListingSupport::NewProject();
    PrintOptions &options = project->PrintOptions();
    auto document = CreateDocument();
    // Seven font options name two fonts between them, so a call for a font the document already
    // has must add no second entry; otherwise the count would be above 2.
    for (FontOptions *font :
         {&options.CommentsFont(), &options.FootersFont(), &options.HeadersBottomFont(),
          &options.HeadersTopFont(), &options.LiteralsFont(), &options.NormalFont(),
          &options.ProcedureFont()})
        EXPECT_NO_THROW(font->AddToDocument(*document));
    ASSERT_EQ(2, document->Fonts()->Count());
    EXPECT_EQ("Courier New", document->Fonts()->Items(1)->Name());
    EXPECT_EQ("Arial", document->Fonts()->Items(2)->Name());
    // An empty name adds nothing.
    FontOptions nameless;
    nameless.AddToDocument(*document);
    EXPECT_EQ(2, document->Fonts()->Count());
}

namespace {

// The document's style sheet after the print options are changed by setup.
std::shared_ptr<OutputKelo::Document>
StyleSheetOf(const std::function<void(PrintOptions &)> &setup) {
    auto project = ListingSupport::NewProject();
    // setup has to run before the sheet is built, so that the styles see the changed options. The
    // project handle ends with this function; callers read what was written into the document.
    setup(project->PrintOptions());
    auto document = CreateDocument();
    AddListingStyleSheet(*document, project->PrintOptions());
    return document;
}

} // namespace

TEST(StyleSheet, StylesTakeTheirSettingsFromThePrintOptions) {
    auto defaults = StyleSheetOf([](PrintOptions &) {});
    auto styles = defaults->ParagraphStyles();
    for (const char *name : {"Footers", "Headers Bottom", "Headers Top", "Normal", "Procedure"})
        EXPECT_TRUE(styles->Items(name)->Format()->KeepIntact()) << name;
    EXPECT_EQ(OutputKelo::okAlignRight, styles->Items("Procedure")->Format()->Align());
    // Only the heading keeps with what follows: a code line style that did
    // would chain a whole file, and the printer chains each block's lines.
    EXPECT_TRUE(styles->Items("Procedure")->Format()->KeepWithNext());
    EXPECT_FALSE(styles->Items("Normal")->Format()->KeepWithNext());
    // "Comments", "Literals" and the line numbers' style.
    EXPECT_EQ(3, defaults->TextStyles()->Count());
    // A white background sets nothing.
    EXPECT_EQ(0, defaults->TextStyles()->Items("Comments")->Background()->Shading());

    // Spacing 2 must reach "Normal" and "Procedure" and leave "Footers" at 1.0.
    // KeepProceduresTogether(false) must take KeepWithNext from "Procedure", where the defaults
    // above have it.
    auto changed = StyleSheetOf([](PrintOptions &options) {
        options.LineSpacing(2);
        options.KeepProceduresTogether(false);
        options.ProcedureSeparator(2);
        options.CommentsFont().BackColor(0xFFFF);
        options.CommentsFont().Underline(puDash);
        options.LiteralsFont().Underline(puWave);
        options.NormalFont().Underline(12);
    });
    auto paragraphs = changed->ParagraphStyles();
    EXPECT_EQ(2.0, paragraphs->Items("Normal")->Format()->LineSpacingMultiple());
    EXPECT_EQ(2.0, paragraphs->Items("Procedure")->Format()->LineSpacingMultiple());
    EXPECT_EQ(1.0, paragraphs->Items("Footers")->Format()->LineSpacingMultiple());
    EXPECT_FALSE(paragraphs->Items("Normal")->Format()->KeepWithNext());
    EXPECT_FALSE(paragraphs->Items("Procedure")->Format()->KeepWithNext());
    EXPECT_TRUE(paragraphs->Items("Procedure")->Format()->PageBreakBefore());
    auto comments = changed->TextStyles()->Items("Comments");
    // The colour arrives unchanged with shading 100, where the white default above leaves the
    // shading at 0.
    EXPECT_EQ(0xFFFF, comments->Background()->Color());
    EXPECT_EQ(100, comments->Background()->Shading());
    EXPECT_EQ(OutputKelo::okTextureSolid, comments->Background()->Texture());
    EXPECT_EQ(OutputKelo::okUnderlineDotted, comments->FontFormat()->Underline());
    EXPECT_EQ(OutputKelo::okUnderlineWave,
              changed->TextStyles()->Items("Literals")->FontFormat()->Underline());
    EXPECT_EQ(OutputKelo::okUnderlineNone, paragraphs->Items("Normal")->FontFormat()->Underline());
}

// Readers print the line numbers in the character style "line number": it
// takes the code's font and size.
TEST(StyleSheet, LineNumbersTakeTheCodesFontAndSize) {
    // The default fonts are Courier New and Arial, so finding "Lucida Console" under "line number"
    // shows that it came from the Normal font changed here.
    auto document = StyleSheetOf([](PrintOptions &options) {
        options.NormalFont().Name("Lucida Console");
        options.NormalFont().Size(9);
    });
    auto numbers = document->TextStyles()->Items("line number")->FontFormat();
    EXPECT_EQ("Lucida Console", numbers->FontName());
    EXPECT_EQ(9, numbers->Size());
}

TEST(StyleSheet, NormalAsACharacterStyleIsAnError) {
    auto project = ListingSupport::NewProject();
    auto document = CreateDocument();
    // With the font already in the document, a missing font cannot be what makes AddToStyleSheet
    // throw.
    project->PrintOptions().NormalFont().AddToDocument(*document);
    // A copy, so that changing Kind below leaves the shared table as it is. The name check stops
    // the test if another style ever comes first there.
    ListingStyle normal = PrintOptions::Styles.front();
    ASSERT_STREQ("Normal", normal.Name);
    normal.Kind = ListingStyleKind::Character;
    EXPECT_THROW(project->PrintOptions().NormalFont().AddToStyleSheet(*document, normal,
                                                                      project->PrintOptions()),
                 Kelo::ErrorInfo);
}

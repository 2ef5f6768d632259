#include <gtest/gtest.h>

#include "ListingSupport.h"
#include "OutputKelo/Font.h"
#include "OutputKelo/Fonts.h"
#include "print/FontOptions.h"
#include "print/PrintOptions.h"

using namespace Sorvane;

TEST(StyleSheet, TheDefaultStylesAddEachFontOnce) {
    auto project = ListingSupport::NewProject();
    PrintOptions &options = project->PrintOptions();
    auto document = CreateDocument();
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

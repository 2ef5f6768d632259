#pragma once

#include <functional>
#include <memory>
#include <string>

#include "OutputKelo/OutputKelo.h"

namespace TestSupport {

// A code listing as a print run streams it through the library's public
// interface: a section every 5,000 lines with its header (the file name, a
// tab, the procedure by style reference) and footer (a top border, "Page n of
// N", the date); a paragraph per line with a right tab stop and three runs; a
// bookmark pair and a footnote every 100 lines. afterLine runs after each
// line with its number.
inline void StreamListing(OutputKelo::Document &doc, int lines,
                          const std::function<void(int)> &afterLine = {}) {
    using namespace OutputKelo;
    constexpr int LinesPerSection = 5000;
    doc.Fonts()->Add("Courier New")->Family(okModern);
    doc.DefaultFontName("Courier New");
    std::shared_ptr<Section> section;
    for (int line = 0; line < lines; ++line) {
        if (line % LinesPerSection == 0) {
            section = doc.AddSection();
            section->LineNumberingVisible(true);
            section->LineNumberingRestart(okLNRPage);
            auto top = section->AddHeader(okHeader)->AddParagraph();
            top->TabStops()->Add(7.5, okTabRight);
            top->AddTextItem("Module" + std::to_string(line / LinesPerSection + 1) + ".bas\t");
            top->AddField("STYLEREF Procedure", "Main");
            auto bottom = section->AddHeader(okFooter)->AddParagraph();
            bottom->Borders()->Items(okPBorderTop)->Style(okBSSingle);
            bottom->TabStops()->Add(7.5, okTabRight);
            bottom->AddTextItem("Page ");
            bottom->AddField("PAGE");
            bottom->AddTextItem(" of ");
            bottom->AddField("NUMPAGES", "{PageCount}");
            bottom->AddTextItem("\t");
            bottom->AddField("DATE")->DateTimePicture("dd/MM/yyyy");
        }
        auto paragraph = section->AddParagraph();
        paragraph->FontFormat()->Size(9);
        paragraph->TabStops()->Add(7.5, okTabRight);
        std::string number = std::to_string(line);
        if (line % 100 == 0)
            paragraph->AddBookmark("L" + number);
        paragraph->AddTextItem("    If Total(" + number + ") > Limit Then ");
        paragraph->AddTextItem("Total(" + number + ") = Limit")->FontFormat()->Bold(true);
        paragraph->AddTextItem("\t' keep it in range");
        if (line % 100 == 0) {
            paragraph->AddBookmark("L" + number, false);
            paragraph->AddTextItem()->AddSpecial(Special::Footnote());
            auto note = paragraph->AddFootnote()->AddParagraph()->AddTextItem();
            note->AddSpecial(Special::Footnote());
            note->AddText(" Line " + number + " is checked.");
        }
        if (afterLine)
            afterLine(line);
    }
}

} // namespace TestSupport

#include "OutputKelo/Document.h"
#include "OutputKelo/Fonts.h"
#include "print/FontOptions.h"

// What a style gives the output document: its font and its named style.
namespace Sorvane {

void FontOptions::AddToDocument(OutputKelo::Document &document) const {
    if (mName.empty())
        return;
    try {
        document.Fonts()->Add(mName);
    } catch (...) {
        // Two styles of one font: the table keeps the name once.
    }
}

} // namespace Sorvane

#include "writers/EmitField.h"

#include <array>
#include <string>
#include <string_view>

#include "Document.h"
#include "content/Background.h"
#include "content/Bookmark.h"
#include "content/Field.h"
#include "content/TextBorder.h"
#include "mdlLibrary.h"
#include "writers/EmitCharFormat.h"
#include "writers/EmitShading.h"
#include "writers/WordTable.h"

namespace OutputKelo::Impl {

namespace {

// The switches of the number formats and capitalizations; the normal ones
// have none.
constexpr std::array<std::string_view, 9> NumberFormatSwitches = {
    "",       "\\*alphabetic", "\\*arabic",  "\\*cardtext", "\\*dollartext",
    "\\*hex", "\\*ordtext",    "\\*ordinal", "\\*roman"};
constexpr std::array<std::string_view, 5> CapitalizationSwitches = {"", "\\*upper", "\\*FirstCap",
                                                                    "\\*Caps", "\\*lower"};

// Whether the instruction refers to a style: a reader that cannot evaluate it
// would show the placeholder in every header.
bool IsStyleReference(const std::string &code) {
    std::string instruction = Kelo::Trim(code);
    return Kelo::ToLower(instruction.substr(0, instruction.find(' '))) == "styleref";
}

} // namespace

void EmitField(Document &document, const Field &field) {
    RtfWriter &w = document.Writer();
    w.OpenGroup();
    w.EmitControlWord("field");
    w.OpenDestination();
    w.EmitControlWord("fldinst");
    EmitTextBorder(document, field.HasBorder() ? field.BorderPart() : document.DefaultTextBorder());
    EmitCharShading(document,
                    field.HasBackground() ? field.BackgroundPart() : document.DefaultBackground());
    if (field.HasFontFormat())
        EmitOwnCharFormat(document, field.FontFormatPart(), field.OwnerParagraph());
    w.OpenGroup();
    w.EmitText(field.Code() + " ");
    // A switch is instruction text: its backslash, and whatever a picture
    // holds, are escaped as text.
    if (!field.NumberPicture().empty())
        w.EmitText("\\#" + field.NumberPicture());
    if (!field.DateTimePicture().empty())
        w.EmitText("\\@\"" + field.DateTimePicture() + "\"");
    w.EmitText(WordOf(NumberFormatSwitches, field.NumberFormat(), {}));
    w.EmitText(WordOf(CapitalizationSwitches, field.Capitalization(), {}));
    w.CloseGroup();
    w.CloseGroup();
    w.OpenGroup();
    w.EmitControlWord("fldrslt");
    w.OpenGroup();
    // The result is the client's RTF ("{PageCount}" stands for a group).
    if (!field.Text().empty())
        w.EmitFragment(field.Text());
    else
        w.EmitFragment(IsStyleReference(field.Code()) ? " " : "<Field>");
    w.CloseGroup();
    w.CloseGroup();
    w.CloseGroup();
}

void EmitBookmark(Document &document, const Bookmark &bookmark) {
    RtfWriter &w = document.Writer();
    w.OpenDestination();
    w.EmitControlWord(bookmark.IsStart() ? "bkmkstart" : "bkmkend");
    w.EmitText(bookmark.Name());
    w.CloseGroup();
}

} // namespace OutputKelo::Impl

#include "writers/EmitField.h"

#include <array>
#include <string>
#include <string_view>

#include "Document.h"
#include "Text.h"
#include "content/Background.h"
#include "content/Bookmark.h"
#include "content/Field.h"
#include "content/TextBorder.h"
#include "writers/EmitCharFormat.h"
#include "writers/EmitShading.h"
#include "writers/WordTable.h"

namespace OutputKelo::Impl {

namespace {

// The format switches' names; the normal ones have none. A reader takes a
// switch as "\*", a blank and one name: names run together after one "\*"
// are not read.
constexpr std::array<std::string_view, 9> NumberFormatNames = {
    "", "alphabetic", "arabic", "cardtext", "dollartext", "hex", "ordtext", "ordinal", "roman"};
constexpr std::array<std::string_view, 5> CapitalizationNames = {"", "upper", "FirstCap", "Caps",
                                                                 "lower"};

// The instruction's format switches, each after one blank. Letters and roman
// numerals take their case from the name itself ("ROMAN" is I, II, ...), so
// upper or lower case is folded into that name rather than written apart.
std::string FormatSwitches(const Field &field) {
    std::string number(WordOf(NumberFormatNames, field.NumberFormat(), {}));
    std::string capitalization(WordOf(CapitalizationNames, field.Capitalization(), {}));
    bool casedName = field.NumberFormat() == okFldNumRoman || field.NumberFormat() == okFldNumAlpha;
    if (casedName && field.Capitalization() == okFldCapUpper) {
        number = Kelo::ToUpper(number);
        capitalization.clear();
    } else if (casedName && field.Capitalization() == okFldCapLower) {
        capitalization.clear();
    }
    std::string switches;
    for (const std::string &name : {number, capitalization})
        if (!name.empty())
            switches += " \\* " + name;
    return switches;
}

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
    EmitTextBorder(document, field.EffectiveBorder());
    EmitCharShading(document, field.EffectiveBackground());
    EmitElementCharFormat(document, field.HasFontFormat() ? &field.FontFormatPart() : nullptr,
                          field.Style(), field.OwnerParagraph());
    w.OpenGroup();
    // A switch is instruction text: its backslash, and whatever a picture
    // holds, are escaped as text.
    std::string instruction = field.Code() + " ";
    if (!field.NumberPicture().empty())
        instruction += "\\#" + field.NumberPicture();
    if (!field.DateTimePicture().empty())
        instruction += "\\@\"" + field.DateTimePicture() + "\"";
    std::string switches = FormatSwitches(field);
    // The code's own blank already stands before a first switch.
    instruction += instruction.back() == ' ' && !switches.empty() ? switches.substr(1) : switches;
    w.EmitText(instruction);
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

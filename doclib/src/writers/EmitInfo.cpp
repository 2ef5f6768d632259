/*
 * Writes the document's information group in one go through the document's shared writer. EmitInfo
 * walks the property table twice: the first pass writes the built-in properties and notes whether
 * there are custom ones, the second writes those in a nested group of user properties. Each
 * property is turned into a word and a value by its name and data type, and every group opened
 * here is closed again before its function returns.
 */
#include "writers/EmitInfo.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "Conversions.h"
#include "Document.h"
#include "Numbers.h"
#include "content/Properties.h"

namespace OutputKelo::Impl {

namespace {

// How a built-in property is written: its word, and whether readers that do
// not know the word must skip its group.
struct StandardWord {
    // Compared exactly, so a name in another case has no word.
    std::string_view Name;
    std::string_view Word;
    bool Destination;
};

constexpr std::array<StandardWord, 12> StandardWords = {{
    {"Title", "title", false},
    {"Subject", "subject", false},
    {"Author", "author", false},
    {"Keywords", "keywords", false},
    {"Comments", "doccomm", false},
    {"Create Time", "creatim", false},
    {"Revision Time", "revtim", false},
    {"Version", "version", false},
    {"Manager", "manager", true},
    {"Company", "company", true},
    {"Category", "category", true},
    {"Hyperlink Base", "hlinkbase", true},
}};

const StandardWord *StandardWordOf(const std::string &name) {
    for (const StandardWord &word : StandardWords)
        if (word.Name == name)
            return &word;
    return nullptr;
}

// A date as the user property's value: MM/DD/YYYY, whatever the locale.
std::string ShortDate(Kelo::Date value) {
    // The time of day is dropped. The seventh of March 2024 gives 03/07/2024; a year of more than
    // four digits is written whole.
    Kelo::DateParts parts = Kelo::SplitDate(value);
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04lld", parts.Month, parts.Day,
                  static_cast<long long>(parts.Year));
    return text;
}

// The type word and the value of a user property. A type outside the
// enumeration is written as text, which every reader takes.
std::pair<int, std::string> UserValue(const Property &property) {
    const Kelo::Variant value = property.Value();
    switch (property.DataType()) {
    case okTypeInteger:
        return {3, std::to_string(Kelo::ToLong(value))};
    case okTypeReal:
        return {5, Kelo::FormatDouble(Kelo::ToDouble(value))};
    case okTypeDate:
        return {64, ShortDate(Kelo::ToDate(value))};
    case okTypeBoolean:
        return {11, std::to_string(RtfWriter::RtfFlag(Kelo::ToBoolean(value)))};
    case okTypeText:
        break;
    }
    return {30, Kelo::ToText(value)};
}

} // namespace

// Writes bare words and opens no group, so the caller must already be inside the group the date
// belongs to.
void EmitDateTime(Document &document, Kelo::Date value) {
    RtfWriter &w = document.Writer();
    Kelo::DateParts parts = Kelo::SplitDate(value);
    w.EmitControlWord("yr", parts.Year);
    w.EmitControlWord("mo", parts.Month);
    w.EmitControlWord("dy", parts.Day);
    w.EmitControlWord("hr", parts.Hour);
    w.EmitControlWord("min", parts.Minute);
    w.EmitControlWord("sec", parts.Second);
}

void EmitStandardProperty(Document &document, const Property &property) {
    const StandardWord *word = StandardWordOf(property.Name());
    // A built-in property without a word in the table is left out, and EmitInfo does not hand it
    // on as a user property either.
    if (!word)
        return;
    const Kelo::Variant value = property.Value();
    // Tested before the group opens, so an empty text leaves no empty group behind.
    if (property.DataType() == okTypeText && Kelo::ToText(value).empty())
        return;
    RtfWriter &w = document.Writer();
    if (word->Destination)
        w.OpenDestination();
    else
        w.OpenGroup();
    if (word->Word == "version") {
        // The version is the number attached to the word itself, as in \version3; the other
        // properties put their value after the word.
        w.EmitControlWord("version", Kelo::ToLong(value));
    } else {
        w.EmitControlWord(word->Word);
        switch (property.DataType()) {
        case okTypeText:
        case okTypeInteger:
            w.EmitText(Kelo::ToText(value));
            break;
        case okTypeDate:
            EmitDateTime(document, Kelo::ToDate(value));
            break;
        // A real or boolean value has no form here: the group then holds the word alone.
        default:
            break;
        }
    }
    w.CloseGroup();
}

void EmitUserProperty(Document &document, const Property &property) {
    RtfWriter &w = document.Writer();
    w.EmitLineBreak();
    w.OpenGroup();
    w.EmitControlWord("propname");
    w.EmitText(property.Name());
    w.CloseGroup();
    // The type word stands between the name group and the value group, and comes from the
    // property's own type even when a bookmark is written in place of the value.
    auto [type, value] = UserValue(property);
    w.EmitControlWord("proptype", type);
    w.OpenGroup();
    if (!property.Bookmark().empty()) {
        w.EmitControlWord("linkval");
        w.EmitText(property.Bookmark());
    } else {
        w.EmitControlWord("staticval");
        w.EmitText(value);
    }
    w.CloseGroup();
}

void EmitInfo(Document &document) {
    RtfWriter &w = document.Writer();
    const auto &properties = document.PropertyTable().All();
    w.OpenGroup();
    w.EmitControlWord("info");
    bool anyUser = false;
    for (const auto &property : properties) {
        if (property->BuiltIn())
            EmitStandardProperty(document, *property);
        else
            anyUser = true;
    }
    // Without custom properties the nested group is not opened at all. It must close before the
    // information group that holds it.
    if (anyUser) {
        w.OpenDestination();
        w.EmitControlWord("userprops");
        for (const auto &property : properties)
            if (!property->BuiltIn())
                EmitUserProperty(document, *property);
        w.CloseGroup();
    }
    w.CloseGroup();
}

} // namespace OutputKelo::Impl

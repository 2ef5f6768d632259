#pragma once

#include <cstdint>
#include <string>

namespace OutputKelo::Impl {

class Document;
class List;
class ListLevel;

// A level's number text as the list table holds it.
struct LevelText {
    // The RTF of the text, each placeholder as its level reference (\'00 for
    // level 1).
    std::string Text;
    // How many characters the text stands for: a placeholder, a character
    // escape (\'hh, \uN?), a control word or symbol and a plain character
    // count one each; the blank that ends a control word counts nothing.
    std::int32_t Length = 0;
    // The place of each placeholder in those characters, counted from 1, as
    // \'hh.
    std::string Numbers;
};

// The level text of format for a level: "\L" and a level number up to level
// is a placeholder; braces are escaped and characters beyond ASCII encoded;
// anything else is RTF and stays, a backslash that starts nothing being taken
// as text.
LevelText MakeLevelText(const std::string &format, int level);

// The list table and the list-override table, after the style sheet; nothing
// without lists.
void EmitListTables(Document &document);
void EmitListDefinition(Document &document, const List &list);
void EmitListOverrideTable(Document &document);
void EmitListLevel(Document &document, const ListLevel &level, bool writeStartAt);

} // namespace OutputKelo::Impl

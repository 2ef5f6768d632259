#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace OutputKelo::Impl {

class Document;
class List;
class ListLevel;
class ParagraphFormat;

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
    // Where each placeholder stands in Text (its four bytes) and the level
    // it stands for, counted from 0.
    std::vector<std::pair<std::size_t, int>> Placeholders;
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
// For a paragraph of a list, the number or bullet its level shows, in its
// character format and with what follows it, as the {\listtext ...} group
// that readers without the list tables show and readers of them skip. The
// paragraph is counted in its list here, once, in the order paragraphs are
// written; the level is taken as it stands then.
void EmitListText(Document &document, const ParagraphFormat &format);

} // namespace OutputKelo::Impl

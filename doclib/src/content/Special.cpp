/*
 * Hands out RTF control words and symbols as plain strings, without keeping state or writing to a
 * document. Such a string can go to TextItem::AddSpecial, which lowercases it, refuses anything
 * but a single word or symbol, and appends it to the run. The fixed strings here are already in
 * lower case, so that step leaves them as they are.
 */
#include "OutputKelo/Special.h"

#include "LibraryRoutines.h"

namespace OutputKelo {

std::string Special::Annotation() { return "\\chatn"; }
// The one string that depends on input: HexCharacter builds it from the byte.
std::string Special::ASCII(std::uint8_t value) { return Impl::HexCharacter(value); }
std::string Special::Bullet() { return "\\bullet"; }
std::string Special::ColumnBreak() { return "\\column"; }
std::string Special::ColumnBreakSoft() { return "\\softcol"; }
std::string Special::CurrentDate() { return "\\chdate"; }
std::string Special::CurrentDateLong() { return "\\chdpl"; }
std::string Special::CurrentDateShort() { return "\\chdpa"; }
std::string Special::CurrentTime() { return "\\chtime"; }
std::string Special::EmDash() { return "\\emdash"; }
std::string Special::NonBreakingSpaceEm() { return "\\emspace"; }
std::string Special::EnDash() { return "\\endash"; }
std::string Special::NonBreakingSpaceEn() { return "\\enspace"; }
std::string Special::Footnote() { return "\\chftn"; }
std::string Special::FootnoteContinue() { return "\\chftnsepc"; }
std::string Special::FootnoteSep() { return "\\chftnsep"; }
std::string Special::LeftDoubleQuote() { return "\\ldblquote"; }
std::string Special::LeftQuote() { return "\\lquote"; }
std::string Special::LineBreak() { return "\\line"; }
std::string Special::LineBreakSoft() { return "\\softline"; }
// A control symbol, a backslash and one non-letter, ends with that character; a control word such
// as "\tab" runs on while letters follow.
std::string Special::NonBreakingHyphen() { return "\\_"; }
std::string Special::NonBreakingSpace() { return "\\~"; }
std::string Special::OptionalHyphen() { return "\\-"; }
std::string Special::PageBreak() { return "\\page"; }
std::string Special::PageBreakSoft() { return "\\softpage"; }
std::string Special::PageNumber() { return "\\chpgn"; }
std::string Special::RightDoubleQuote() { return "\\rdblquote"; }
std::string Special::RightQuote() { return "\\rquote"; }
std::string Special::SectionNumber() { return "\\sectnum"; }
std::string Special::TabChar() { return "\\tab"; }

} // namespace OutputKelo

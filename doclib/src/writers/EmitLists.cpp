/*
 * Writes the list definitions, their overrides and the number text shown at each list paragraph. A
 * level's format string is first parsed into a LevelText: its RTF, its length in characters and
 * the places of its number placeholders. EmitListLevel writes that result into the tables, while
 * EmitListText parses the same format again and puts the paragraph's actual numbers where the
 * placeholders stand. The numbers that EmitListOverrideTable gives its entries must match the ones
 * EmitParagraphFormat writes for a paragraph, since they are what ties a paragraph to its list.
 */
#include "writers/EmitLists.h"

#include <array>
#include <cctype>
#include <string_view>

#include "Document.h"
#include "LibraryRoutines.h"
#include "RtfWriter.h"
#include "content/List.h"
#include "content/ListLevel.h"
#include "content/Lists.h"
#include "content/ParagraphFormat.h"
#include "writers/EmitCharFormat.h"
#include "writers/ListNumberText.h"
#include "writers/WordTable.h"

namespace OutputKelo::Impl {

namespace {

constexpr std::array<std::string_view, 10> StyleWords = {
    "levelnfc6", "levelnfc0", "levelnfc3", "levelnfc4",  "levelnfc1",
    "levelnfc2", "levelnfc5", "levelnfc7", "levelnfc22", "levelnfc23"};
// Left, right, centre: RTF numbers centre 1 and right 2, so the words do not run in numeric order.
constexpr std::array<std::string_view, 3> AlignWords = {"leveljc0", "leveljc2", "leveljc1"};
// Nothing, a space, a tab: the reverse of RTF's own numbering.
constexpr std::array<std::string_view, 3> FollowWords = {"levelfollow2", "levelfollow1",
                                                         "levelfollow0"};

// The casts matter: a byte above 127 may be a negative char, which the character functions must
// not be given.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Builds the level text a piece at a time, counting as it goes.
class LevelTextBuilder {
public:
    explicit LevelTextBuilder(int level) : mLevel(level) {}

    // Good for one format only, since the result is moved out at the end.
    LevelText Build(const std::string &format) {
        std::size_t i = 0;
        while (i < format.size()) {
            char c = format[i];
            if (c == '\\') {
                // Pending text goes out first, because a placeholder records the length and the
                // byte offset reached so far.
                FlushPlain();
                i = TakeBackslash(format, i);
            } else if (c == '{' || c == '}') {
                // A brace of the text, escaped by the one escaper.
                FlushPlain();
                Piece(EscapeRtfText(format.substr(i, 1)));
                ++i;
            } else {
                // Collected as a run, so that a character of several bytes reaches the encoder
                // whole.
                mPlain += c;
                ++i;
            }
        }
        FlushPlain();
        return std::move(mResult);
    }

private:
    void Piece(const std::string &rtf, std::int32_t characters = 1) {
        mResult.Text += rtf;
        mResult.Length += characters;
    }

    // Plain text, encoded as the writer core encodes text; each character
    // escape and each ASCII character is one character (line ends are
    // ignored by readers and count nothing).
    void FlushPlain() {
        if (mPlain.empty())
            return;
        std::int32_t characters = 0;
        std::string encoded = EncodeRtfCharacters(mPlain, characters);
        mPlain.clear();
        Piece(encoded, characters);
    }

    // What a backslash at i starts; returns where the next piece begins.
    std::size_t TakeBackslash(const std::string &format, std::size_t i) {
        std::size_t n = format.size();
        char next = i + 1 < n ? format[i + 1] : '\0';
        // Tested before control words, since L is a letter and would pass for one. The
        // placeholder's place is taken before Piece counts it, hence the plus one.
        if (next == 'L' && i + 2 < n && format[i + 2] >= '1' &&
            format[i + 2] <= static_cast<char>('0' + mLevel)) {
            mResult.Numbers += HexCharacter(static_cast<std::uint8_t>(mResult.Length + 1));
            mResult.Placeholders.emplace_back(mResult.Text.size(), format[i + 2] - '1');
            Piece(HexCharacter(static_cast<std::uint8_t>(format[i + 2] - '1')));
            return i + 3;
        }
        if (next == '\\' || next == '{' || next == '}' || next == '~' || next == '-' ||
            next == '_') {
            Piece(format.substr(i, 2));
            return i + 2;
        }
        if (next == '\'' && i + 3 < n && IsHex(format[i + 2]) && IsHex(format[i + 3])) {
            Piece(format.substr(i, 4));
            return i + 4;
        }
        // \bin would make a reader take the characters after it as data.
        bool binary =
            format.compare(i + 1, 3, "bin") == 0 && (i + 4 >= n || !IsLetter(format[i + 4]));
        // A lone \bin fails this test and falls through to the last case: its backslash becomes
        // text and its letters follow as plain characters.
        if (IsLetter(next) && !binary) {
            std::size_t end = i + 1;
            while (end < n && IsLetter(format[end]))
                ++end;
            bool unicode = end == i + 2 && next == 'u';
            if (unicode && end < n && format[end] == '-')
                ++end;
            while (end < n && IsDigit(format[end]))
                ++end;
            // \uN carries its fallback character, plain or escaped; a control
            // word its blank.
            if (unicode && end > i + 2 && format.compare(end, 2, "\\'") == 0 && end + 3 < n)
                end += 4;
            else if (unicode && end < n && end > i + 2)
                ++end;
            else if (end < n && format[end] == ' ')
                ++end;
            Piece(format.substr(i, end - i));
            return end;
        }
        // A backslash that starts no word of RTF is a backslash of the text.
        Piece("\\\\");
        return i + 1;
    }

    int mLevel;
    std::string mPlain;
    LevelText mResult;
};

} // namespace

// For "\L1.\L2." at level 2 the text is \'00.\'01. with length 4, the numbers are \'01\'03, and
// the placeholders stand at bytes 0 and 5 for levels 0 and 1.
LevelText MakeLevelText(const std::string &format, int level) {
    return LevelTextBuilder(level).Build(format);
}

// The levels used and the overrides are read as they stand at this call; those noted afterwards
// are not in the tables.
void EmitListTables(Document &document) {
    const auto &lists = document.ListTable().All();
    if (lists.empty())
        return;
    RtfWriter &w = document.Writer();
    w.OpenDestination();
    w.EmitControlWord("listtable");
    for (const auto &list : lists)
        EmitListDefinition(document, *list);
    w.CloseGroup();
    EmitListOverrideTable(document);
}

void EmitListDefinition(Document &document, const List &list) {
    RtfWriter &w = document.Writer();
    w.OpenGroup();
    w.EmitControlWord("list");
    // The list's number shifted by the count of lists: with three lists, list 2 gets template id
    // 5.
    w.EmitControlWord("listtemplateid", list.ListID() + document.ListTable().Count());
    w.OpenGroup();
    w.EmitControlWord("listname");
    w.EmitText(list.Name());
    w.EndEntry();
    w.CloseGroup();
    w.EmitControlWord("listid", list.ListID());
    // A list used only at its first level is a simple list.
    if (list.MaxLevelUsed() > 1) {
        for (std::int32_t k = 1; k <= 9; ++k)
            EmitListLevel(document, list.Level(k), true);
    } else {
        w.EmitControlWord("listsimple");
        EmitListLevel(document, list.Level(1), true);
    }
    w.CloseGroup();
}

void EmitListOverrideTable(Document &document) {
    RtfWriter &w = document.Writer();
    const Lists &lists = document.ListTable();
    w.OpenDestination();
    w.EmitControlWord("listoverridetable");
    // One plain override for each list, numbered as the list itself. This is the number a
    // paragraph names when it borrows no other list's formatting.
    for (const auto &list : lists.All()) {
        w.OpenGroup();
        w.EmitControlWord("listoverride");
        w.EmitControlWord("listid", list->ListID());
        w.EmitControlWord("listoverridecount");
        w.EmitControlWord("ls", list->ListID());
        w.CloseGroup();
    }
    // A borrowed format keeps the id of the list that counts the paragraph but takes all nine
    // levels from the other list, under the number that OverrideIndex gives the paragraph.
    for (const auto &list : lists.All()) {
        for (const auto &[formatName, number] : list->Overrides()) {
            const List &format = lists.Find(formatName);
            w.OpenGroup();
            w.EmitControlWord("listoverride");
            w.EmitControlWord("listid", list->ListID());
            w.EmitControlWord("listoverridecount", 9);
            w.EmitControlWord("ls", number);
            for (std::int32_t k = 1; k <= 9; ++k) {
                w.OpenGroup();
                w.EmitControlWord("lfolevel");
                w.EmitControlWord("listoverrideformat");
                // Only the format is overridden, so no start value is written.
                EmitListLevel(document, format.Level(k), false);
                w.CloseGroup();
            }
            w.CloseGroup();
        }
    }
    w.CloseGroup();
}

void EmitListLevel(Document &document, const ListLevel &level, bool writeStartAt) {
    RtfWriter &w = document.Writer();
    w.EmitLineBreak();
    w.OpenGroup();
    w.EmitControlWord("listlevel");
    w.EmitControlWord(WordOf(StyleWords, level.Style(), "levelnfc0"));
    w.EmitControlWord(WordOf(AlignWords, level.Align(), "leveljc0"));
    w.EmitControlWord(WordOf(FollowWords, level.Follow(), "levelfollow0"));
    if (writeStartAt)
        w.EmitControlWord("levelstartat", level.StartAt());
    w.EmitControlWord("levelspace0");
    w.EmitControlWord("levelindent0");
    if (level.Legal())
        w.EmitControlWord("levellegal1");
    if (level.NoLevelRestart())
        w.EmitControlWord("levelnorestart1");
    LevelText text = MakeLevelText(level.Format(), level.Level());
    w.OpenGroup();
    w.EmitControlWord("leveltext");
    // The text is already RTF, so it goes out as a fragment; escaping it again would break its
    // codes. The length comes first and a semicolon ends it: "\L1." at level 1 gives \'02\'00.;
    // here and \'01; in the group below.
    w.EmitFragment(HexCharacter(static_cast<std::uint8_t>(text.Length)) + text.Text + ";");
    w.CloseGroup();
    w.OpenGroup();
    w.EmitControlWord("levelnumbers");
    // A bullet or other text without placeholders leaves just the semicolon.
    w.EmitFragment(text.Numbers + ";");
    w.CloseGroup();
    w.EmitControlWord("jclisttab");
    w.EmitControlWord("tx", document.ToTwips(level.TabPosition()));
    EmitFullCharFormat(document, level.FontFormatPart(), true);
    w.CloseGroup();
}

// EmitParagraph does not reuse stored words for a style with a list, so that each such paragraph
// comes through here and is counted.
void EmitListText(Document &document, const ParagraphFormat &format) {
    if (format.ListName().empty())
        return;
    Lists &lists = document.ListTable();
    List &list = lists.Find(format.ListName());
    const List &shown =
        format.ListFormatName().empty() ? list : lists.Find(format.ListFormatName());
    std::uint8_t level = format.ListLevel();
    // Counting goes by the paragraph's own list even when another list lends the format. A second
    // call for the same paragraph would count it twice.
    auto numbers = list.CountParagraph(level);
    const ListLevel &own = shown.Level(level);
    LevelText text = MakeLevelText(own.Format(), level);
    std::string rtf;
    std::size_t from = 0;
    // Placeholders come in text order, so one pass copies what lies between them and replaces each
    // four-byte code. With numbers 2 and 3 in digits, \'00.\'01. becomes 2.3. Under legal
    // numbering the paragraph's own level still keeps its own style.
    for (const auto &[at, k] : text.Placeholders) {
        // Legal numbering shows the numbers of the levels above in digits.
        okListNumberStyle style =
            own.Legal() && k + 1 < level ? okLNSDecimal : shown.Level(k + 1).Style();
        rtf += text.Text.substr(from, at - from);
        rtf += EncodeRtfCharacters(ListNumberText(numbers[static_cast<std::size_t>(k)], style));
        from = at + 4;
    }
    // The rest after the last placeholder, or the whole text when there is none.
    rtf += text.Text.substr(from);
    RtfWriter &w = document.Writer();
    w.OpenGroup();
    w.EmitControlWord("listtext");
    EmitFullCharFormat(document, own.FontFormatPart(), true);
    w.EmitFragment(rtf);
    // A level followed by nothing matches neither case and adds nothing.
    if (own.Follow() == okLNFTab)
        w.EmitControlWord("tab");
    else if (own.Follow() == okLNFSpace)
        w.EmitText(" ");
    w.CloseGroup();
}

} // namespace OutputKelo::Impl

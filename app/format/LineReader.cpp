#include "format/LineReader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>

#include "CodePage.h"
#include "Conversions.h"
#include "format/CodeScanner.h"
#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/PassProgress.h"
#include "format/SourceText.h"

namespace Sorvane {

namespace {

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

bool IsBlankText(std::string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i)
        if (!IsBlankOrTab(text[i]))
            return false;
    return true;
}

// A line whose first word is Rem (tabs count as blanks).
bool IsRemLine(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsBlankOrTab(s[i]))
        ++i;
    return IsRemAt(s, i);
}

// Where the statement of a physical line ends, if not at the end of the line.
struct Cut {
    enum Kind { None, Colon, Apostrophe } kind = None;
    std::size_t at = 0;     // position of the ":" or "'" in the scanned text
    std::size_t source = 0; // and in the physical line
};

// What the walk from one cut character to the next needs to know of a byte.
enum CutKind : std::uint8_t {
    PassOver = 0,
    // A quote, "#", "[", ":" or "'": where a literal, a name, a statement or
    // a comment may begin.
    CutByte = 1,
    // A lead byte: with a trail byte after it, one character, and its trail
    // byte may be a "[".
    LeadByte = 2,
};

using CutKinds = std::array<std::uint8_t, 256>;

// The kinds of the bytes in the system's code page, made once for each code
// page the thread meets.
const CutKinds &CutKindsOfSystemCodePage() {
    const Kelo::CodePageBytes &bytes = Kelo::SystemCodePageBytes();
    thread_local const Kelo::CodePageBytes *madeFor = nullptr;
    thread_local CutKinds kinds{};
    if (madeFor != &bytes) {
        for (unsigned byte = 0; byte < kinds.size(); ++byte)
            kinds[byte] = bytes.IsLead(static_cast<char>(byte)) ? LeadByte : PassOver;
        for (char c : std::string_view("\"#[:'"))
            kinds[static_cast<unsigned char>(c)] = CutByte;
        madeFor = &bytes;
    }
    return kinds;
}

// The position of the first quote, "#", "[", ":" or "'" at or after from, or
// the size of the text: one look in the table per byte. A double-byte
// character is passed over whole: its trail byte may be a "[".
std::size_t NextCutCharacter(std::string_view s, std::size_t from, const CutKinds &kinds) {
    const Kelo::CodePageBytes &bytes = Kelo::SystemCodePageBytes();
    for (std::size_t at = from; at < s.size(); ++at) {
        const std::uint8_t kind = kinds[static_cast<unsigned char>(s[at])];
        if (kind == CutByte)
            return at;
        if (kind == LeadByte && at + 1 < s.size() && bytes.IsTrail(s[at + 1]))
            ++at;
    }
    return s.size();
}

// A ":" that separates statements, not the ":" of a named argument ":=".
bool IsStatementColon(std::string_view s, std::size_t i) {
    return s[i] == ':' && !(i + 1 < s.size() && s[i + 1] == '=');
}

// Where the statement of a physical line without tabs ends: the walk of
// ScanStatement below, which for such a line changes nothing else.
Cut FindCut(std::string_view s) {
    // Only quotes, "#", "[", ":" and "'" matter here; the walk goes from one to
    // the next.
    const CutKinds &kinds = CutKindsOfSystemCodePage();
    for (CodeCursor at(s, NextCutCharacter(s, 0, kinds)); !at.AtEnd();
         at.MoveTo(NextCutCharacter(s, at.End(), kinds))) {
        const std::size_t i = at.Pos();
        if (!at.InCode())
            continue;
        if (IsStatementColon(s, i))
            return {Cut::Colon, i, i};
        if (s[i] == '\'')
            return {Cut::Apostrophe, i, i};
    }
    return {};
}

// Walks a physical line the way the language's lexer sees it: string literals
// between quotes, date literals between "#" marks and names in brackets hide
// ":" and "'". Tabs outside them become blanks (never zero of them, so tokens
// stay apart); tabs inside them are part of their values and stay. The walk
// stops at the first ":" that separates statements (not the ":" of a named
// argument ":=") or at the "'" that starts a comment.
//
// scanned is the statement as the lexer sees it, followed by the comment
// when the walk stopped at one; the rest of the line after a ":" is not part
// of it and is left for its own walk. Without tabs (hasTabs false: the
// caller looks once per physical line, not once per statement) scanned is the
// line itself and out stays untouched.
Cut ScanStatement(std::string_view s, bool hasTabs, std::size_t tabWidth, std::string &out,
                  std::string_view &scanned) {
    if (!hasTabs) {
        scanned = s;
        return FindCut(s);
    }
    out.clear();
    Cut cut;
    CodeCursor at(s);
    for (; !at.AtEnd(); at.Next()) {
        const std::size_t i = at.Pos();
        if (!at.InCode()) {
            out.append(s, i, at.End() - i);
            continue;
        }
        char c = at.Char();
        if (IsStatementColon(s, i)) {
            cut = {Cut::Colon, out.size(), i};
            break;
        }
        if (c == '\'') {
            cut = {Cut::Apostrophe, out.size(), i};
            break;
        }
        if (c == '\t')
            out.append(tabWidth, ' ');
        else
            out.append(s, i, at.End() - i);
    }
    if (cut.kind == Cut::Apostrophe) {
        // Everything after the apostrophe is comment.
        for (std::size_t i = at.Pos(); i < s.size(); ++i) {
            if (s[i] == '\t')
                out.append(tabWidth, ' ');
            else
                out += s[i];
        }
    }
    scanned = out;
    return cut;
}

std::string ExpandAllTabs(std::string_view s, std::size_t tabWidth) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '\t')
            out.append(tabWidth, ' ');
        else
            out += c;
    }
    return out;
}

class LogicalLineBuilder {
public:
    LogicalLineBuilder(std::span<const std::string_view> raw, std::string_view ends,
                       const FormatOptions &options)
        : mRaw(raw), mEnds(ends), mCombine(options.Continuation() == cmCombine),
          mTabWidth(static_cast<std::size_t>(
              std::clamp(options.IndentSize(), 1, FormatOptions::MaxIndentSize))) {}

    // True while physical lines, or statements after a ":", are left to read.
    bool More() const { return mPendingFrom != NoPending || mTaken < mRaw.size(); }

    // Reads physical lines into the line until its statement is complete.
    void Build(FormatLine &line) {
        bool more = true;
        while (more) {
            if (mPendingFrom == NoPending) {
                mPending = mRaw[mTaken];
                mPendingFrom = 0;
                mPendingHasTabs = mPending.find('\t') != std::string_view::npos;
                mPendingEnd =
                    mTaken < mEnds.size() ? static_cast<LineEnd>(mEnds[mTaken]) : NoLineEnd;
                ++mTaken;
            }
            more = AddPhysicalLine(line);
        }
    }

private:
    static constexpr std::size_t NoPending = std::string::npos;

    // Takes the statement at the reading position of the pending physical
    // line. True when the line asks for the next physical line.
    bool AddPhysicalLine(FormatLine &line) {
        const std::string_view s = mPending.substr(mPendingFrom);
        // The reading position moves past a ":" below; otherwise the whole
        // rest of the physical line is taken.
        const std::size_t from = mPendingFrom;
        mPendingFrom = NoPending;
        if (!line.HasCode && IsRemLine(s)) {
            const std::string expanded = ExpandAllTabs(s, mTabWidth);
            if (line.Continued) {
                Join(line, line.Comment.Edit(), expanded);
            } else {
                // The blanks before Rem are the line's indentation, like those
                // before an apostrophe, so indenting the line moves the comment
                // instead of adding to its blanks.
                std::size_t first = expanded.find_first_not_of(' ');
                Join(line, line.Text, std::string_view(expanded).substr(0, first));
                Join(line, line.Comment.Edit(), std::string_view(expanded).substr(first));
            }
        } else if (line.Continued && line.HasComment) {
            Join(line, line.Comment.Edit(), ExpandAllTabs(s, mTabWidth));
        } else {
            std::string_view scanned;
            Cut cut = ScanStatement(s, mPendingHasTabs, mTabWidth, mScanned, scanned);
            switch (cut.kind) {
            case Cut::None:
                // The first part of a statement takes the physical line whole.
                if (line.Text.empty() && !line.Continued)
                    line.Text.assign(scanned);
                else
                    Join(line, line.Text, scanned);
                break;
            case Cut::Apostrophe:
                Join(line, line.Text, scanned.substr(0, cut.at));
                if (line.Comment.empty() && !line.Continued)
                    line.Comment.assign(scanned.substr(cut.at));
                else
                    Join(line, line.Comment.Edit(), scanned.substr(cut.at));
                break;
            case Cut::Colon:
                Join(line, line.Text, scanned.substr(0, cut.at));
                line.ChainNext = true;
                // The next statement is read from just after the ":", where
                // it stands: the rest of a long line is never copied or moved.
                if (IsBlankText(s, cut.source + 1))
                    line.TrailingColon = true;
                else
                    mPendingFrom = from + cut.source + 1;
                break;
            }
        }
        line.HasCode = !IsBlank(line.Text);
        line.HasComment = !IsBlank(line.Comment);
        // The physical line's end goes where its text went: into the line
        // break a continuation leaves, or to the end of the statement.
        const bool usedUp = mPendingFrom == NoPending;
        const bool continues = Continue(line);
        if (continues && !mCombine)
            line.BreakEnds += static_cast<char>(usedUp ? mPendingEnd : NoLineEnd);
        else if (usedUp && !continues)
            line.End = mPendingEnd;
        return continues;
    }

    // Joins the next part of a continued line onto a field.
    void Join(const FormatLine &line, std::string &field, std::string_view part) {
        if (mCombine && line.Continued) {
            std::size_t first = part.find_first_not_of(' ');
            if (first != std::string_view::npos)
                field.append(part, first);
        } else {
            field += part;
        }
    }

    bool Continue(FormatLine &line) {
        bool inComment = line.HasComment;
        std::string &field = inComment ? line.Comment.Edit() : line.Text;
        std::size_t mark = ContinuationMark(field);
        // At the end of the file the statement ends, mark and all.
        if (mark == std::string::npos || !More())
            return false;
        field.resize(mark);
        if (!mCombine)
            field += "\r\n";
        else if (inComment || field.empty() || field.back() != '.')
            field += ' ';
        line.Continued = true;
        return true;
    }

    std::span<const std::string_view> mRaw;
    // The ends of the physical lines, and how many lines were taken.
    std::string_view mEnds;
    std::size_t mTaken = 0;
    bool mCombine;
    std::size_t mTabWidth;
    // The physical line being read and where its next statement starts
    // (NoPending once it is used up).
    std::string_view mPending;
    std::size_t mPendingFrom = NoPending;
    bool mPendingHasTabs = false;
    LineEnd mPendingEnd = NoLineEnd;
    // The room ScanStatement writes a line with tabs into.
    std::string mScanned;
};

} // namespace

RawText ReadRawLines(std::string_view bytes) {
    RawText raw;
    if (Kelo::HasUtf8Mark(bytes)) {
        raw.Form.Utf8Mark = true;
        bytes.remove_prefix(Kelo::Utf8Mark.size());
    }
    raw.Text = bytes;
    const std::size_t size = bytes.size();
    const char *data = bytes.data();
    // Room for every line at once; lines ended by a lone CR may add more.
    const auto lfs = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    raw.Starts.reserve(lfs + 2);
    raw.Ends.reserve(lfs + 1);
    // Where the next LF is (size when there is none). Found again only once
    // passed, so a file whose lines end in CR alone is not searched to its end
    // for every line.
    auto findLf = [&](std::size_t from) {
        const void *lf = std::memchr(data + from, '\n', size - from);
        return lf ? static_cast<std::size_t>(static_cast<const char *>(lf) - data) : size;
    };
    // How many lines end in each way, and which way the file uses first.
    std::array<std::size_t, 256> counts{};
    std::array<std::size_t, 256> firstUse{};
    std::size_t nextLf = findLf(0);
    std::size_t start = 0;
    while (start < size) {
        if (nextLf < start)
            nextLf = findLf(start);
        // The line ends at the LF, or at the first of a run of CRs before it:
        // with the LF when the whole run belongs to its line end, on its own
        // otherwise.
        std::size_t end = nextLf;
        std::size_t next = nextLf + 1;
        LineEnd lineEnd = nextLf < size ? LfEnd : NoLineEnd;
        if (const void *cr = std::memchr(data + start, '\r', end - start)) {
            end = static_cast<std::size_t>(static_cast<const char *>(cr) - data);
            std::size_t crs = 1;
            while (end + crs < nextLf && data[end + crs] == '\r')
                ++crs;
            if (LoneCrs(crs, end + crs == nextLf && nextLf < size) == 0) {
                lineEnd = MakeLineEnd(crs, true);
            } else {
                lineEnd = CrEnd;
                next = end + 1;
            }
        }
        raw.Starts.push_back(start);
        raw.Ends += static_cast<char>(lineEnd);
        if (lineEnd != NoLineEnd && counts[lineEnd]++ == 0)
            firstUse[lineEnd] = raw.Ends.size();
        start = next;
    }
    // Every line's end runs up to the next line, the last one's to the end.
    raw.Starts.push_back(size);
    for (std::size_t end = 1; end < counts.size(); ++end) {
        const auto usual = raw.Form.Usual;
        if (counts[end] > counts[usual] ||
            (counts[end] == counts[usual] && counts[end] > 0 && firstUse[end] < firstUse[usual]))
            raw.Form.Usual = static_cast<LineEnd>(end);
    }
    return raw;
}

std::vector<std::string_view> RawText::Lines(std::size_t first, std::size_t end) const {
    std::vector<std::string_view> lines;
    lines.reserve(end - first);
    for (std::size_t at = first; at < end; ++at)
        lines.push_back(Line(at));
    return lines;
}

void BuildLogicalLines(std::span<const std::string_view> raw, FormatLines &lines,
                       const FormatOptions &options, PassProgress &progress,
                       std::string_view ends) {
    progress.RawCount(static_cast<std::int32_t>(raw.size()));
    progress.UpdateProgressTotal(lines);
    LogicalLineBuilder builder(raw, ends, options);
    bool previousChainNext = false;
    bool previousTrailingColon = false;
    while (builder.More()) {
        FormatLine &line = lines.Add();
        builder.Build(line);
        line.ChainPrevious = previousChainNext && !previousTrailingColon;
        previousChainNext = line.ChainNext;
        previousTrailingColon = line.TrailingColon;
        progress.TickProgress();
    }
}

} // namespace Sorvane

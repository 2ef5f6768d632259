#pragma once

#include <cctype>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace TestSupport {

// The control words the document library writes, and the few a client's raw
// text uses in the tests. A word missing here is a word the checker has never
// seen, most likely text glued to a word ("\lineb").
inline const std::set<std::string> &KnownRtfWords() {
    static const std::set<std::string> words = {
        // File head, tables and information.
        "rtf", "ansi", "ansicpg", "deff", "fonttbl", "f", "fnil", "froman", "fswiss", "fmodern",
        "fscript", "fdecor", "ftech", "falt", "colortbl", "red", "green", "blue", "info",
        "generator", "creatim", "revtim", "version", "yr", "mo", "dy", "hr", "min", "sec", "title",
        "subject", "author", "keywords", "doccomm", "manager", "company", "category", "hlinkbase",
        "userprops", "propname", "proptype", "staticval", "linkval", "stylesheet", "s", "cs",
        "sbasedon", "snext",
        // Prologue and note settings.
        "deftab", "hyphhotz", "hyphconsec", "hyphcaps", "hyphauto", "paperw", "paperh", "margt",
        "margl", "margr", "margb", "facingp", "gutter", "margmirror", "landscape", "pgnstart",
        "widowctrl", "windowcaption", "viewkind", "viewscale", "viewzk", "pgbrdrhead", "pgbrdrfoot",
        "fet", "ftntj", "ftnbj", "ftnrstpg", "ftnrestart", "ftnrstcont", "ftnstart", "ftnnar",
        "ftnnalc", "ftnnauc", "ftnnrlc", "ftnnruc", "aenddoc", "aendnotes", "aftnrestart",
        "aftnrstcont", "aftnstart", "aftnnar", "aftnnalc", "aftnnauc", "aftnnrlc", "aftnnruc",
        // Sections, columns and page borders.
        "sect", "sectd", "binfsxn", "binsxn", "sbknone", "sbkcol", "sbkpage", "sbkeven", "sbkodd",
        "linebetcol", "cols", "colsx", "colno", "colw", "colsr", "linemod", "linex", "linestarts",
        "linecont", "lineppage", "linerestart", "pgwsxn", "pghsxn", "margtsxn", "marglsxn",
        "margrsxn", "margbsxn", "guttersxn", "lndscpsxn", "titlepg", "headery", "footery",
        "pgnstarts", "pgnrestart", "pgncont", "pgndec", "pgnlcrm", "pgnucrm", "pgnlcltr",
        "pgnucltr", "vertalt", "vertalb", "vertalc", "vertalj", "pgbrdropt", "pgbrdrt", "pgbrdrl",
        "pgbrdrr", "pgbrdrb", "brsp", "brdrw", "brdrcf", "endnhere",
        // Border styles.
        "brdrs", "brdrsh", "brdrdb", "brdrdot", "brdrdash", "brdrdashsm", "brdrdashd", "brdrdashdd",
        "brdrtriple", "brdrtnthsg", "brdrthtnsg", "brdrtnthtnsg", "brdrtnthmg", "brdrthtnmg",
        "brdrtnthtnmg", "brdrtnthlg", "brdrthtnlg", "brdrtnthtnlg", "brdrwavy", "brdrwavydb",
        "brdrdashdotstr", "brdremboss", "brdrengrave",
        // Paragraphs.
        "par", "pard", "plain", "shading", "cfpat", "cbpat", "bgcross", "bgdkcross", "bgdkdcross",
        "bgdkfdiag", "bgdkbdiag", "bgdkhoriz", "bgdkvert", "bgdcross", "bgfdiag", "bgbdiag",
        "bghoriz", "bgvert", "hyphpar", "keep", "widctlpar", "nowidctlpar", "keepn", "noline",
        "pagebb", "ql", "qr", "qc", "qj", "fi", "li", "ri", "sb", "sa", "sl", "slmult",
        "outlinelevel", "brdrt", "brdrl", "brdrr", "brdrb", "brdrbtw", "brdrbar", "tb", "tqr",
        "tqc", "tqdec", "tldot", "tlhyph", "tlul", "tx",
        // Headers, notes, fields and bookmarks.
        "header", "footer", "headerl", "headerr", "footerl", "footerr", "headerf", "footerf",
        "footnote", "ftnalt", "field", "fldinst", "fldrslt", "bkmkstart", "bkmkend",
        // Characters.
        "b", "caps", "sub", "dn", "nosupersub", "fs", "i", "outl", "scaps", "shad", "strike", "ul",
        "uld", "uldb", "ulw", "ulth", "uldashd", "uldashdd", "ulwave", "ulnone", "super", "up", "v",
        "cf", "animtext", "embo", "impr", "striked", "chshdng", "chcbpat", "chcfpat", "chbgcross",
        "chbgdkcross", "chbgdkdcross", "chbgdkfdiag", "chbgdkbdiag", "chbgdkhoriz", "chbgdkvert",
        "chbgdcross", "chbgfdiag", "chbgbdiag", "chbghoriz", "chbgvert", "chbrdr",
        // Tables.
        "trowd", "trgaph", "trql", "trqc", "trqr", "trleft", "trrh", "trhdr", "trkeep", "trbrdrt",
        "trbrdrl", "trbrdrr", "trbrdrb", "trbrdrh", "trbrdrv", "clmgf", "clvmgf", "clmrg", "clvmrg",
        "clvertalt", "clvertalb", "clvertalc", "clshdng", "clcbpat", "clcfpat", "clbgcross",
        "clbgdkcross", "clbgdkdcross", "clbgdkfdiag", "clbgdkbdiag", "clbgdkhoriz", "clbgdkvert",
        "clbgdcross", "clbgfdiag", "clbgbdiag", "clbghoriz", "clbgvert", "clbrdrt", "clbrdrl",
        "clbrdrr", "clbrdrb", "cltxbtlr", "cltxtbrl", "cellx", "intbl", "cell", "row",
        // Frames.
        "absw", "absh", "phmrg", "phpg", "phcol", "posx", "posnegx", "posxc", "posxl", "posxr",
        "posxi", "posxo", "pvmrg", "pvpg", "pvpara", "posy", "posnegy", "posyil", "posyt", "posyc",
        "posyb", "posyin", "posyout", "abslock", "overlay", "nowrap", "wraparound", "dfrmtxtx",
        "dfrmtxty",
        // Lists.
        "listtable", "list", "listtemplateid", "listname", "listid", "listsimple", "listlevel",
        "levelnfc", "leveljc", "levelfollow", "levelstartat", "levelspace", "levelindent",
        "levellegal", "levelnorestart", "leveltext", "levelnumbers", "jclisttab", "tx",
        "listoverridetable", "listoverride", "listoverridecount", "lfolevel", "listoverrideformat",
        "ls", "ilvl", "listtext",
        // A level's placeholder of a deeper level stays in its text; readers skip it.
        "L",
        // Text.
        "tab", "line", "u", "bullet", "emdash", "endash", "lquote", "rquote", "ldblquote",
        "rdblquote", "chftn", "page",
        // The special characters a client adds.
        "chatn", "column", "softcol", "chdate", "chdpl", "chdpa", "chtime", "emspace", "enspace",
        "chftnsep", "chftnsepc", "softline", "softpage", "chpgn", "sectnum",
        // Shapes and pictures.
        "shp", "shpinst", "shptxt", "shplid", "sp", "sn", "sv", "shpleft", "shptop", "shpbottom",
        "shpright", "shpfblwtxt", "shpbxpage", "shpbxcolumn", "shpbxmargin", "shpbypage",
        "shpbypara", "shpbymargin", "shpwr", "shpwrk", "shplockanchor", "pict", "picprop",
        "jpegblip", "emfblip", "pngblip", "wmetafile", "picw", "pich", "picwgoal", "pichgoal",
        "picscalex", "picscaley"};
    return words;
}

// What an RTF file must be for any reader: it opens with {\rtf1 and is one
// balanced group; lines end in CR LF and hold printable ASCII only; every
// control word is known and delimited, \uN has its fallback character (plain
// or as an escape), \' has
// two hexadecimal digits; every colour index lies inside the colour table and
// every font number is in the font table; every list number a paragraph uses
// has its entry in the list-override table, and every table row that starts
// ends in its group; every picture states its size (\picw, \pich) and holds
// an even count of hexadecimal digits, and every shape holds its instructions
// (\*\shpinst). Returns the problems found.
inline std::vector<std::string> RtfProblems(const std::string &rtf) {
    std::vector<std::string> problems;
    auto problem = [&problems](std::size_t at, const std::string &what) {
        if (problems.size() < 20)
            problems.push_back("at " + std::to_string(at) + ": " + what);
    };
    if (rtf.compare(0, 6, "{\\rtf1") != 0)
        problem(0, "does not start with {\\rtf1");
    if (rtf.size() < 3 || rtf.compare(rtf.size() - 3, 3, "}\r\n") != 0)
        problem(rtf.size(), "does not end with } and CR LF");

    static const std::set<std::string> colorWords = {
        "cf",      "cb",      "cfpat",     "cbpat", "chcfpat", "chcbpat", "brdrcf",
        "clcbpat", "clcfpat", "highlight", "ulc",   "trcbpat", "trcfpat"};
    int depth = 0;
    bool closed = false;
    int colorTableDepth = -1;
    int fontTableDepth = -1;
    long colors = 0;
    std::set<long> fonts;
    std::vector<std::pair<std::size_t, long>> colorUses;
    std::vector<std::pair<std::size_t, long>> fontUses;
    int styleSheetDepth = -1;
    long styleEntry = -1;
    std::map<long, long> styleBases; // style number -> its base (222: none)
    std::vector<std::pair<std::size_t, long>> styleUses;
    bool afterOpen = false;
    int overrideTableDepth = -1;
    std::set<long> overrides;
    std::vector<std::pair<std::size_t, long>> overrideUses;
    // The groups in which a row has started and not yet ended.
    // Rows by group depth, where their \trowd is, and whether the definition
    // was written again before the \row (once per row).
    struct OpenRow {
        int first;
        std::size_t second;
        bool repeated = false;
    };
    std::vector<OpenRow> openRows;
    // What each open group is, for the picture and shape rules.
    struct Group {
        std::string first;
        bool destination = false;
        bool picw = false, pich = false, shpinst = false;
        long hexDigits = 0;
    };
    std::vector<Group> groups;

    for (std::size_t i = 0; i < rtf.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(rtf[i]);
        bool opened = false;
        if (c == '\r') {
            if (i + 1 >= rtf.size() || rtf[i + 1] != '\n')
                problem(i, "CR without LF");
            else
                ++i;
            continue;
        }
        if (c == '\n') {
            problem(i, "LF without CR");
            continue;
        }
        if (c < 0x20 || c > 0x7E) {
            problem(i, "byte " + std::to_string(c) + " outside printable ASCII");
            continue;
        }
        if (closed) {
            problem(i, "text after the document group");
            closed = false;
        }
        if (c == '{') {
            ++depth;
            opened = true;
            groups.emplace_back();
        } else if (c == '}') {
            if (!openRows.empty() && openRows.back().first == depth) {
                problem(openRows.back().second, "\\trowd without its \\row");
                openRows.pop_back();
            }
            if (depth == overrideTableDepth)
                overrideTableDepth = -1;
            if (!groups.empty()) {
                const Group &group = groups.back();
                if (group.first == "pict") {
                    if (!group.picw || !group.pich)
                        problem(i, "a picture without \\picw and \\pich");
                    if (group.hexDigits % 2 != 0)
                        problem(i, "a picture with an odd count of hexadecimal digits");
                }
                if (group.first == "shp" && !group.shpinst)
                    problem(i, "a shape without \\*\\shpinst");
                groups.pop_back();
            }
            if (depth == colorTableDepth)
                colorTableDepth = -1;
            if (depth == fontTableDepth)
                fontTableDepth = -1;
            if (depth == styleSheetDepth)
                styleSheetDepth = -1;
            if (--depth < 0) {
                problem(i, "unbalanced }");
                depth = 0;
            }
            if (depth == 0)
                closed = true;
        } else if (c == ';') {
            if (depth == colorTableDepth)
                ++colors;
        } else if (c == '\\') {
            if (i + 1 >= rtf.size()) {
                problem(i, "backslash at the end");
                break;
            }
            char next = rtf[i + 1];
            if (std::isalpha(static_cast<unsigned char>(next))) {
                std::size_t start = i + 1;
                std::size_t j = start;
                while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                    ++j;
                std::string word = rtf.substr(start, j - start);
                std::size_t digits = j;
                if (j < rtf.size() && rtf[j] == '-')
                    ++j;
                while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j])))
                    ++j;
                bool hasValue = j > digits && std::isdigit(static_cast<unsigned char>(rtf[j - 1]));
                if (j > digits && !hasValue)
                    problem(i, "\\" + word + " with a lone minus sign");
                long value = hasValue ? std::stol(rtf.substr(digits, j - digits)) : 0;
                if (!KnownRtfWords().count(word))
                    problem(i, "unknown control word \\" + word);
                if (!groups.empty()) {
                    Group &group = groups.back();
                    if (group.first.empty()) {
                        group.first = word;
                        if (word == "shpinst" && group.destination && groups.size() > 1 &&
                            groups[groups.size() - 2].first == "shp")
                            groups[groups.size() - 2].shpinst = true;
                    }
                    if (group.first == "pict" && word == "picw")
                        group.picw = true;
                    if (group.first == "pict" && word == "pich")
                        group.pich = true;
                }
                if (word == "colortbl")
                    colorTableDepth = depth;
                if (word == "fonttbl")
                    fontTableDepth = depth;
                if (word == "listoverridetable")
                    overrideTableDepth = depth;
                if (word == "ls" && hasValue) {
                    if (overrideTableDepth >= 0)
                        overrides.insert(value);
                    else
                        overrideUses.emplace_back(i, value);
                }
                if (word == "trowd") {
                    if (openRows.empty() || openRows.back().first != depth)
                        openRows.push_back({depth, i});
                    else if (openRows.back().repeated)
                        problem(openRows.back().second, "\\trowd without its \\row");
                    else
                        openRows.back().repeated = true;
                }
                // The definition written again closes the row to further cells.
                if (word == "cell" && !openRows.empty() && openRows.back().first == depth &&
                    openRows.back().repeated)
                    problem(openRows.back().second, "\\trowd without its \\row");
                if (word == "row") {
                    if (openRows.empty() || openRows.back().first != depth)
                        problem(i, "\\row without its \\trowd");
                    else
                        openRows.pop_back();
                }
                if (word == "stylesheet")
                    styleSheetDepth = depth;
                if (hasValue && (word == "s" || word == "cs")) {
                    if (styleSheetDepth >= 0 && depth == styleSheetDepth + 1) {
                        styleEntry = value;
                        styleBases.emplace(value, 222);
                    } else {
                        styleUses.emplace_back(i, value);
                    }
                }
                if (hasValue && word == "sbasedon" && styleSheetDepth >= 0)
                    styleBases[styleEntry] = value;
                if (hasValue && colorWords.count(word))
                    colorUses.emplace_back(i, value);
                if (hasValue && (word == "f" || word == "deff")) {
                    if (fontTableDepth >= 0 && depth == fontTableDepth + 1 && word == "f")
                        fonts.insert(value);
                    else
                        fontUses.emplace_back(i, value);
                }
                if (j < rtf.size() && rtf[j] == ' ')
                    ++j; // the delimiter
                if (word == "u") {
                    if (!hasValue)
                        problem(i, "\\u without a number");
                    else if (rtf.compare(j, 2, "\\'") == 0 && j + 3 < rtf.size() &&
                             std::isxdigit(static_cast<unsigned char>(rtf[j + 2])) &&
                             std::isxdigit(static_cast<unsigned char>(rtf[j + 3])))
                        j += 4; // the fallback as an escape
                    else if (j >= rtf.size() || rtf[j] == '\\' || rtf[j] == '{' || rtf[j] == '}' ||
                             rtf[j] == '\r')
                        problem(i, "\\u" + std::to_string(value) + " without its fallback");
                    else
                        ++j;
                }
                i = j - 1;
            } else if (next == '\'') {
                if (i + 3 >= rtf.size() || !std::isxdigit(static_cast<unsigned char>(rtf[i + 2])) ||
                    !std::isxdigit(static_cast<unsigned char>(rtf[i + 3])))
                    problem(i, "\\' without two hexadecimal digits");
                i += 3;
            } else if (next == '*') {
                if (!afterOpen)
                    problem(i, "\\* not at the start of a group");
                if (!groups.empty())
                    groups.back().destination = true;
                ++i;
                opened = true; // the destination's word follows
            } else if (next == '\\' || next == '{' || next == '}' || next == '~' || next == '-' ||
                       next == '_' || next == '|' || next == ':') {
                ++i;
            } else {
                problem(i, std::string("unknown control symbol \\") + next);
                ++i;
            }
        } else if (!groups.empty() && groups.back().first == "pict" && c != ' ') {
            if (std::isxdigit(c))
                ++groups.back().hexDigits;
            else
                problem(i, "text in a picture that is no hexadecimal digit");
        }
        afterOpen = opened;
    }
    if (depth != 0)
        problem(rtf.size(), std::to_string(depth) + " group(s) left open");
    for (auto [at, index] : colorUses)
        if (index < 0 || index >= colors)
            problem(at, "colour index " + std::to_string(index) + " outside a table of " +
                            std::to_string(colors));
    for (auto [at, number] : overrideUses)
        if (!overrides.count(number))
            problem(at, "list " + std::to_string(number) + " has no list override");
    for (auto [at, number] : fontUses)
        if (!fonts.count(number))
            problem(at, "font " + std::to_string(number) + " is not in the font table");
    for (auto [at, number] : styleUses)
        if (!styleBases.count(number))
            problem(at, "style " + std::to_string(number) + " is not in the style sheet");
    for (auto [number, base] : styleBases) {
        std::set<long> seen = {number};
        for (long at = base; at != 222 && styleBases.count(at); at = styleBases[at]) {
            if (!seen.insert(at).second) {
                problem(0, "the base styles of style " + std::to_string(number) + " loop");
                break;
            }
        }
    }
    return problems;
}

} // namespace TestSupport

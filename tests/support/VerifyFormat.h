#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "format/DoFormat.h"
#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/LineReader.h"
#include "format/PassProgress.h"

namespace TestSupport {

// Changes to the formatting options, made on top of the defaults.
using OptionChanges = std::function<void(Sorvane::FormatOptions &)>;

// One row of a formatting table: physical lines in, physical lines out.
struct FormatCase {
    std::string Name;
    OptionChanges Options;
    std::vector<std::string> Input;
    std::vector<std::string> Expected;
    // When set, the input formatted with this change as well must come out
    // differently: the row shows that switch's effect.
    OptionChanges Flip = {};
    // The result formatted again comes out unchanged.
    bool Settles = true;
};

// The lines as a source file holds them, each ended by CR LF.
inline std::string JoinLines(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    return text;
}

// The lines of formatted text, split at CR LF only, so that a stray CR or LF
// shows inside a line. Text that does not end in CR LF gets a last line
// "<no line end>".
inline std::vector<std::string> SplitOutput(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    if (start < text.size())
        lines.push_back(text.substr(start) + "<no line end>");
    return lines;
}

// The default options with the changes made on top, in order.
inline Sorvane::FormatOptions OptionsWith(const std::vector<OptionChanges> &changes) {
    Sorvane::FormatOptions options;
    options.Reset();
    for (const OptionChanges &change : changes)
        if (change)
            change(options);
    return options;
}

// The logical lines the reader makes of the physical lines given.
inline void ReadLogical(const std::vector<std::string> &physical,
                        const Sorvane::FormatOptions &options, Sorvane::FormatLines &lines,
                        Sorvane::PassProgress &progress) {
    const std::vector<std::string_view> raw(physical.begin(), physical.end());
    Sorvane::BuildLogicalLines(raw, lines, options, progress);
}

inline std::string FormatWith(const std::string &text, const std::vector<OptionChanges> &changes) {
    Sorvane::FormatOptions options = OptionsWith(changes);
    Sorvane::PassProgress progress;
    return Sorvane::DoFormat::FormatText(text, options, progress);
}

// The text, formatted once more, comes out as it went in.
inline void ExpectSettled(const std::string &formatted, const OptionChanges &options) {
    EXPECT_EQ(SplitOutput(formatted), SplitOutput(FormatWith(formatted, {options})))
        << "Expected code is not stable";
}

// Formats the case's input and compares the result with the expected lines;
// then requires the result to be stable under a second run, and a flipped
// switch to make a difference.
inline void VerifyFormat(const FormatCase &row) {
    SCOPED_TRACE(row.Name);
    std::string input = JoinLines(row.Input);
    std::string result = FormatWith(input, {row.Options});
    EXPECT_EQ(row.Expected, SplitOutput(result));
    if (row.Settles)
        ExpectSettled(result, row.Options);
    if (row.Flip) {
        EXPECT_NE(result, FormatWith(input, {row.Options, row.Flip}))
            << "Flipping the switch makes no difference";
    }
}

// Indentation off, so that only a rewrite shows, plus the switches given.
inline OptionChanges Plain(OptionChanges more = {}) {
    return [more](Sorvane::FormatOptions &o) {
        o.Indent(false);
        if (more)
            more(o);
    };
}

// Where two lists part, with a few entries either side, or empty when they
// are equal.
inline std::string FirstDifference(const std::vector<std::string> &a,
                                   const std::vector<std::string> &b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return {};
    auto around = [i](const std::vector<std::string> &list) {
        std::string text;
        for (std::size_t k = i < 8 ? 0 : i - 8; k < list.size() && k < i + 8; ++k)
            text += (k == i ? " >>" : " ") + list[k];
        return text;
    };
    return "at " + std::to_string(i) + "\n  before:" + around(a) + "\n  after: " + around(b);
}

// The lines without their indentation: an indented listing then serves as its
// own input.
inline std::vector<std::string> MessUp(const std::vector<std::string> &lines) {
    std::vector<std::string> result;
    for (const std::string &line : lines) {
        std::size_t first = line.find_first_not_of(' ');
        result.push_back(first == std::string::npos ? std::string() : line.substr(first));
    }
    return result;
}

} // namespace TestSupport

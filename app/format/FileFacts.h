#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace Sorvane {

class FormatLines;

// What a pass may need to know of the whole file while it sees only some of
// its lines. Each pass says which of these it needs under given options; a
// file formatted a section at a time gathers them in a first walk over its
// physical lines, before any section is formatted.
struct FileNeeds {
    // The line numbers that statements jump to, and whether Erl is used.
    bool JumpTargets = false;
    // Whether the file holds Option Explicit outside the lines at hand.
    bool OptionExplicit = false;

    bool Any() const { return JumpTargets || OptionExplicit; }
    FileNeeds operator|(const FileNeeds &other) const {
        return {JumpTargets || other.JumpTargets, OptionExplicit || other.OptionExplicit};
    }
};

// The facts themselves, for the lines a pass is given.
struct FileFacts {
    // The line numbers some statement of the file jumps to, without leading
    // zeros.
    std::unordered_set<std::string> JumpTargets;
    // The file asks Erl for the number of the line that failed.
    bool ErlUsed = false;
    // The lines need no Option Explicit added: the file holds one outside
    // them, or they do not begin the file.
    bool OptionExplicitElsewhere = false;

    // Adds the numbers after GoTo, GoSub, Resume, Then and Else in the lines
    // ("On n GoTo 10, 20" names several), outside string and date literals,
    // and notes whether they use Erl.
    void GatherJumps(const FormatLines &lines);
    // Whether a line number must stay where line numbers are removed: a
    // statement jumps to it, or Erl may report it.
    bool KeepsNumber(std::string_view number) const;
};

} // namespace Sorvane

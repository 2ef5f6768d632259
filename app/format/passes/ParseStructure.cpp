#include "format/passes/ParseStructure.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "Numbers.h"
#include "Text.h"
#include "format/Classifier.h"
#include "format/CodeScanner.h"
#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/PassProgress.h"
#include "format/SourceText.h"

namespace Sorvane::Passes {

namespace {

bool IsNumberStart(char c) {
    return IsDigit(c) || c == '+' || c == '-' || c == '.' || c == '\t' || c == '&';
}

} // namespace

bool ParseStructure::HasWork(const FormatOptions &) { return true; }

std::int32_t ParseStructure::Sweeps(const FormatOptions &) { return 1; }

FileNeeds ParseStructure::Needs(const FormatOptions &options) {
    return {options.RemoveLineNumbers(), options.AddOptionExplicit()};
}

void ParseStructure::Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress) {
    FileFacts facts;
    if (options.RemoveLineNumbers())
        facts.GatherJumps(lines);
    Run(lines, options, progress, facts);
}

bool ParseStructure::FindsOptionExplicit(FormatLines &lines, const FormatOptions &options) {
    FormatOptions plain = options;
    plain.RemoveLineNumbers(false);
    plain.AddOptionExplicit(false);
    PassProgress quiet;
    ParseStructure().Run(lines, plain, quiet, FileFacts());
    for (const FormatLine &line : lines)
        if (line.Kind == skOptionExplicit)
            return true;
    return false;
}

void ParseStructure::Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress,
                         const FileFacts &facts) {
    progress.UpdateProgressTotal(lines);
    for (std::int32_t index = 1; index <= lines.Count(); ++index) {
        FormatLine &line = lines.Items(index);
        // A fragment already joined back onto its header line.
        if (line.Delete()) {
            progress.TickProgress();
            continue;
        }
        std::string number = TakeLineNumber(line, options);
        FindHeader(line);
        bool restored = false;
        if (line.NoFormat) {
            JoinHeaderStatement(lines, line);
            mInSimpleIf = false;
        } else {
            mCodeSeen = true;
            restored = KeepNumberOfLabel(line, number, options);
            DecideChains(lines, line, options);
        }
        // A number that a statement jumps to stays, or the jump would lead
        // nowhere; the line was classified without it. It stays where line
        // numbers stand, before the indentation, where the next run finds
        // it again.
        if (!restored && !number.empty() && options.RemoveLineNumbers() &&
            facts.KeepsNumber(number))
            line.LineNumber = number;
        if (line.Continued && options.Continuation() == cmCombine)
            line.Continued = false;
        if (line.Kind == skOptionExplicit)
            mHasOptionExplicit = true;
        progress.TickProgress();
    }
    if (options.AddOptionExplicit() && !mHasOptionExplicit && !facts.OptionExplicitElsewhere)
        AddOptionExplicit(lines);
}

std::string ParseStructure::TakeLineNumber(FormatLine &line, const FormatOptions &options) {
    // A number begins with a digit, a sign, a point, a tab or the "&" of a
    // hexadecimal or octal number; most lines are passed over on their first
    // character. Only a physical line begins with one.
    if (line.Text.empty() || line.ChainPrevious || !IsNumberStart(line.Text[0]))
        return {};
    std::size_t end = line.Text.find(' ');
    if (end == 0)
        return {};
    // A number alone on its line, or right before its comment, is a line
    // number as well; one before a ":" is the line's label.
    if (end == std::string::npos) {
        if (line.ChainNext)
            return {};
        end = line.Text.size();
    }
    std::string number = line.Text.substr(0, end);
    if (!Kelo::IsWholeNumber(number))
        return {};
    if (!options.RemoveLineNumbers())
        line.LineNumber = number;
    // The statement keeps its column; a line with only a comment after its
    // number is a comment line, and one with nothing after it an empty line.
    line.Text.replace(0, end, end, ' ');
    line.HasCode = !IsBlank(line.Text);
    return number;
}

// In "10 Beep: x = 1" the number is the line's label and Beep a call; without
// the number, Beep would become a label and the call would be gone. Such a
// line keeps the number that was to be removed, and stands as a label.
bool ParseStructure::KeepNumberOfLabel(FormatLine &line, const std::string &number,
                                       const FormatOptions &options) {
    if (number.empty() || !options.RemoveLineNumbers() || !IsIdentifier(line))
        return false;
    line.Text.replace(0, number.size(), number);
    line.Kind = skLabel;
    return true;
}

void ParseStructure::FindHeader(FormatLine &line) {
    std::string_view code = line.Text;
    code.remove_prefix(std::min(code.find_first_not_of(' '), code.size()));
    // Attribute lines begin their line; after a ":" the word is code.
    bool attribute = !line.ChainPrevious && Kelo::StartsWith(code, "ATTRIBUTE ");
    // "BEGIN" alone or followed by a blank; asked only before the header ends.
    auto begin = [code] {
        return Kelo::StartsWith(code, "BEGIN ") || Kelo::EqualsNoCase(code, "BEGIN");
    };
    if (mInDesignerBlock) {
        line.NoFormat = true;
        if (Kelo::EqualsNoCase(TrimmedView(line.Text), "END")) {
            DecrementLevel();
            if (mLevel == 0) {
                mInDesignerBlock = false;
                mLastHeaderLine = line.Index();
            }
        } else if (begin()) {
            IncrementLevel();
        }
    } else if (mHeaderDone) {
        // Attribute lines also follow procedure headers; only those before any
        // code belong to the file's header.
        if (attribute) {
            line.NoFormat = true;
            if (!mCodeSeen)
                mLastHeaderLine = line.Index();
        }
    } else if (Kelo::StartsWith(code, "VERSION ") || Kelo::StartsWith(code, "Object = ") ||
               attribute) {
        line.NoFormat = true;
        mLastHeaderLine = line.Index();
    } else if (begin()) {
        IncrementLevel();
        line.NoFormat = true;
        mInDesignerBlock = true;
    } else {
        mHeaderDone = true;
    }
}

// A header statement that the reader cut at ":" is put back together, with the
// comment of its last part, so it is written exactly as it was read.
void ParseStructure::JoinHeaderStatement(FormatLines &lines, FormatLine &line) {
    if (!line.ChainNext)
        return;
    FormatLine *last = &line;
    for (std::int32_t next = line.Index() + 1; next <= lines.Count(); ++next) {
        FormatLine &part = lines.Items(next);
        if (!part.ChainPrevious)
            break;
        line.Text += ":" + part.Text;
        line.Comment = part.Comment;
        line.HasComment = part.HasComment;
        line.BreakEnds += part.BreakEnds;
        line.End = part.End;
        part.Delete(true);
        last = &part;
    }
    if (last->TrailingColon)
        line.Text += ":";
    line.HasCode = !IsBlank(line.Text);
    line.ChainNext = false;
    line.ChainPrevious = false;
    line.TrailingColon = false;
}

void ParseStructure::DecideChains(FormatLines &lines, FormatLine &line,
                                  const FormatOptions &options) {
    bool inSimpleIf = line.ChainPrevious && mInSimpleIf;
    if (line.ChainNext && IsIdentifier(line))
        line.Kind = skLabel;
    ClassifyLine(line);
    // "If a Then: b" runs b only when a holds: what follows Then on its line,
    // a ":" too, makes a single-line If. "If a Then:" is one that does nothing;
    // it keeps its colon, since without it the line would open a block.
    if (line.Kind == skIf && line.ChainNext) {
        line.Kind = skSimpleIf;
        if (line.TrailingColon)
            line.Text += ':';
    }

    if (line.ChainNext) {
        if (line.Kind == skLabel)
            line.ChainNext = !options.SplitLabel() || NextReadsAsLabel(lines, line, options);
        else if (line.Kind != skSimpleIf && !inSimpleIf)
            line.ChainNext = !options.SplitStatement();
        // A ":" at the end of a physical line never chains onto the next one.
        if (line.TrailingColon)
            line.ChainNext = false;
    }
    if (line.ChainPrevious && line.Index() > 1) {
        const FormatLine &previous = lines.Items(line.Index() - 1);
        if (previous.Kind == skLabel) {
            line.ChainPrevious = previous.ChainNext;
        } else if (options.SplitStatement() && !inSimpleIf) {
            // The statements after a single-line If belong to it and stay on
            // its line; any other statement gets a line of its own.
            CopyIndent(lines, line);
            line.ChainPrevious = false;
        }
    }
    mInSimpleIf = line.ChainNext && (line.Kind == skSimpleIf || inSimpleIf);
}

// After a label, a bare name before a ":" is a call ("L1: Beep: x = 1"); at
// the start of a line it would be a label itself. Such a statement keeps its
// place after the label unless its own chain is cut as well.
bool ParseStructure::NextReadsAsLabel(const FormatLines &lines, const FormatLine &label,
                                      const FormatOptions &options) {
    if (options.SplitStatement() || label.Index() >= lines.Count())
        return false;
    const FormatLine &next = lines.Items(label.Index() + 1);
    return next.ChainPrevious && next.ChainNext && !next.TrailingColon && IsLabelName(next.Text);
}

void ParseStructure::AddOptionExplicit(FormatLines &lines) {
    // A designer description that never closes leaves no place in the header
    // where the statement could go without breaking it.
    if (mInDesignerBlock)
        return;
    FormatLine &line =
        mLastHeaderLine != 0 ? lines.Insert(mLastHeaderLine, false) : lines.Insert(1, true);
    line.HasCode = true;
    line.Text = "Option Explicit";
    line.Kind = skOptionExplicit;
}

void ParseStructure::CopyIndent(FormatLines &lines, FormatLine &line) {
    line.Text = lines.Items(line.Index() - 1).Indent() + TrimLeft(line.Text);
}

} // namespace Sorvane::Passes

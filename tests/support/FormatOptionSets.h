#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "VerifyFormat.h"
#include "format/FormatOptions.h"

// Option sets that between them reach every pass and mode of the formatter,
// for tests that run whole modules under each.
namespace TestSupport {

struct OptionSet {
    std::string Name;
    OptionChanges Options;
    // Only blanks, comments and line breaks move: the code reads the same.
    bool SameCode = true;
};

inline void AllRewrites(Sorvane::FormatOptions &o) {
    o.SplitDim(true);
    o.SplitConst(true);
    o.SplitLabel(true);
    o.SplitStatement(true);
    o.FixTypeDeclarations(true);
    o.FixDeclarationGlobal(true);
    o.RemoveNextVariable(true);
    o.SimpleIf(true);
}

inline void CommentsSingle(Sorvane::FormatOptions &o, std::int32_t mode) {
    o.CommentsSingle(mode);
    o.CommentsSingleColumn(6);
}

inline void CommentsInline(Sorvane::FormatOptions &o, std::int32_t mode) {
    o.CommentsInline(mode);
    o.CommentsInlineColumn(40);
}

inline void Continuations(Sorvane::FormatOptions &o) {
    o.Continuation(Sorvane::cmCombine);
    o.ContinuationAdd(true);
    o.ContinuationSize(60);
}

inline void BlankLines(Sorvane::FormatOptions &o) {
    for (int i = 0; i < Sorvane::FormatOptions::InsertBlankLineCount; ++i)
        o.InsertBlankLine(i, true);
    o.BlankLineLimit(true);
    o.BlankLineLimitCount(1);
}

inline void Indentation(Sorvane::FormatOptions &o) {
    o.IndentSize(3);
    o.ElseAlign(Sorvane::eaIndentHalf);
    o.SelectCaseAlign(Sorvane::caIndent);
    o.NoIndentDim(true);
    o.NoIndentConst(true);
    o.NoIndentOnError(true);
    o.NoIndentPoundIf(true);
    o.RemoveLineNumbers(true);
    o.AddOptionExplicit(true);
}

inline const std::vector<OptionSet> &OptionSets() {
    static const std::vector<OptionSet> sets = {
        {"defaults", {}},
        {"declaration and statement rewrites", AllRewrites, false},
        {"comment lines at a column",
         [](Sorvane::FormatOptions &o) { CommentsSingle(o, Sorvane::csStartAtColumn); }},
        {"comment lines with the following line",
         [](Sorvane::FormatOptions &o) { CommentsSingle(o, Sorvane::csAlignWithFollowing); }},
        {"comment lines with the prior line",
         [](Sorvane::FormatOptions &o) { CommentsSingle(o, Sorvane::csAlignWithPrior); }},
        {"comments after code to the next line",
         [](Sorvane::FormatOptions &o) { CommentsInline(o, Sorvane::ciMoveToNextLine); }},
        {"comments after code to the prior line",
         [](Sorvane::FormatOptions &o) { CommentsInline(o, Sorvane::ciMoveToPriorLine); }},
        {"comments after code at a column",
         [](Sorvane::FormatOptions &o) { CommentsInline(o, Sorvane::ciEndOfLine); }},
        {"continuations combined and added past 60", Continuations},
        {"every blank line, at most one", BlankLines},
        {"indentation, line numbers removed, Option Explicit added", Indentation, false},
        {"all of these",
         [](Sorvane::FormatOptions &o) {
             AllRewrites(o);
             CommentsSingle(o, Sorvane::csAlignWithFollowing);
             CommentsInline(o, Sorvane::ciMoveToNextLine);
             Continuations(o);
             BlankLines(o);
             Indentation(o);
         },
         false},
    };
    return sets;
}

} // namespace TestSupport

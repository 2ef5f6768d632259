#include "format/passes/AlignComments.h"

#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/PassProgress.h"
#include "format/PhysicalLine.h"
#include "format/SourceText.h"
#include "format/passes/IndentLines.h"

namespace Sorvane::Passes {

namespace {

// A text whose last physical part is blank: what stood there was a comment on
// a continuation line of its own.
bool EndsInBlankPart(const std::string &text) {
    std::string trimmed = TrimRight(text);
    return trimmed.size() >= 2 && trimmed.compare(trimmed.size() - 2, 2, "\r\n") == 0;
}

// Once its comment has gone elsewhere, a line must not end with a continuation
// that leads onto a blank line: the code ends where its last part ends.
void DropBlankParts(FormatLine &line) {
    if (!EndsInBlankPart(line.Text))
        return;
    std::string text = TrimRight(line.Text);
    while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text = TrimRight(text.substr(0, text.size() - 2));
    line.Text = text;
    line.RefreshContinued();
}

// A comment on a line of its own that this pass places: one after a ":"
// stays with its statement, and one whose code part goes on over several
// lines keeps its blanks.
bool IsPlaceableCommentLine(const FormatLines &lines, std::int32_t index) {
    const FormatLine &line = lines.Items(index);
    return !line.NoFormat && line.HasComment && !line.HasCode &&
           !ContinuesPhysicalLine(lines, index) && !HasLineBreak(line.Text);
}

// The blanks a comment on a line of its own takes from a neighbour that
// holds only a comment: that line's own blanks.
std::string CommentLineBlanks(const FormatLine &line) {
    return HasLineBreak(line.Text) ? line.Indent() : line.Text;
}

// The modes that do something to a comment after code, and to a comment on a
// line of its own; any other mode leaves them where they are.
bool MovesInlineComments(const FormatOptions &options) {
    std::int32_t mode = options.CommentsInline();
    return mode == ciDelete || mode == ciMoveToNextLine || mode == ciMoveToPriorLine ||
           mode == ciEndOfLine;
}

bool MovesSingleComments(const FormatOptions &options) {
    std::int32_t mode = options.CommentsSingle();
    return mode == csDelete || mode == csStartAtColumn || mode == csAlignWithFollowing ||
           mode == csAlignWithPrior;
}

} // namespace

bool AlignComments::HasWork(const FormatOptions &options) {
    return MovesInlineComments(options) || MovesSingleComments(options);
}

std::int32_t AlignComments::Sweeps(const FormatOptions &) { return 1; }

void AlignComments::Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress) {
    progress.UpdateProgressTotal(lines);
    // Comments after code move first, and a comment moved onto a line of its
    // own takes the blanks the indentation gives a comment line there: the
    // comment lines are then placed among the same lines, with the same
    // blanks, as on the next run, when the moved ones are comment lines too.
    if (MovesInlineComments(options)) {
        std::unordered_set<const FormatLine *> moved;
        for (std::int32_t index = 1; index <= lines.Count(); ++index) {
            FormatLine &line = lines.Items(index);
            if (!line.NoFormat && line.HasComment && line.HasCode)
                index += AlignInlineComments(lines, line, options, moved);
        }
        IndentLines().IndentInserted(lines, options, moved);
    }
    mFollowingSource = 0;
    mFollowingBlanks.clear();
    for (std::int32_t index = 1; index <= lines.Count(); ++index) {
        FormatLine &line = lines.Items(index);
        if (!line.NoFormat && line.HasComment && !line.HasCode)
            AlignSingleComments(lines, line, options);
        progress.TickProgress();
    }
}

std::int32_t AlignComments::AlignInlineComments(FormatLines &lines, FormatLine &line,
                                                const FormatOptions &options,
                                                std::unordered_set<const FormatLine *> &moved) {
    std::int32_t mode = options.CommentsInline();
    if (mode == ciDelete) {
        line.Comment.clear();
        line.HasComment = false;
        DropBlankParts(line);
        return 0;
    }
    if (mode != ciMoveToNextLine && mode != ciMoveToPriorLine && mode != ciEndOfLine)
        return 0;

    std::int32_t column =
        std::min(options.CommentsInlineColumn(), FormatOptions::MaxCommentsColumn);
    std::string code = TrimRight(line.Text);
    // Where the code ends on the physical line that the comment follows.
    std::int64_t reach = LastPartWidth(code);
    if (!HasLineBreak(code))
        reach += ColumnBefore(lines, line.Index());
    if (reach + 1 < column) {
        line.Text = code + Blanks(column - reach);
        return 0;
    }

    if (mode == ciEndOfLine) {
        line.Text = code;
        DropBlankParts(line);
        line.Text += ' ';
        return 0;
    }
    // The comment takes a line of its own. Before the code means before the
    // whole physical line: a line put between two statements of a ":" chain
    // would swallow the second one into the comment.
    bool before = mode == ciMoveToPriorLine;
    FormatLine &comment = before ? lines.Insert(PhysicalLineStart(lines, line.Index()), true)
                                 : lines.Insert(line.Index(), false);
    // Without indentation the line keeps the column it is given here.
    comment.Text = Blanks(column);
    comment.Comment = line.Comment;
    comment.HasComment = true;
    comment.Continued = HasLineBreak(comment.Comment);
    moved.insert(&comment);
    line.Comment.clear();
    line.HasComment = false;
    line.Text = code;
    DropBlankParts(line);
    return before ? 1 : 0;
}

void AlignComments::AlignSingleComments(FormatLines &lines, FormatLine &line,
                                        const FormatOptions &options) {
    std::int32_t mode = options.CommentsSingle();
    if (mode == csDelete) {
        // A numbered line stays, with its number and without the comment.
        if (line.LineNumber.empty()) {
            line.Delete(true);
        } else {
            line.Comment.clear();
            line.HasComment = false;
            DropBlankParts(line);
        }
        return;
    }
    if (mode != csStartAtColumn && mode != csAlignWithFollowing && mode != csAlignWithPrior)
        return;
    // A comment after a ":" belongs to the statement before it on its line;
    // its column follows from that statement.
    std::int32_t index = line.Index();
    if (!IsPlaceableCommentLine(lines, index))
        return;

    if (mode == csStartAtColumn) {
        line.Text =
            Blanks(std::min(options.CommentsSingleColumn(), FormatOptions::MaxCommentsColumn));
        return;
    }
    // Lines that are not written are passed over; a neighbour with code gives
    // the indentation of its physical line.
    std::string blanks;
    if (mode == csAlignWithFollowing) {
        blanks = FollowingBlanks(lines, index);
    } else {
        for (std::int32_t at = index - 1; at >= 1; --at) {
            const FormatLine &previous = lines.Items(at);
            if (previous.Delete())
                continue;
            if (previous.HasCode || ContinuesPhysicalLine(lines, at)) {
                blanks = lines.Items(PhysicalLineStart(lines, at)).Indent();
                break;
            }
            if (previous.HasComment) {
                blanks = CommentLineBlanks(previous);
                break;
            }
        }
    }
    line.Text = blanks;
}

// The first line after the comment line that has code gives its indentation:
// a run of comment lines moves as one block to the statement after it, also
// above Else, Case or End, whose column differs from the one the indentation
// pass gave the comment lines. A comment line this pass does not place gives
// its blanks instead. Each search serves the comment lines it passed over.
std::string AlignComments::FollowingBlanks(const FormatLines &lines, std::int32_t index) {
    if (index < mFollowingSource)
        return mFollowingBlanks;
    std::int32_t at = index + 1;
    std::string blanks;
    for (; at <= lines.Count(); ++at) {
        const FormatLine &next = lines.Items(at);
        if (next.Delete())
            continue;
        if (next.HasCode) {
            blanks = next.Indent();
            break;
        }
        if (next.HasComment && !IsPlaceableCommentLine(lines, at)) {
            blanks = CommentLineBlanks(next);
            break;
        }
    }
    mFollowingSource = at;
    mFollowingBlanks = blanks;
    return blanks;
}

} // namespace Sorvane::Passes

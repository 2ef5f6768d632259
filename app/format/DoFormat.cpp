#include "format/DoFormat.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <deque>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

#include "CodePage.h"
#include "ErrorInfo.h"
#include "FileReplacement.h"
#include "Numbers.h"
#include "Paths.h"
#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/LineReader.h"
#include "format/PassProgress.h"
#include "format/PhysicalLine.h"
#include "format/SourceText.h"
#include "format/passes/AlignComments.h"
#include "format/passes/ApplyLineFixes.h"
#include "format/passes/ArrangeBlankLines.h"
#include "format/passes/ContinueLongLines.h"
#include "format/passes/ExpandSimpleIf.h"
#include "format/passes/IndentLines.h"
#include "format/passes/ParseStructure.h"
#include "format/passes/Pass.h"
#include "format/passes/SplitDeclarations.h"
#include "services/Progress.h"
#include "services/SizeLimit.h"
#include "services/mdlError.h"

namespace Sorvane {

namespace {

template <Passes::FormatPass... Each> using PassSequence = std::tuple<Each...>;

// The formatting passes, in the one order they run in.
using PassOrder =
    PassSequence<Passes::ParseStructure, Passes::SplitDeclarations, Passes::ApplyLineFixes,
                 Passes::ExpandSimpleIf, Passes::IndentLines, Passes::AlignComments,
                 Passes::ArrangeBlankLines, Passes::ContinueLongLines>;

template <Passes::FormatPass... Each>
std::int32_t SumSweeps(const FormatOptions &options, std::tuple<Each...> *) {
    return (Each::Sweeps(options) + ...);
}

// The reader and the writer walk the lines once each, whatever the options.
constexpr std::int32_t ReaderAndWriterSweeps = 2;

// Runs with more physical lines than this start the reporter themselves.
constexpr std::size_t OwnProgressLines = 500;

// A line break inside a line is written as a continuation mark before the
// line end.
constexpr std::string_view ContinuationMark = " _";

// A source that is not a whole writable file of the user's own is refused
// before anything is written or moved: a read-only one, and one another user
// owns (the new file would be the user's, and the owner locked out of it).
void RefuseToReplace(const Kelo::HeldFile &source, const std::string &path,
                     const std::string &fileName) {
    const struct stat &status = source.Status();
    bool anyWriteBit = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (!anyWriteBit || ::access(path.c_str(), W_OK) != 0)
        throw Kelo::ErrnoError(EACCES, fileName);
    if (::geteuid() != 0 && status.st_uid != ::geteuid())
        RaiseError(errOwnerNotKept, fileName);
}

// The output text of one line, without its line end, in text (which is
// overwritten; the caller keeps it to reuse its room).
void LineText(const FormatLine &line, const NumberPlacement &place, std::string &text) {
    text.assign(place.Number);
    if (place.Blank)
        text += ' ';
    text.append(line.Text, place.TextFrom).append(line.Comment);
}

// Writes the parts of a line's texts, each line break inside them as a
// continuation mark and the end the physical line had there.
class BreakWriter {
public:
    BreakWriter(std::string &output, std::string_view ends, LineEnd usual)
        : mOutput(output), mEnds(ends), mUsual(usual) {}

    void Append(std::string_view text) {
        AppendAtLineBreaks(mOutput, text, [this] {
            mOutput.append(ContinuationMark);
            LineEnd end = mBreak < mEnds.size() ? static_cast<LineEnd>(mEnds[mBreak]) : NoLineEnd;
            AppendLineEnd(mOutput, end, mUsual);
            ++mBreak;
        });
    }

private:
    std::string &mOutput;
    std::string_view mEnds;
    LineEnd mUsual;
    std::size_t mBreak = 0;
};

} // namespace

std::string DoFormat::Process(const std::string &fileName, const std::string &outName,
                              const FormatOptions &options, Progress &progress) {
    return Run(fileName, outName, options, &progress);
}

std::string DoFormat::Process(const std::string &fileName, const std::string &outName,
                              const FormatOptions &options) {
    return Run(fileName, outName, options, nullptr);
}

std::string DoFormat::Run(const std::string &fileName, const std::string &outName,
                          const FormatOptions &options, Progress *progress) {
    try {
        struct timespec started {};
        ::clock_gettime(CLOCK_REALTIME, &started);
        if (!Kelo::FileExists(fileName))
            Kelo::RaiseMissingFile(fileName);
        if (!outName.empty()) {
            Kelo::ReplaceFile(
                outName, Formatted(Kelo::ReadFileBytes(fileName), fileName, options, progress));
            return outName;
        }

        // The file is changed where it really is, and its backup goes beside
        // it, also for a bare name or a link.
        const std::string path = Kelo::RealFilePath(fileName);
        // A run stopped midway may have left its temporary files here.
        Kelo::RemoveStaleTempFiles(Kelo::GetFolder(path), started);
        // Held from its read to its replacement: what is replaced is what
        // was read, and no other run replaces it meanwhile.
        const Kelo::HeldFile source(path);
        if (!source.Locked())
            RaiseError(errFileInUse, fileName);
        const std::string backupName = options.Backup() ? options.MakeBackupName(path) : "";
        const std::string bytes = source.Read();
        const std::string output = Formatted(bytes, fileName, options, progress);
        // A file already as the options want it keeps its bytes, dates and
        // backup: the backup may hold the only unformatted original. Nothing
        // is written, so a file the user may not replace (read-only, or a
        // colleague's) is no error either.
        if (output == bytes)
            return fileName;
        RefuseToReplace(source, path, fileName);
        // A source the project would no longer open keeps its bytes, and
        // gets no backup.
        if (output.size() > MaxFileSize)
            RaiseError(errResultTooLarge, fileName, Kelo::GroupDigits(MaxFileSize));
        // The source is at every moment either wholly old or wholly new, and
        // an older backup goes only once the new file is in place.
        Kelo::FileReplacement out(path);
        out.Replaces(source, [&] { RaiseError(errChangedWhileFormatting, fileName); });
        if (!backupName.empty())
            out.KeepOldAs(backupName);
        out.Write(output);
        out.Commit();
        return fileName;
    } catch (...) {
        // The run's own clean-up has happened on the way out; what stopped it
        // goes back to the caller unchanged.
        Sorvane::SaveErrorState();
        Sorvane::ReRaiseError();
    }
}

std::string DoFormat::Formatted(const std::string &bytes, const std::string &fileName,
                                const FormatOptions &options, Progress *progress) {
    if (Kelo::IsUtf16Text(bytes))
        RaiseError(errUtf16Source, fileName);
    RawText raw = ReadRawLines(bytes);
    PassProgress passProgress = progress ? PassProgress(*progress, options) : PassProgress();
    // A run this one starts is stopped when it ends, however it ends.
    std::optional<ProgressStop> ownRun;
    if (progress) {
        progress->SubTotal(0);
        if (!progress->Running() && raw.Lines.size() > OwnProgressLines) {
            progress->Start();
            ownRun.emplace(*progress);
        }
    }
    return FormatRaw(raw, options, passProgress);
}

std::string DoFormat::FormatText(const std::string &source, const FormatOptions &options,
                                 PassProgress &progress) {
    RawText raw = ReadRawLines(source);
    return FormatRaw(raw, options, progress);
}

std::string DoFormat::FormatRaw(RawText &raw, const FormatOptions &options,
                                PassProgress &progress) {
    FormatLines lines;
    BuildLogicalLines(raw.Lines, lines, options, progress, raw.Ends);
    // The lines hold all they need of the physical lines from here on.
    raw.Lines = {};
    raw.Ends = {};
    RunPasses(lines, options, progress);
    return WriteLines(lines, progress, raw.Form);
}

void DoFormat::RunPasses(FormatLines &lines, const FormatOptions &options, PassProgress &progress) {
    PassOrder passes;
    std::apply(
        [&](auto &...pass) {
            auto run = [&](auto &one) {
                if (one.HasWork(options))
                    one.Run(lines, options, progress);
                else
                    progress.PassOver(lines, one.Sweeps(options));
            };
            (run(pass), ...);
        },
        passes);
}

std::int32_t DoFormat::CountSweeps(const FormatOptions &options) {
    return ReaderAndWriterSweeps + SumSweeps(options, static_cast<PassOrder *>(nullptr));
}

std::string DoFormat::WriteLines(const FormatLines &lines, PassProgress &progress,
                                 const SourceForm &form) {
    progress.UpdateProgressTotal(lines);
    std::string output;
    std::string text;
    std::int32_t count = lines.Count();
    // Room for the whole text at once: growing by doubling would hold the
    // old and the new copy together, which for deeply indented files is most
    // of the run's memory. Line breaks inside a line may add a little more.
    std::size_t size = Kelo::Utf8Mark.size();
    for (std::int32_t index = 1; index <= count; ++index) {
        const FormatLine &line = lines.Items(index);
        if (!line.Delete())
            size += line.LineNumber.size() + line.Text.size() + line.Comment.size() + 4;
    }
    output.reserve(size);
    if (form.Utf8Mark)
        output += Kelo::Utf8Mark;
    // Where the physical line being written starts.
    std::size_t lineStart = output.size();
    for (std::int32_t index = 1; index <= count; ++index) {
        const FormatLine &line = lines.Items(index);
        if (!line.Delete()) {
            // A ":" chain goes on only onto a statement that is written and
            // came after the ":"; otherwise the line ends here, so the next
            // physical line is never glued on.
            bool chained = ChainsOn(lines, index);
            bool colon = chained || line.Kind == skLabel;
            NumberPlacement place = line.PlaceNumber();
            BreakWriter breaks(output, line.BreakEnds, form.Usual);
            if (place.Number.empty() && (line.Text.empty() || line.Text.back() != '\r')) {
                // Code and comment go straight to the output: no CR LF can
                // form where they meet.
                breaks.Append(line.Text);
                breaks.Append(line.Comment);
                if (colon)
                    output += ':';
            } else {
                LineText(line, place, text);
                if (colon)
                    text += ':';
                breaks.Append(text);
            }
            if (!chained) {
                // An empty line after a lone CR ends in a lone CR too: an LF
                // there would read as one line end with the CR, and the line
                // would be gone.
                const bool afterCr =
                    output.size() == lineStart && lineStart > 0 && output.back() == '\r';
                AppendLineEnd(output, afterCr ? CrEnd : line.End, form.Usual);
                lineStart = output.size();
            }
        }
        progress.TickProgress();
    }
    return output;
}

} // namespace Sorvane

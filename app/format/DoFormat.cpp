#include "format/DoFormat.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <deque>
#include <fcntl.h>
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
#include "project/FileOptions.h"
#include "project/Progress.h"
#include "project/mdlError.h"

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

// The source file of an in-place run: where it really is, and its mode.
struct SourceFile {
    std::string Path;
    struct stat Status {};
};

SourceFile FindSource(const std::string &fileName) {
    if (!Kelo::FileExists(fileName))
        throw Kelo::ErrnoError(ENOENT, fileName);
    // The backup goes beside the file itself, also for a bare name or a link.
    SourceFile source;
    source.Path = Kelo::RealFilePath(fileName);
    if (::stat(source.Path.c_str(), &source.Status) != 0)
        throw Kelo::ErrnoError(errno, fileName);
    return source;
}

// A read-only source is refused before anything is written or moved.
void RefuseReadOnly(const SourceFile &source, const std::string &fileName) {
    bool anyWriteBit = (source.Status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (!anyWriteBit || ::access(source.Path.c_str(), W_OK) != 0)
        throw Kelo::ErrnoError(EACCES, fileName);
}

// Keeps the source under its backup name, replacing an older backup even when
// that one is read-only. A second name for the same file keeps its dates and
// owner, and the new text later replaces the source under its own name only;
// where the file system has no such names, a copy of the bytes serves. Made
// before the new text is written, so that at most one temporary file exists
// at any moment of a run. A backup name that already is a second name of the
// source (a run stopped before it wrote) stays so, and becomes the original
// bytes' own file once the new text is in place.
void MakeBackup(const SourceFile &source, const std::string &backupName,
                const std::string &originalBytes) {
    // The second name is a temporary one until it takes the backup's: the
    // source's data is held in use meanwhile, so that no other run's clean-up
    // takes it for one a stopped run left.
    Kelo::InUseLock inUse;
    if (int fd = ::open(source.Path.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        inUse = Kelo::InUseLock(fd);
        ::close(fd);
    }
    int failure = 0;
    std::string linkName = Kelo::FirstFreeName(
        Kelo::GetFolder(backupName), Kelo::TempFilePrefix, ".tmp", [&](const std::string &name) {
            failure = ::link(source.Path.c_str(), name.c_str()) == 0 ? 0 : errno;
            return failure != EEXIST;
        });
    if (failure == 0) {
        Kelo::FileOperationDone();
        int code = ::rename(linkName.c_str(), backupName.c_str()) == 0 ? 0 : errno;
        // A rename onto another link of the same file does nothing and leaves
        // the temporary name; it goes then, as after a failure. A name that
        // was renamed is free, and may already be another run's file.
        struct stat left {};
        if (::lstat(linkName.c_str(), &left) == 0 && left.st_dev == source.Status.st_dev &&
            left.st_ino == source.Status.st_ino)
            ::unlink(linkName.c_str());
        if (code != 0)
            throw Kelo::ErrnoError(code, backupName);
        Kelo::FileOperationDone();
        return;
    }
    Kelo::FileReplacement copy(backupName);
    copy.ModeFrom(source.Path);
    copy.Write(originalBytes);
    copy.Commit();
}

// After a failed write the backup, where it is still a second name of the
// unchanged source, goes: left, it would change with every edit made to the
// source in place.
void RemoveBackupLink(const SourceFile &source, const std::string &backupName) {
    struct stat backup {};
    if (::lstat(backupName.c_str(), &backup) == 0 && backup.st_dev == source.Status.st_dev &&
        backup.st_ino == source.Status.st_ino && ::unlink(backupName.c_str()) == 0)
        Kelo::FileOperationDone();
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
        std::size_t from = 0;
        for (std::size_t at; (at = text.find("\r\n", from)) != std::string_view::npos;
             from = at + 2) {
            mOutput.append(text, from, at - from).append(ContinuationMark);
            LineEnd end = mBreak < mEnds.size() ? static_cast<LineEnd>(mEnds[mBreak]) : NoLineEnd;
            AppendLineEnd(mOutput, end, mUsual);
            ++mBreak;
        }
        mOutput.append(text, from);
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
        SourceFile source = FindSource(fileName);
        std::string backupName;
        if (outName.empty()) {
            // An in-place run stopped midway may have left its temporary file
            // here.
            Kelo::RemoveStaleTempFiles(Kelo::GetFolder(source.Path), started);
            RefuseReadOnly(source, fileName);
            if (options.Backup())
                backupName = options.MakeBackupName(source.Path);
        }
        if (!backupName.empty() && Kelo::GetFolder(backupName) != Kelo::GetFolder(source.Path))
            Kelo::RemoveStaleTempFiles(Kelo::GetFolder(backupName), started);

        std::string bytes = Kelo::ReadFileBytes(source.Path);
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

        FormatLines lines;
        BuildLogicalLines(raw.Lines, lines, options, passProgress, raw.Ends);
        RunPasses(lines, options, passProgress);
        std::string output = WriteLines(lines, passProgress, raw.Form);

        // A source the project would no longer open keeps its bytes, and
        // gets no backup.
        if (outName.empty() && output.size() > MaxFileSize)
            RaiseError(errResultTooLarge, fileName, Kelo::GroupDigits(MaxFileSize));
        if (!backupName.empty())
            MakeBackup(source, backupName, bytes);
        // The source is at every moment either wholly old or wholly new.
        try {
            Kelo::ReplaceFile(outName.empty() ? source.Path : outName, output);
        } catch (...) {
            if (!backupName.empty())
                RemoveBackupLink(source, backupName);
            throw;
        }
        return outName.empty() ? fileName : outName;
    } catch (...) {
        // The run's own clean-up has happened on the way out; what stopped it
        // goes back to the caller unchanged.
        Sorvane::SaveErrorState();
        Sorvane::ReRaiseError();
    }
}

std::string DoFormat::FormatText(const std::string &source, const FormatOptions &options,
                                 PassProgress &progress) {
    RawText raw = ReadRawLines(source);
    FormatLines lines;
    BuildLogicalLines(raw.Lines, lines, options, progress, raw.Ends);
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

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
#include "FolderFlushes.h"
#include "Numbers.h"
#include "Paths.h"
#include "format/ChangeWriter.h"
#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/LineReader.h"
#include "format/LineWriter.h"
#include "format/PassProgress.h"
#include "format/Sections.h"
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

template <Passes::FormatPass... Each>
FileNeeds AllNeeds(const FormatOptions &options, std::tuple<Each...> *) {
    return (Each::Needs(options) | ...);
}

// Runs the passes in order, each given the file's facts when there are any
// and it takes them.
void RunPassOrder(FormatLines &lines, const FormatOptions &options, PassProgress &progress,
                  const FileFacts *facts) {
    PassOrder passes;
    std::apply(
        [&](auto &...pass) {
            auto run = [&](auto &one) {
                if (!one.HasWork(options)) {
                    progress.PassOver(lines, one.Sweeps(options));
                    return;
                }
                if constexpr (requires { one.Run(lines, options, progress, *facts); }) {
                    if (facts) {
                        one.Run(lines, options, progress, *facts);
                        return;
                    }
                }
                one.Run(lines, options, progress);
            };
            (run(pass), ...);
        },
        passes);
}

// The reader and the writer walk the lines once each, whatever the options.
constexpr std::int32_t ReaderAndWriterSweeps = 2;

// Runs with more physical lines than this start the reporter themselves.
constexpr std::size_t OwnProgressLines = 500;

// Files of more physical lines than this are formatted a section at a time:
// the lines of one section, with all the passes may add, stay well below the
// size of the file.
constexpr std::size_t SectionLines = 512;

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
            const std::string bytes = Kelo::ReadFileBytes(fileName);
            Kelo::FileReplacement out(outName);
            Formatted(bytes, fileName, options, progress,
                      [&out](std::string_view block) { out.Write(block); });
            out.Commit();
            return outName;
        }

        // The file is changed where it really is, and its backup goes beside
        // it, also for a bare name or a link.
        const std::string path = Kelo::RealFilePath(fileName);
        // A run stopped midway may have left its temporary files here; a run
        // over many files of the folder looks once.
        if (Kelo::FolderFlushes::FirstInRun(Kelo::GetFolder(path)))
            Kelo::RemoveStaleTempFiles(Kelo::GetFolder(path), started);
        // Held from its read to its replacement: what is replaced is what
        // was read, and no other run replaces it meanwhile.
        const Kelo::HeldFile source(path);
        if (!source.Locked())
            RaiseError(errFileInUse, fileName);
        const std::string backupName = options.Backup() ? options.MakeBackupName(path) : "";
        const std::string bytes = source.Read();
        // The new text goes to the replacement only from its first
        // difference on: a file already as the options want it keeps its
        // bytes, dates and backup (which may hold the only unformatted
        // original), and since nothing is written, a file the user may not
        // replace (read-only, or a colleague's) is no error either.
        std::optional<Kelo::FileReplacement> out;
        ChangeWriter changes(
            bytes,
            [&] {
                RefuseToReplace(source, path, fileName);
                // The source is at every moment either wholly old or wholly
                // new, and an older backup goes only once the new file is in
                // place.
                out.emplace(path);
                out->Replaces(source, [&] { RaiseError(errChangedWhileFormatting, fileName); });
                if (!backupName.empty())
                    out->KeepOldAs(backupName);
            },
            [&, written = std::size_t{0}](std::string_view block) mutable {
                // A source the project would no longer open keeps its bytes,
                // and gets no backup.
                written += block.size();
                if (written > MaxFileSize)
                    RaiseError(errResultTooLarge, fileName, Kelo::GroupDigits(MaxFileSize));
                out->Write(block);
            });
        Formatted(bytes, fileName, options, progress,
                  [&changes](std::string_view block) { changes.Add(block); });
        if (changes.Finish())
            out->Commit();
        return fileName;
    } catch (...) {
        // The run's own clean-up has happened on the way out; what stopped it
        // goes back to the caller unchanged.
        Sorvane::SaveErrorState();
        Sorvane::ReRaiseError();
    }
}

void DoFormat::Formatted(const std::string &bytes, const std::string &fileName,
                         const FormatOptions &options, Progress *progress,
                         const LineWriter::Sink &sink) {
    if (Kelo::IsUtf16Text(bytes))
        RaiseError(errUtf16Source, fileName);
    // A NUL is in no module's text: the bytes are data (packed, encrypted, a
    // file cut short by a crash) that a rewrite would spoil.
    if (bytes.find('\0') != std::string::npos)
        RaiseError(errNulSource, fileName);
    RawText raw = ReadRawLines(bytes);
    PassProgress passProgress = progress ? PassProgress(*progress, options) : PassProgress();
    // A run this one starts is stopped when it ends, however it ends.
    std::optional<ProgressStop> ownRun;
    if (progress) {
        progress->SubTotal(0);
        if (!progress->Running() && raw.Count() > OwnProgressLines) {
            progress->Start();
            ownRun.emplace(*progress);
        }
    }
    LineWriter writer(raw.Form, sink);
    FormatRaw(raw, options, passProgress, writer, SectionLines);
    writer.Finish();
}

std::string DoFormat::FormatText(const std::string &source, const FormatOptions &options,
                                 PassProgress &progress) {
    return FormatText(source, options, progress, SectionLines);
}

std::string DoFormat::FormatText(const std::string &source, const FormatOptions &options,
                                 PassProgress &progress, std::size_t sectionLines) {
    RawText raw = ReadRawLines(source);
    std::string output;
    LineWriter writer(raw.Form, [&output](std::string_view block) { output += block; });
    FormatRaw(raw, options, progress, writer, sectionLines);
    writer.Finish();
    return output;
}

void DoFormat::FormatRaw(RawText &raw, const FormatOptions &options, PassProgress &progress,
                         LineWriter &writer, std::size_t sectionLines) {
    if (sectionLines > 0 && raw.Count() > sectionLines) {
        FormatInSections(raw, options, progress, writer, sectionLines);
        return;
    }
    FormatLines lines;
    BuildLogicalLines(raw.Lines(), lines, options, progress, raw.Ends);
    // The lines hold all they need of the physical lines from here on.
    raw.Starts = {};
    raw.Ends = {};
    RunPasses(lines, options, progress);
    progress.UpdateProgressTotal(lines);
    writer.Write(lines, 1, lines.Count() + 1, progress);
}

void DoFormat::RunPasses(FormatLines &lines, const FormatOptions &options, PassProgress &progress) {
    RunPassOrder(lines, options, progress, nullptr);
}

void DoFormat::RunPasses(FormatLines &lines, const FormatOptions &options, PassProgress &progress,
                         const FileFacts &facts) {
    RunPassOrder(lines, options, progress, &facts);
}

FileNeeds DoFormat::Needs(const FormatOptions &options) {
    return AllNeeds(options, static_cast<PassOrder *>(nullptr));
}

std::int32_t DoFormat::CountSweeps(const FormatOptions &options) {
    return ReaderAndWriterSweeps + SumSweeps(options, static_cast<PassOrder *>(nullptr));
}

} // namespace Sorvane

#include "format/DoFormat.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "ErrorInfo.h"
#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/LineReader.h"
#include "format/PassProgress.h"
#include "format/SourceText.h"
#include "format/passes/AlignComments.h"
#include "format/passes/ApplyLineFixes.h"
#include "format/passes/ArrangeBlankLines.h"
#include "format/passes/ContinueLongLines.h"
#include "format/passes/ExpandSimpleIf.h"
#include "format/passes/IndentLines.h"
#include "format/passes/ParseStructure.h"
#include "format/passes/PhysicalLine.h"
#include "format/passes/SplitDeclarations.h"
#include "mdlError.h"
#include "mdlLibrary.h"
#include "project/Progress.h"
#include "project/Project.h"

namespace Sorvane {

namespace {

// Runs with more physical lines than this start the reporter themselves.
constexpr std::size_t OwnProgressLines = 500;

// A line break inside a line is written as a continuation.
constexpr std::string_view LineBreak = " _\r\n";

// The source file of an in-place run: where it really is, and its mode.
struct SourceFile {
    std::string Path;
    struct stat Status {};
};

SourceFile FindSource(const std::string &fileName) {
    if (!Kelo::FileExists(fileName))
        throw Kelo::ErrnoError(ENOENT, fileName);
    namespace fs = std::filesystem;
    // The temporary file goes beside the file itself, also for a bare name or
    // a link, so the final rename never crosses file systems.
    fs::path path = fs::absolute(fileName);
    if (fs::is_symlink(path))
        path = fs::canonical(path);
    SourceFile source;
    source.Path = path.string();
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

void WriteAll(int fd, const std::string &bytes, const std::string &name) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw Kelo::ErrnoError(errno, name);
        }
        written += static_cast<std::size_t>(n);
    }
}

// A "~svk<n>.tmp" file created exclusively in a folder; removed when it goes
// unless it was renamed into place.
class TempFile {
public:
    explicit TempFile(const std::string &folder) : mName(Kelo::CreateTempFile(folder, "~svk")) {}
    ~TempFile() {
        if (mFd >= 0)
            ::close(mFd);
        if (!mName.empty())
            ::unlink(mName.c_str());
    }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    // Writes the bytes with the source's mode and owner, flushed to the disk.
    void Write(const std::string &bytes, const struct stat &mode) {
        mFd = ::open(mName.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (mFd < 0)
            throw Kelo::ErrnoError(errno, mName);
        WriteAll(mFd, bytes, mName);
        // Only root may give a file away; anyone else keeps the file as theirs,
        // as a copy would. The mode comes after, as a change of owner clears
        // the set-id bits.
        [[maybe_unused]] int ignored = ::fchown(mFd, mode.st_uid, mode.st_gid);
        if (::fchmod(mFd, mode.st_mode & 07777) != 0)
            throw Kelo::ErrnoError(errno, mName);
        int fd = mFd;
        mFd = -1;
        if (::fsync(fd) != 0) {
            int code = errno;
            ::close(fd);
            throw Kelo::ErrnoError(code, mName);
        }
        if (::close(fd) != 0)
            throw Kelo::ErrnoError(errno, mName);
    }

    // Atomically puts the file in place of target.
    void RenameTo(const std::string &target) {
        if (::rename(mName.c_str(), target.c_str()) != 0)
            throw Kelo::ErrnoError(errno, target);
        mName.clear();
    }

private:
    std::string mName;
    int mFd = -1;
};

void SyncFolder(const std::string &folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string FolderOf(const std::string &path) {
    std::string folder = Kelo::GetFolder(path);
    return folder.empty() ? "./" : folder;
}

// Keeps the source under its backup name, replacing an older backup even when
// that one is read-only. A second name for the same file keeps its dates and
// owner; where the file system has no such names, a copy of the bytes serves.
void MakeBackup(const SourceFile &source, const std::string &backupName,
                const std::string &originalBytes) {
    std::string folder = FolderOf(backupName);
    for (;;) {
        std::string linkName = Kelo::GetTempName(folder, "~svk");
        if (::link(source.Path.c_str(), linkName.c_str()) == 0) {
            if (::rename(linkName.c_str(), backupName.c_str()) != 0) {
                int code = errno;
                ::unlink(linkName.c_str());
                throw Kelo::ErrnoError(code, backupName);
            }
            return;
        }
        if (errno != EEXIST)
            break;
    }
    TempFile copy(folder);
    copy.Write(originalBytes, source.Status);
    copy.RenameTo(backupName);
}

// Writes the result beside the source and renames it over the source, so the
// source is at every moment either wholly old or wholly new.
void ReplaceSource(const SourceFile &source, const std::string &output,
                   const std::string &originalBytes, const std::string &backupName) {
    std::string folder = FolderOf(source.Path);
    TempFile temp(folder);
    temp.Write(output, source.Status);
    if (!backupName.empty())
        MakeBackup(source, backupName, originalBytes);
    temp.RenameTo(source.Path);
    SyncFolder(folder);
}

// The output text of one line, without its line end, in text (which is
// overwritten; the caller keeps it to reuse its room).
void LineText(const FormatLine &line, const FormatOptions &options, std::string &text) {
    text.clear();
    if (options.RemoveLineNumbers() || line.LineNumber.empty()) {
        text.append(line.Text).append(line.Comment);
        return;
    }
    const std::string &number = line.LineNumber;
    text.append(number);
    std::size_t blanks = line.Text.find_first_not_of(' ');
    if (blanks == std::string::npos) {
        text.append(line.Text, std::min(number.size(), line.Text.size()));
    } else if (blanks > number.size()) {
        // The number takes the place of leading blanks, but one blank always
        // stays between it and the statement.
        text.append(line.Text, number.size());
    } else {
        text.append(1, ' ').append(line.Text, blanks);
    }
    text.append(line.Comment);
}

} // namespace

std::string DoFormat::Process(const std::string &fileName, const std::string &outName,
                              Progress &progress) {
    return Run(fileName, outName, &progress);
}

std::string DoFormat::Process(const std::string &fileName, const std::string &outName) {
    return Run(fileName, outName, nullptr);
}

void DoFormat::Init(const std::shared_ptr<Sorvane::Project> &project) { mProject.Object(project); }

std::shared_ptr<Project> DoFormat::Project() const { return mProject.Object(); }

std::string DoFormat::Run(const std::string &fileName, const std::string &outName,
                          Progress *progress) {
    bool startedProgress = false;
    try {
        std::shared_ptr<Sorvane::Project> project = mProject.Required();
        const FormatOptions &options = project->FormatOptions();

        SourceFile source = FindSource(fileName);
        std::string backupName;
        if (outName.empty()) {
            RefuseReadOnly(source, fileName);
            if (options.Backup())
                backupName = options.MakeBackupName(source.Path);
        }

        std::string bytes = Kelo::ReadFileBytes(source.Path);
        std::deque<std::string> raw = ReadRawLines(bytes);
        PassProgress passProgress = progress ? PassProgress(*progress, options) : PassProgress();
        if (progress) {
            progress->SubTotal(0);
            if (!progress->Running() && raw.size() > OwnProgressLines) {
                progress->Start();
                startedProgress = true;
            }
        }

        FormatLines lines;
        BuildLogicalLines(raw, lines, options, passProgress);
        RunPasses(lines, options, passProgress);
        std::string output = WriteLines(lines, options, passProgress);

        if (outName.empty())
            ReplaceSource(source, output, bytes, backupName);
        else
            Kelo::WriteFileAtomically(outName, output);

        if (startedProgress)
            progress->DoStop();
        return outName.empty() ? fileName : outName;
    } catch (...) {
        Sorvane::SaveErrorState();
        if (startedProgress)
            progress->DoStop();
        Sorvane::ReRaiseError();
    }
}

std::string DoFormat::FormatText(const std::string &source, const FormatOptions &options,
                                 PassProgress &progress) {
    std::deque<std::string> raw = ReadRawLines(source);
    FormatLines lines;
    BuildLogicalLines(raw, lines, options, progress);
    RunPasses(lines, options, progress);
    return WriteLines(lines, options, progress);
}

void DoFormat::RunPasses(FormatLines &lines, const FormatOptions &options, PassProgress &progress) {
    Passes::ParseStructure().Run(lines, options, progress);
    Passes::SplitDeclarations().Run(lines, options, progress);
    Passes::ApplyLineFixes().Run(lines, options, progress);
    Passes::ExpandSimpleIf().Run(lines, options, progress);
    Passes::IndentLines().Run(lines, options, progress);
    Passes::AlignComments().Run(lines, options, progress);
    Passes::ArrangeBlankLines().Run(lines, options, progress);
    Passes::ContinueLongLines().Run(lines, options, progress);
}

std::string DoFormat::WriteLines(const FormatLines &lines, const FormatOptions &options,
                                 PassProgress &progress) {
    progress.UpdateProgressTotal(lines);
    std::string output;
    std::string text;
    std::int32_t count = lines.Count();
    // Room for a line of average length; the string grows past it as needed.
    output.reserve(static_cast<std::size_t>(count) * 40);
    for (std::int32_t index = 1; index <= count; ++index) {
        const FormatLine &line = lines.Items(index);
        if (!line.Delete()) {
            // A ":" chain goes on only onto a statement that is written and
            // came after the ":"; otherwise the line ends here, so the next
            // physical line is never glued on.
            bool chained = line.ChainNext &&
                           Passes::ContinuesPhysicalLine(lines, Passes::NextWritten(lines, index));
            bool colon = chained || line.Kind == skLabel;
            bool numbered = !options.RemoveLineNumbers() && !line.LineNumber.empty();
            if (!numbered && (line.Text.empty() || line.Text.back() != '\r')) {
                // Code and comment go straight to the output: no CR LF can
                // form where they meet.
                AppendReplacingLineBreaks(output, line.Text, LineBreak);
                AppendReplacingLineBreaks(output, line.Comment, LineBreak);
                if (colon)
                    output += ':';
            } else {
                LineText(line, options, text);
                if (colon)
                    text += ':';
                AppendReplacingLineBreaks(output, text, LineBreak);
            }
            if (!chained)
                output += "\r\n";
        }
        progress.TickProgress();
    }
    return output;
}

} // namespace Sorvane

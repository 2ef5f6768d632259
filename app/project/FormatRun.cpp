#include "project/FormatRun.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "FolderFlushes.h"
#include "Numbers.h"
#include "Paths.h"
#include "format/FormatOptions.h"
#include "project/FileOptions.h"
#include "project/Files.h"
#include "project/Project.h"
#include "services/Messages.h"
#include "services/Progress.h"
#include "services/mdlError.h"

namespace Sorvane {

namespace {

// A message names this many files at most: a project may hold thousands.
constexpr std::size_t NamedFiles = 10;

// The resolved folder of path, ending in "/".
std::string FolderOf(const std::string &path) {
    std::error_code ec;
    std::string folder =
        Kelo::CanonicalPath(std::filesystem::absolute(path, ec).parent_path().string());
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

bool IsInside(const std::string &file, const std::vector<std::string> &folders) {
    // Resolved paths are spelled exactly: a folder named in another case is
    // another folder.
    const std::string resolved = Kelo::CanonicalPath(file);
    for (const std::string &folder : folders)
        if (resolved.starts_with(folder))
            return true;
    return false;
}

} // namespace

std::string NameFiles(const std::string &intro, const std::vector<std::string> &files) {
    std::string text = intro + ":\n";
    for (std::size_t i = 0; i < files.size() && i < NamedFiles; ++i)
        text += "\n" + files[i];
    if (files.size() > NamedFiles)
        text += "\n... and " + Kelo::GroupDigits(files.size() - NamedFiles) + " more";
    return text;
}

std::string CountOfFiles(std::size_t count) {
    return Kelo::GroupDigits(count) + (count == 1 ? " file" : " files");
}

std::string WhyLeftAlone(std::int32_t number) {
    switch (number) {
    case errResultTooLarge:
        return "would be larger than the " + Kelo::GroupDigits(MaxFileSize) +
               "-byte limit once reformatted";
    case errFileInUse:
        return "in use by another program or being formatted";
    case errChangedWhileFormatting:
        return "changed while it was being formatted (its backup is kept too)";
    case errReadOnlySource:
        return "read-only";
    case errUtf16Source:
        return "UTF-16 text, which Visual Basic does not read as a module";
    case errNulSource:
        return "holds a NUL byte, which no Visual Basic module holds";
    case errBackupIsSource:
        return "its backup would replace another source of the project";
    default:
        return "belongs to another user; formatting it would make it yours";
    }
}

namespace {

std::optional<std::pair<std::uint64_t, std::uint64_t>> IdentityOf(const std::string &path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return std::pair<std::uint64_t, std::uint64_t>(status.st_dev, status.st_ino);
}

// Whether this user may not write the file, or the folder it is replaced
// in: its mode (which the engine honours for root too), an immutable flag, a
// read-only disk, another user's file, a folder the user may not change.
bool ReadOnlyForUser(const std::string &file) {
    const std::string path = Kelo::RealFilePath(file);
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return false;
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return true;
    const std::string folder = Kelo::GetFolder(path).empty() ? "." : Kelo::GetFolder(path);
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0;
}

// The error as the run tells it of file: a write refused because the user
// may not write there is the file being read-only.
Kelo::ErrorInfo AsRunTellsIt(const Kelo::ErrorInfo &error, const std::string &file) {
    if (error.Number == Kelo::errPermissionDenied && ReadOnlyForUser(file))
        return Kelo::MakeError(ProgramErrors(), errReadOnlySource, {Kelo::Variant(file)});
    return error;
}

} // namespace

std::vector<std::string> SourcesToFormat(const Project &project) {
    std::vector<std::string> sources;
    for (const std::string &file : project.AllFiles()) {
        const std::int32_t type = FileTypeOf(file);
        if (type >= ftForm && type <= ftDesigner)
            sources.push_back(file);
    }
    return sources;
}

std::vector<std::string> ProjectFolders(const Project &project) {
    if (!project.Name().empty())
        return {FolderOf(project.Name())};
    std::vector<std::string> folders;
    for (const auto &node : project.Files()) {
        std::string folder = FolderOf(node->Name());
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    }
    return folders;
}

std::optional<std::vector<std::string>> ChooseFilesToFormat(const Project &project) {
    const std::vector<std::string> sources = SourcesToFormat(project);
    const std::vector<std::string> folders = ProjectFolders(project);
    std::vector<std::string> inside;
    std::vector<std::string> outside;
    for (const std::string &file : sources) {
        if (IsInside(file, folders))
            inside.push_back(file);
        else
            // Named as they are found: "..\..\" of a project file says
            // little about where a file lies.
            outside.push_back(Kelo::CanonicalPath(file));
    }
    if (!outside.empty()) {
        // A project may share modules from a sibling folder; a line in a
        // project file may as well point anywhere on the disk.
        const std::string where = project.Name().empty()
                                      ? "the folders of the files added to the project"
                                      : "the folder of the project document";
        const std::string text =
            NameFiles(CountOfFiles(outside.size()) + " outside " + where + " will be reformatted",
                      outside) +
            "\n\nYes: reformat " + (outside.size() == 1 ? "it" : "them") +
            " too.\nNo: reformat only the files inside.\nCancel: reformat nothing.";
        switch (Ask(text, vbYesNoCancel | vbQuestion, vbCancel)) {
        case vbYes:
            break;
        case vbNo:
            return inside;
        default:
            return std::nullopt;
        }
    }
    return sources;
}

RunSources::RunSources(const Project &project, const std::vector<std::string> &files) {
    std::vector<std::string> names = project.AllFiles();
    names.insert(names.end(), files.begin(), files.end());
    if (!project.Name().empty())
        names.push_back(project.Name());
    for (std::string &name : names)
        if (const auto identity = IdentityOf(name))
            mSources.push_back({*identity, std::move(name)});
    std::sort(mSources.begin(), mSources.end());
}

bool RunSources::BackupReplacesSource(const std::string &file, const std::string &backup) const {
    const auto identity = IdentityOf(backup);
    // A second name of the file itself, as a stopped run leaves it, holds
    // nothing the file does not: the run keeps the old text there.
    if (!identity || identity == IdentityOf(file))
        return false;
    // A name that held this file when the run began and holds it still: a
    // file that has since left its name (another run kept it as that name's
    // backup) is no source any more.
    const auto same =
        std::equal_range(mSources.begin(), mSources.end(), std::pair{*identity, std::string()},
                         [](const auto &a, const auto &b) { return a.first < b.first; });
    return std::any_of(same.first, same.second,
                       [&](const auto &source) { return IdentityOf(source.second) == identity; });
}

std::vector<BackupToReplace> BackupsToReplace(Project &project,
                                              const std::vector<std::string> &files) {
    const RunSources sources(project, files);
    const FormatOptions &options = project.FormatOptions();
    std::vector<BackupToReplace> backups;
    for (const std::string &file : files) {
        std::string backup = options.MakeBackupName(file);
        if (Kelo::FileExists(backup) &&
            !sources.BackupReplacesSource(file, options.MakeBackupName(Kelo::RealFilePath(file))))
            backups.push_back({file, std::move(backup)});
    }
    return backups;
}

void Project::RunFormatAll(
    Progress &progress,
    const std::function<bool(const std::vector<BackupToReplace> &)> &confirmBackups) {
    // The run holds its project, whatever the window does meanwhile.
    std::shared_ptr<Project> self = shared_from_this();
    try {
        const std::optional<std::vector<std::string>> files = ChooseFilesToFormat(*this);
        if (!files)
            return;
        if (FormatOptions().Backup()) {
            const std::vector<BackupToReplace> backups = BackupsToReplace(*this, *files);
            if (!backups.empty() && !confirmBackups(backups))
                return;
        }
        TellLeftAlone(FormatFiles(*this, *files, progress));
    } catch (const Kelo::ErrorInfo &error) {
        // A cancel is no error to show, but what the run did is news.
        if (error.Number != errOperationAborted)
            throw;
        Tell(error.Description);
    }
}

FormatRunResult FormatFiles(Project &project, const std::vector<std::string> &files,
                            Progress &progress) {
    FormatRunResult result;
    // Known before the first file is touched: the backups the run makes are
    // no sources.
    const RunSources sources(project, files);
    try {
        progress.MainTotal(static_cast<std::int32_t>(files.size()));
        progress.SubTotal(0);
        progress.Start();
        const ProgressStop stop(progress);
        // Each folder is flushed once, after the run's last file there.
        Kelo::FolderFlushes flushes;
        std::int32_t n = 0;
        for (const std::string &file : files) {
            progress.Notify("", -1, Kelo::GetFileName(file), ++n);
            try {
                const FormatOptions &options = project.FormatOptions();
                if (options.Backup()) {
                    // Named as the engine names it, where the file really is.
                    const std::string backup = options.MakeBackupName(Kelo::RealFilePath(file));
                    if (sources.BackupReplacesSource(file, backup))
                        RaiseError(errBackupIsSource, file, backup);
                }
                project.RunFormat(file, "", progress);
                ++result.Formatted;
            } catch (const Kelo::ErrorInfo &caught) {
                // Kept as it was: the run goes on and names it at its end.
                const Kelo::ErrorInfo error = AsRunTellsIt(caught, file);
                if (!LeavesTheFileAlone(error.Number))
                    throw;
                result.LeftAlone.push_back({file, error.Number, error.Description});
            }
        }
        flushes.Flush();
    } catch (...) {
        // The user learns what was done, in the message of what stopped it.
        Kelo::ErrorInfo stopped = Kelo::CurrentError();
        const bool cancelled = stopped.Number == errOperationAborted;
        stopped.Description = cancelled ? RunSoFar(result, true)
                                        : stopped.Description + "\n\n" + RunSoFar(result, false);
        throw stopped;
    }
    return result;
}

std::string RunSoFar(const FormatRunResult &result, bool cancelled) {
    const std::string count =
        result.Formatted == 0
            ? "no file was"
            : CountOfFiles(result.Formatted) + (result.Formatted == 1 ? " was" : " were");
    std::string text = cancelled
                           ? "The run was cancelled; " + count + " formatted before it stopped."
                       : result.Formatted == 0 ? "No file was formatted before the run stopped."
                                               : count + " formatted before the run stopped.";
    if (!result.LeftAlone.empty())
        text += "\n\n" + LeftAloneNotice(result.LeftAlone);
    return text;
}

void TellLeftAlone(const FormatRunResult &result) {
    if (!result.LeftAlone.empty())
        Tell(LeftAloneNotice(result.LeftAlone));
}

bool LeavesTheFileAlone(std::int32_t number) {
    return number == errResultTooLarge || number == errFileInUse ||
           number == errChangedWhileFormatting || number == errOwnerNotKept ||
           number == errReadOnlySource || number == errUtf16Source || number == errNulSource ||
           number == errBackupIsSource;
}

std::string LeftAloneNotice(const std::vector<LeftAloneFile> &files) {
    if (files.size() == 1)
        return files.front().Description;
    std::vector<std::string> lines;
    for (const LeftAloneFile &file : files)
        lines.push_back(file.Path + ": " + WhyLeftAlone(file.Number));
    return NameFiles("These " + CountOfFiles(files.size()) + " are left as they were", lines);
}

} // namespace Sorvane

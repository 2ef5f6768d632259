#include "project/FormatRun.h"

#include <algorithm>
#include <filesystem>

#include "FolderFlushes.h"
#include "Numbers.h"
#include "Paths.h"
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

// "<intro>:" and the first files of the list, one a line.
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

// Why a file was left alone, in a few words after its name.
std::string WhyLeftAlone(std::int32_t number) {
    switch (number) {
    case errResultTooLarge:
        return "would be larger than the " + Kelo::GroupDigits(MaxFileSize) +
               "-byte limit once reformatted";
    case errFileInUse:
        return "in use by another program or being formatted";
    case errChangedWhileFormatting:
        return "changed while it was being formatted (its backup is kept too)";
    default:
        return "belongs to another user; formatting it would make it yours";
    }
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

FormatRunResult FormatFiles(Project &project, const std::vector<std::string> &files,
                            Progress &progress) {
    FormatRunResult result;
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
            project.RunFormat(file, "", progress);
        } catch (const Kelo::ErrorInfo &error) {
            // Kept as it was: the run goes on and names it at its end.
            if (!LeavesTheFileAlone(error.Number))
                throw;
            result.LeftAlone.push_back({file, error.Number, error.Description});
        }
    }
    flushes.Flush();
    return result;
}

void TellLeftAlone(const FormatRunResult &result) {
    if (!result.LeftAlone.empty())
        Tell(LeftAloneNotice(result.LeftAlone));
}

bool LeavesTheFileAlone(std::int32_t number) {
    return number == errResultTooLarge || number == errFileInUse ||
           number == errChangedWhileFormatting || number == errOwnerNotKept;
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

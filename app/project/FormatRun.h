#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Sorvane {

class Progress;
class Project;

// What a format run of a whole project rewrites, and what it tells the user
// at its end: decided here once, for the window and every other caller.

// The files a format run rewrites: the project's Visual Basic sources, each
// once, in the project's order. Any other file it names (a script, a
// settings file) stays untouched.
std::vector<std::string> SourcesToFormat(const Project &project);

// The folders whose trees hold the project's own files, each resolved and
// ending in "/": the project document's folder, or, for a project without a
// document, the folder of each file the user added at the top of the tree
// (the group or project opened, a module dropped).
std::vector<std::string> ProjectFolders(const Project &project);

// The files a format run of the project rewrites. Sources outside the
// project's folders are first named in one question: Yes rewrites every
// source, No only those inside, Cancel none (no list).
std::optional<std::vector<std::string>> ChooseFilesToFormat(const Project &project);

// A file whose backup already exists: the run replaces that backup.
struct BackupToReplace {
    std::string File;
    std::string Backup;
};

// The files of files whose backups exist, in their order, for the question
// before the run. A backup name that is a source of the project or the run
// is not among them: the run leaves that file alone and names it instead.
std::vector<BackupToReplace> BackupsToReplace(Project &project,
                                              const std::vector<std::string> &files);

// A file a format run left as it was, and the error that made it so.
struct LeftAloneFile {
    std::string Path;
    std::int32_t Number = 0;
    // The error's own text, which names the file.
    std::string Description;
};

// What a format run did: for the notice at its end, or for the message of
// the error that stopped it.
struct FormatRunResult {
    // The files it went through to their end, rewritten or already as the
    // options want them.
    std::size_t Formatted = 0;
    // In the order the run came to them.
    std::vector<LeftAloneFile> LeftAlone;
};

// The files of a project and of a run, each known by what it is on the disk
// (device and inode), not by how it is spelled: on a disk that ignores
// letter case, "ABAK.bas" is what the name "abak.bas" opens.
class RunSources {
public:
    RunSources(const Project &project, const std::vector<std::string> &files);
    // Whether backup, the backup name of file, is one of them other than
    // file itself: keeping file's old text there would destroy it.
    bool BackupReplacesSource(const std::string &file, const std::string &backup) const;

private:
    // Each source's identity when the run began, with its name.
    std::vector<std::pair<std::pair<std::uint64_t, std::uint64_t>, std::string>> mSources;
};

// Reformats each of files in place, one main step of progress each. A file
// whose result would go past the size limit, or that the run must leave
// alone (LeavesTheFileAlone: read-only, not module text, its backup name
// another source of the project or the run, ...), keeps its bytes and the
// run goes on with the others. Any other error, Cancel included, stops the
// progress run and comes back to the caller, its text followed by what the
// run did (RunSoFar); a Cancel's text is that alone.
FormatRunResult FormatFiles(Project &project, const std::vector<std::string> &files,
                            Progress &progress);

// How many files a stopped run formatted, and the files it left alone and
// why; cancelled tells that the user stopped it.
std::string RunSoFar(const FormatRunResult &result, bool cancelled);

// Tells the user, in one notice, of every file the run left as it was and
// why; nothing when it left none.
void TellLeftAlone(const FormatRunResult &result);

// True for an error that leaves one file of a format run as it was and lets
// the run go on with the others: a result past the size limit, a file in use,
// one changed while it was being formatted, one another user owns, one the
// user may not write, one that is no module text (UTF-16, a NUL byte), one
// whose backup would replace another source.
bool LeavesTheFileAlone(std::int32_t number);

// The one notice of a run that left files alone: the error's own text for one
// file, else the first files, one a line, each with why.
std::string LeftAloneNotice(const std::vector<LeftAloneFile> &files);

// Why a file was left alone (the error's number), in a few words after its
// name: "read-only".
std::string WhyLeftAlone(std::int32_t number);

// "<intro>:" and the first files of the list, one a line: a message names
// ten at most, since a project may hold thousands.
std::string NameFiles(const std::string &intro, const std::vector<std::string> &files);

// "1 file", "2 files".
std::string CountOfFiles(std::size_t count);

} // namespace Sorvane

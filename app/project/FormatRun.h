#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

// A file a format run left as it was, and the error that made it so.
struct LeftAloneFile {
    std::string Path;
    std::int32_t Number = 0;
    // The error's own text, which names the file.
    std::string Description;
};

// What a format run left as it was, for the notice at its end.
struct FormatRunResult {
    // In the order the run came to them.
    std::vector<LeftAloneFile> LeftAlone;
};

// Reformats each of files in place, one main step of progress each. A file
// whose result would go past the size limit, or that the run must leave
// alone (LeavesTheFileAlone), keeps its bytes and the run goes on with the
// others; any other error, Cancel included, stops the progress run and comes
// back to the caller.
FormatRunResult FormatFiles(Project &project, const std::vector<std::string> &files,
                            Progress &progress);

// Tells the user, in one notice, of every file the run left as it was and
// why; nothing when it left none.
void TellLeftAlone(const FormatRunResult &result);

// True for an error that leaves one file of a format run as it was and lets
// the run go on with the others: a result past the size limit, a file in use,
// one changed while it was being formatted, one another user owns.
bool LeavesTheFileAlone(std::int32_t number);

// The one notice of a run that left files alone: the error's own text for one
// file, else the first files, one a line, each with why.
std::string LeftAloneNotice(const std::vector<LeftAloneFile> &files);

} // namespace Sorvane

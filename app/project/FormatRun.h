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

// What a format run left as it was, for the notices at its end.
struct FormatRunResult {
    // The files whose results would have gone past the size limit.
    std::vector<std::string> TooLarge;
    // The error texts of the files the run had to leave alone.
    std::vector<std::string> LeftAlone;
};

// Reformats each of files in place, one main step of progress each. A file
// whose result would go past the size limit, or that the run must leave
// alone (LeavesTheFileAlone), keeps its bytes and the run goes on with the
// others; any other error, Cancel included, stops the progress run and comes
// back to the caller.
FormatRunResult FormatFiles(Project &project, const std::vector<std::string> &files,
                            Progress &progress);

// Tells the user of each kind of file the run left as it was, in one notice
// a kind; nothing when it left none.
void TellLeftAlone(const FormatRunResult &result);

// The one notice of a run that left files as they were because their results
// would have gone past the size limit, naming each.
std::string TooLargeNotice(const std::vector<std::string> &files);

// True for an error that leaves one file of a format run as it was and lets
// the run go on with the others: a file in use, one changed while it was
// being formatted, one another user owns.
bool LeavesTheFileAlone(std::int32_t number);

// The one notice of a run that left files alone for such errors: the error's
// own text for one file, else the texts of the first files, one a line.
std::string LeftAloneNotice(const std::vector<std::string> &messages);

} // namespace Sorvane

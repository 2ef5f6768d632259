#pragma once

#include <functional>
#include <string>

// Files and paths: names, the temporary folder, whole-file reads.
namespace Kelo {

// Files and paths. "/" and "\" separate folders (the latter for names read
// from Windows project files); ":" only as the drive colon of "C:".
bool FileExists(const std::string &path); // an ordinary file, not a folder
std::string
GetExtension(const std::string &path); // ".c" for "a.b.c"; "" without a dot in the file name
std::string GetFolder(const std::string &path);   // up to and including the last separator
std::string GetFileName(const std::string &path); // the part after GetFolder
// The TEMP folder: $TEMP, else $TMPDIR, else /tmp.
std::string GetTempFolder();
// The program's own folder ("Quorvant/Sorvane") under one of the user's base
// folders: the one the variable names (XDG_CONFIG_HOME, XDG_STATE_HOME), else
// homeFolder under $HOME (".config", ".local/state"), else under /tmp.
std::string UserProgramFolder(const char *variable, const char *homeFolder);
// The first part of the name of every temporary file and folder the program
// makes: "~svk1.tmp", "~svk2.tmp", ...
inline constexpr const char *TempFilePrefix = "~svk";
// The one way to number a temporary name: Folder/Prefix<n>Extension for the
// first n from 1 that take accepts (take may create the file, and returns
// false when the name is in use). Folder empty means the TEMP folder.
std::string FirstFreeName(const std::string &folder, const std::string &prefix,
                          const std::string &extension,
                          const std::function<bool(const std::string &)> &take);
// The first free name Folder/Prefix<n>Extension, n = 1, 2, ..., created
// exclusively so no one else can take it. Folder empty means the TEMP folder.
std::string CreateTempFile(const std::string &folder, const std::string &prefix,
                           const std::string &extension = ".tmp");
// The absolute path of the file that path names, symbolic links followed to
// the end (the last one may point at nothing yet).
std::string RealFilePath(const std::string &path);
// The resolved absolute path of an existing file (links, "." and ".."
// followed); the path itself when it cannot be resolved.
std::string CanonicalPath(const std::string &path);
// Raises the error for an ordinary file that is not at path, saying why: a
// folder, a name longer than the system allows, links in a loop, a link to
// nothing, or no file at all.
[[noreturn]] void RaiseMissingFile(const std::string &path);
// Reads a whole file as bytes; raises error 53 when it is missing.
std::string ReadFileBytes(const std::string &path);
// Reads the whole of the file open as fd from its start, in one allocation of
// its size; errors name name.
std::string ReadOpenFile(int fd, const std::string &name);
// Help files are HTML here: the help named "<folder>/X.chm" is the page
// "<folder>/help/X/index.html". HelpFileExists tells whether that page is there.
std::string HtmlHelpPage(const std::string &helpFile);
bool HelpFileExists(const std::string &helpFile);
// Joins a folder and a name with one "/".
std::string JoinPath(const std::string &folder, const std::string &name);

} // namespace Kelo

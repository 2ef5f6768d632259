#pragma once

#include <string>
#include <unordered_map>
#include <vector>

// Reading the files a project names: project groups, projects and the project
// document, most of them written on Windows.
namespace Sorvane {

// Text of bytes in the system's code page as UTF-8. Text that is valid UTF-8
// already is returned unchanged, so a name is never converted twice.
std::string AnsiToUtf8(const std::string &text);

// The entries of folders by their names in capitals, each folder listed once
// however many names are looked up in it: one reading of a project whose
// members are all spelt in another letter case lists each folder once.
class FolderNames {
public:
    // The first entry of folder, in name order, whose name differs from
    // name only in the case of its letters; empty when there is none.
    const std::string &Find(const std::string &folder, const std::string &name);

private:
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> mFolders;
};

// A member path as it is found on disk: the path itself when a file exists
// there; otherwise each part of it matched without regard to case, in the
// folders as names lists them; the path unchanged when nothing matches.
std::string MatchFileCase(const std::string &path, FolderNames &names);
// The same for a single path.
std::string MatchFileCase(const std::string &path);

// True for the bytes of a project document: text (no binary data) holding
// at least one section named in ownSections (any letter case), or an empty
// or blank text, which is an empty document. Text without sections, or whose
// sections are all another program's (a Visual Basic project, any other
// settings file), is not one.
bool IsProjectDocumentText(const std::string &text, const std::vector<std::string> &ownSections);

} // namespace Sorvane

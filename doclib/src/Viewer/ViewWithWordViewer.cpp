#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Document.h"
#include "LibraryErrors.h"
#include "Registry.h"
#include "Viewer/RunViewer.h"
#include "Viewer/Spawn.h"

namespace OutputKelo::Impl {

namespace {

std::string ReadKey(std::uint32_t root, const std::string &path, const std::string &section,
                    const std::string &value) {
    Kelo::Registry registry;
    registry.Root(root);
    registry.Path(path);
    return registry.ReadString(section, value, {});
}

std::string WithoutEvery(std::string text, const std::string &part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

// The viewer in a folder: the first ".exe" file in it, by name, with the file
// as its one argument.
std::string CommandInFolder(const std::string &folder) {
    std::vector<std::string> programs;
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0)
            programs.push_back(name);
    }
    if (programs.empty())
        return {};
    return folder + *std::min_element(programs.begin(), programs.end()) + " \"%1\"";
}

// The command line from the first of the four places that gives one.
std::string ViewerCommand() {
    std::string command =
        ReadKey(Kelo::HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\Word.Document.8\\shell\\wordview",
                "command", "");
    if (command.empty()) {
        std::string folder =
            ReadKey(Kelo::HKEY_CURRENT_USER, "Software\\Microsoft\\Word Viewer\\8.0", "Options",
                    "PROGRAMDIR");
        if (!folder.empty()) {
            if (folder.back() != '/')
                folder += '/';
            command = CommandInFolder(folder);
        }
    }
    if (command.empty()) {
        std::string uninstall = ReadKey(Kelo::HKEY_LOCAL_MACHINE,
                                        "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
                                        "Viewer97", "UninstallString");
        if (!uninstall.empty())
            command = CommandInFolder(WithoutEvery(uninstall, "setup\\setup.exe"));
    }
    if (command.empty()) {
        std::string table =
            ReadKey(Kelo::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\MS Setup (ACME)", "Table Files",
                    "Microsoft Word Viewer 97@v96.11.18.01 (1033)");
        if (!table.empty())
            command = CommandInFolder(WithoutEvery(table, "setup\\setup.stf"));
    }
    return command;
}

// The command's words: blanks separate them, double quotes group blanks into
// a word and are dropped; no shell sees the command.
std::vector<std::string> SplitCommand(const std::string &command) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : command) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

std::string ReplaceEvery(const std::string &text, const std::string &from, const std::string &to) {
    std::string result;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        result.append(text, start, at - start);
        result += to;
        start = at + from.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

} // namespace

void ViewWithWordViewer(Document &document, bool print) {
    // Printing through this viewer took keystrokes sent to its window, which
    // this system cannot send; nothing is started rather than a print
    // reported that never happened.
    if (print)
        RaiseLibraryError(okErrNoViewer);
    std::vector<std::string> words = SplitCommand(ViewerCommand());
    if (words.empty())
        RaiseLibraryError(okErrNoViewer);
    for (std::string &word : words)
        word = ReplaceEvery(word, "%1", document.ActualFileName());
    std::string program = FindProgram(words.front());
    if (program.empty())
        program = words.front();
    words.erase(words.begin());
    document.ViewerStarted({}, static_cast<std::int32_t>(StartViewer(document, program, words)));
}

} // namespace OutputKelo::Impl

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Document.h"
#include "LibraryErrors.h"
#include "Viewer/DefaultPrinter.h"
#include "Viewer/RunViewer.h"
#include "Viewer/Spawn.h"

namespace OutputKelo::Impl {

namespace {

// How many lines of the print program's error output its failure quotes.
constexpr int ErrorLinesQuoted = 5;

// The office program: the one OUTPUTKELO_SOFFICE names, else soffice from
// PATH. One that is missing or cannot run raises what starting it would.
std::string OfficeProgram() {
    std::string program;
    if (const char *named = std::getenv("OUTPUTKELO_SOFFICE"); named && *named)
        program = named;
    else
        program = FindProgram("soffice");
    if (program.empty())
        RaiseFileError(ENOENT, "soffice");
    struct stat info {};
    if (::stat(program.c_str(), &info) != 0)
        RaiseFileError(errno, program);
    if (!S_ISREG(info.st_mode) || ::access(program.c_str(), X_OK) != 0)
        RaiseFileError(EACCES, program);
    return program;
}

// The first lines of an error output that say something, each on a line of
// its own after the message; control characters shown as '?'.
std::string QuotedLines(const std::string &errors) {
    std::string quoted;
    std::stringstream lines(errors);
    int count = 0;
    for (std::string line; count < ErrorLinesQuoted && std::getline(lines, line);) {
        for (char &c : line) {
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                c = '?';
        }
        if (line.find_first_not_of(" \t?") == std::string::npos)
            continue;
        quoted += "\r\n" + line;
        ++count;
    }
    return quoted;
}

void PrintWith(Document &document, const std::string &program) {
    // Without a printer the office program prints nowhere and says nothing.
    RequirePrinter(document);
    ProgramRun run = RunAndWait(program, {"--headless", "-p", document.ActualFileName()},
                                PrintWaitRules(document));
    if (run.Stopped)
        RaiseLibraryError(okErrPrintTimedOut, {program, std::to_string(document.PrintTimeLimit())});
    if (run.Status != 0)
        RaiseLibraryError(okErrPrintFailed,
                          {program, std::to_string(run.Status), QuotedLines(run.Errors)});
}

} // namespace

void ViewWithWord2000(Document &document, bool print) {
    std::string program = OfficeProgram();
    if (print) {
        // The program is there: what goes wrong from here on is this
        // viewer's to report, not a reason to look for another.
        try {
            PrintWith(document, program);
        } catch (...) {
            throw ViewerFailed{std::current_exception()};
        }
    } else {
        StartViewer(document, program, {"--view", document.ActualFileName()});
    }
    document.ViewerStarted(program, 0);
}

} // namespace OutputKelo::Impl

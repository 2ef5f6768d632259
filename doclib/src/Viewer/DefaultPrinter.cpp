/*
 * Decides whether a print has a destination, cheapest check first: two environment variables, then
 * the output of a spawned lpstat. RequirePrinter turns a negative answer into an error, with the
 * time limit and wait hook taken from the document.
 */
#include "Viewer/DefaultPrinter.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Document.h"
#include "LibraryErrors.h"

namespace OutputKelo::Impl {

namespace {

// An empty variable counts as unset. PRINTER=lp falls through to lpstat, while LPDEST=lp is
// accepted.
bool Named(const char *variable, const char *passedOver = nullptr) {
    const char *value = std::getenv(variable);
    return value && *value && !(passedOver && std::string(value) == passedOver);
}

} // namespace

bool HasDefaultPrinter(const WaitRules &rules) {
    if (Named("LPDEST") || Named("PRINTER", "lp"))
        return true;
    std::string lpstat = FindProgram("lpstat");
    if (lpstat.empty())
        return false;
    WaitRules asking = rules;
    // The caller's limit is only ever shortened: 60 seconds become 10, 3 stay 3.
    asking.Limit = std::min(rules.Limit, std::chrono::milliseconds(10000));
    // The match below needs lpstat's untranslated wording.
    asking.Environment.push_back("LC_ALL=C");
    ProgramRun run = RunAndWait(lpstat, {"-d"}, asking);
    if (run.Stopped || run.Status != 0)
        return false;
    // "system default destination: NAME", or "no system default destination".
    const std::string lead = "system default destination: ";
    std::stringstream lines(run.Output);
    for (std::string line; std::getline(lines, line);) {
        // The lead with no name after it does not count.
        if (line.compare(0, lead.size(), lead) == 0 && line.size() > lead.size())
            return true;
    }
    return false;
}

WaitRules PrintWaitRules(const Document &document) {
    WaitRules rules;
    rules.Limit = std::chrono::seconds(document.PrintTimeLimit());
    rules.WhileWaiting = document.PrintWaitHook();
    return rules;
}

void RequirePrinter(const Document &document) {
    if (!HasDefaultPrinter(PrintWaitRules(document)))
        RaiseLibraryError(okErrNoPrinter);
}

} // namespace OutputKelo::Impl

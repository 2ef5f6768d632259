#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "project/FormatRun.h"

namespace OutputKelo {
class Document;
}

namespace Sorvane {

class DoPrint;
class PrintOptions;
class Progress;
class Project;
class RunTempFolder;

// What a print run of a whole project does, in the order Project::RunPrint
// does it: confirm the printer, choose where the listing goes, build it, hand
// it to the viewer. Decided here once, as the format run's steps are in
// FormatRun.h.

// What the run does with its listing.
enum class ListingUse {
    // Nothing: the run ends before anything is written.
    None,
    Print,
    Preview,
};

// What becomes of the listing the run is asked for (preview, or print).
// Without a printer the user is asked first whether to preview it instead:
// Yes previews, No ends the run.
ListingUse ConfirmPrinter(OutputKelo::Document &document, bool preview);

// Where a run's listing goes.
struct ListingPlace {
    std::string Output;
    // In the run's own folder in TEMP, rather than beside the project
    // document.
    bool OwnFolder = false;
    // Something that is no file (a folder, a link) stands at Output: it is
    // removed before the listing is built.
    bool ClearFirst = false;
};

// The rule about the user's file. The listing goes to besideProject, unless
// the project has no document (hasDocument false), or this user cannot write
// the project document's folder, or the viewer may still show an earlier
// preview of that name, or a file stands there that this program did not
// write and the user keeps it (the question's No, its default): then into
// ownFolder under the same file name. An earlier listing
// of this program's own there goes without a word. A file there that this
// user could not remove stops the run (errOutputLocked) before anything is
// built; one to be replaced stays until the finished listing takes its place,
// so a run that fails leaves it as it was.
ListingPlace ChooseListingPlace(const std::string &besideProject, bool hasDocument, bool preview,
                                const std::string &ownFolder);

// Names the document's file and working folder, and sets its page and styles
// from options.
void SetUpListing(OutputKelo::Document &document, const std::string &output,
                  const std::string &workFolder, PrintOptions &options);

// Lists every file into document, one main step each (two when the options
// format first: the source is never changed by printing, a reformatted copy
// in workFolder is listed under the source's name). A file that is no module
// text (LeavesTheFileOut) adds nothing and the run goes on with the others;
// those files come back, in the run's order, with why.
std::vector<LeftAloneFile> PrintFiles(Project &project, DoPrint &engine,
                                      const std::vector<std::string> &files,
                                      const std::shared_ptr<OutputKelo::Document> &document,
                                      const std::string &workFolder, Progress &progress);

// True for an error that leaves one file out of the listing and lets the run
// go on with the others: text that is no module (UTF-16, a NUL byte).
bool LeavesTheFileOut(std::int32_t number);

// The one notice of a run that left files out of its listing: the first
// files, one a line, each with why.
std::string LeftOutOfListingNotice(const std::vector<LeftAloneFile> &files);

// Hands the finished listing to the viewer: prints it, or, when asked or when
// the printer went away and the user takes the preview instead, previews it.
// A previewed listing in the run's own folder stays there for the viewer; a
// printed one goes with the folder.
void HandOverListing(OutputKelo::Document &document, const ListingPlace &place, bool preview,
                     RunTempFolder &folder);

} // namespace Sorvane

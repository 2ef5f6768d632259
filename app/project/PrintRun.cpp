#include "project/PrintRun.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "ErrorInfo.h"
#include "OutputKelo/Document.h"
#include "OutputKelo/Errors.h"
#include "Paths.h"
#include "print/CreateDocument.h"
#include "print/DoPrint.h"
#include "print/FontOptions.h"
#include "print/ListingOutput.h"
#include "print/PrintOptions.h"
#include "print/RunTempFolder.h"
#include "project/FormattedCopy.h"
#include "project/Project.h"
#include "services/Messages.h"
#include "services/Progress.h"
#include "services/mdlError.h"

// The print run: the whole project into one listing for the viewer.
namespace Sorvane {

namespace {

// Without a printer the office program would take the listing and print
// nothing: the user is told so and may see the listing instead.
bool PreviewInstead(const Kelo::ErrorInfo &noPrinter) {
    const std::string question =
        noPrinter.Description + "\r\n\r\nDo you want to see the listing in the preview instead?";
    return Ask(question, vbYesNo | vbQuestion, vbYes) == vbYes;
}

// Whether the listing may take the place of what stands at output: an
// earlier listing of this program goes without a word, anything else of the
// user's only when the user says so (No by default). A folder there is for
// the deletion to refuse.
bool MayReplace(const std::string &output) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(output, ec);
    if (!std::filesystem::exists(status) || std::filesystem::is_directory(status) ||
        (std::filesystem::is_regular_file(status) && IsOwnListing(output)))
        return true;
    const std::string question = "The file " + output + " was not written by " +
                                 ProgramErrors().ProductName +
                                 ".\r\n\r\nDo you want to replace it with the listing?";
    return Ask(question, vbYesNo | vbQuestion, vbNo) == vbYes;
}

// Whether this user may make and remove files in the folder of path.
bool FolderWritable(const std::string &path) {
    const std::string folder = Kelo::GetFolder(path).empty() ? "." : Kelo::GetFolder(path);
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Whether this user could remove the file at path (a folder that is
// writable, and not sticky against another user's file), without removing it.
bool CouldRemove(const std::string &path) {
    const std::string folder = Kelo::GetFolder(path).empty() ? "." : Kelo::GetFolder(path);
    struct stat folderStatus {};
    struct stat fileStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0 || ::lstat(path.c_str(), &fileStatus) != 0 ||
        ::access(folder.c_str(), W_OK | X_OK) != 0)
        return false;
    const uid_t user = ::geteuid();
    return (folderStatus.st_mode & S_ISVTX) == 0 || user == 0 || user == fileStatus.st_uid ||
           user == folderStatus.st_uid;
}

} // namespace

ListingUse ConfirmPrinter(OutputKelo::Document &document, bool preview) {
    if (preview)
        return ListingUse::Preview;
    try {
        document.CheckPrinter();
    } catch (const Kelo::ErrorInfo &error) {
        if (error.Number != OutputKelo::okErrNoPrinter)
            throw;
        return PreviewInstead(error) ? ListingUse::Preview : ListingUse::None;
    }
    return ListingUse::Print;
}

ListingPlace ChooseListingPlace(const std::string &besideProject, bool hasDocument, bool preview,
                                const std::string &ownFolder) {
    const ListingPlace own{Kelo::JoinPath(ownFolder, Kelo::GetFileName(besideProject)), true};
    // A project in a folder this user cannot write (a read-only share, a
    // colleague's checkout) still gets its listing, in the run's own folder.
    if (!hasDocument || !FolderWritable(besideProject) ||
        (preview && ShownInViewer(besideProject)) || !MayReplace(besideProject))
        return own;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(besideProject, ec);
    const bool file = std::filesystem::is_regular_file(status);
    if (file && !CouldRemove(besideProject))
        RaiseError(errOutputLocked, besideProject);
    return {besideProject, false, std::filesystem::exists(status) && !file};
}

void SetUpListing(OutputKelo::Document &document, const std::string &output,
                  const std::string &workFolder, PrintOptions &options) {
    document.TempPath(workFolder);
    document.Filename(output);
    document.PageHeight(options.PaperHeight());
    document.PageWidth(options.PaperWidth());
    document.MarginBottom(options.MarginBottom());
    document.MarginLeft(options.MarginLeft());
    document.MarginRight(options.MarginRight());
    document.MarginTop(options.MarginTop());
    AddListingStyleSheet(document, options);
}

std::vector<LeftAloneFile> PrintFiles(Project &project, DoPrint &engine,
                                      const std::vector<std::string> &files,
                                      const std::shared_ptr<OutputKelo::Document> &document,
                                      const std::string &workFolder, Progress &progress) {
    std::vector<LeftAloneFile> leftOut;
    for (const std::string &name : files) {
        // Read again for each file: a change during the run takes effect at
        // the next file.
        const bool formatFirst = project.PrintOptions().Format();
        const std::int32_t steps = progress.MainValue() + (formatFirst ? 2 : 1);
        try {
            std::optional<FormattedCopy> copy;
            if (formatFirst) {
                progress.Notify("", -1, Kelo::GetFileName(name), progress.MainValue() + 1);
                copy.emplace(project, name, workFolder, progress);
            }
            progress.Notify("", -1, Kelo::GetFileName(name), progress.MainValue() + 1);
            engine.Process(copy ? copy->Path() : name, name, document, project.PrintOptions(),
                           progress);
        } catch (const Kelo::ErrorInfo &error) {
            if (!LeavesTheFileOut(error.Number))
                throw;
            // Its steps are behind it all the same.
            if (progress.MainValue() < steps)
                progress.Notify("", -1, "", steps);
            // Named by the source, whichever copy was read.
            leftOut.push_back({name, error.Number, error.Description});
        }
    }
    return leftOut;
}

bool LeavesTheFileOut(std::int32_t number) {
    return number == errUtf16Source || number == errNulSource;
}

std::string LeftOutOfListingNotice(const std::vector<LeftAloneFile> &files) {
    std::vector<std::string> lines;
    for (const LeftAloneFile &file : files)
        lines.push_back(file.Path + ": " + WhyLeftAlone(file.Number));
    return NameFiles((files.size() == 1 ? std::string("This file is")
                                        : "These " + CountOfFiles(files.size()) + " are") +
                         " left out of the listing",
                     lines);
}

void HandOverListing(OutputKelo::Document &document, const ListingPlace &place, bool preview,
                     RunTempFolder &folder) {
    if (!preview) {
        try {
            document.PrintOut(OutputKelo::okViewerAuto);
        } catch (const Kelo::ErrorInfo &error) {
            // The printer went away while the listing was built.
            if (error.Number != OutputKelo::okErrNoPrinter)
                throw;
            preview = PreviewInstead(error);
            // A listing nobody asked to keep does not stay behind.
            if (!preview && !place.OwnFolder)
                std::remove(place.Output.c_str());
        }
    }
    if (!preview)
        return;
    document.Preview(OutputKelo::okViewerAuto);
    if (place.OwnFolder)
        folder.KeepOnly(place.Output);
    else
        NoteShownInViewer(place.Output);
}

std::string Project::PrintOutputPath() const {
    if (mName.empty())
        return Kelo::JoinPath(Kelo::GetTempFolder(), "New Project.rtf");
    std::string extension = Kelo::GetExtension(mName);
    std::string output = mName.substr(0, mName.size() - extension.size()) + ".rtf";
    // A project document that is itself named ".rtf" is never overwritten.
    return output == mName ? mName + ".rtf" : output;
}

void Project::RunPrint(bool preview, Progress &progress) {
    // The run holds its project, whatever the window does meanwhile.
    std::shared_ptr<Project> self = shared_from_this();
    try {
        const std::vector<std::string> names = AllFileNames();
        progress.MainTotal(
            static_cast<std::int32_t>(names.size() * (PrintOptions().Format() ? 2 : 1)));
        progress.SubTotal(0);
        progress.Start();
        const ProgressStop stop(progress);

        std::shared_ptr<OutputKelo::Document> document = CreateDocument();
        // The waits for the printing service and the print program let the
        // window's events run, and Cancel end them.
        document->OnPrintWait([&progress] { progress.Notify("", -1, "", -1); });
        // A print goes nowhere without a printer: asked before anything is
        // built, and No ends the run with nothing written.
        const ListingUse use = ConfirmPrinter(*document, preview);
        if (use == ListingUse::None)
            return;
        preview = use == ListingUse::Preview;
        RunTempFolder temp;
        const ListingPlace place =
            ChooseListingPlace(PrintOutputPath(), !mName.empty(), preview, temp.Path());
        if (place.ClearFirst)
            DeleteFile(place.Output);
        SetUpListing(*document, place.Output, temp.Path(), PrintOptions());
        PrintEngine().StartListing(preview ? "Previewing..." : "Printing...");
        const std::vector<LeftAloneFile> leftOut =
            PrintFiles(*this, PrintEngine(), names, document, temp.Path(), progress);
        HandOverListing(*document, place, preview, temp);
        document.reset();
        // Told with the listing on its way and the progress panel gone, as
        // the format run tells the files it left alone at its end.
        if (!leftOut.empty()) {
            progress.DoStop();
            Tell(LeftOutOfListingNotice(leftOut));
        }
    } catch (...) {
        // What stopped the run (the run is stopped by now) reaches the window
        // as the program's error.
        SaveErrorState();
        ReRaiseError();
    }
}

} // namespace Sorvane

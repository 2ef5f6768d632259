#include <memory>

#include "ErrorInfo.h"
#include "OutputKelo/Document.h"
#include "OutputKelo/Errors.h"
#include "Paths.h"
#include "print/CreateDocument.h"
#include "print/DoPrint.h"
#include "print/FontOptions.h"
#include "print/PrintOptions.h"
#include "print/RunTempFolder.h"
#include "project/Progress.h"
#include "project/Project.h"
#include "project/UiHooks.h"
#include "project/mdlError.h"

// The print run: the whole project into one listing for the viewer.
namespace Sorvane {

namespace {

const bool OptionsInstalled = InstallEngineOptions(
    EngineSlot::Print, [] { return std::make_unique<Sorvane::PrintOptions>(); });

// Without a printer the office program would take the listing and print
// nothing: the user is told so and may see the listing instead.
void PrintOrOfferPreview(OutputKelo::Document &document) {
    try {
        document.PrintOut(OutputKelo::okViewerAuto);
    } catch (const Kelo::ErrorInfo &error) {
        if (error.Number != OutputKelo::okErrNoPrinter)
            throw;
        const std::string question =
            error.Description + "\r\n\r\nDo you want to see the listing in the preview instead?";
        if (GetUiHooks().MessageBox(question, vbYesNo | vbQuestion, ProgramErrors().Title, "", 0) ==
            vbYes)
            document.Preview(OutputKelo::okViewerAuto);
    }
}

} // namespace

Sorvane::PrintOptions &Project::PrintOptions() {
    return static_cast<Sorvane::PrintOptions &>(Options(EngineSlot::Print));
}

Sorvane::DoPrint &Project::PrintEngine() {
    std::unique_ptr<ProjectEngine> &engine = mEngines[static_cast<std::size_t>(EngineSlot::Print)];
    if (!engine) {
        auto print = std::make_unique<Sorvane::DoPrint>();
        print->Init(shared_from_this());
        engine = std::move(print);
    }
    return static_cast<Sorvane::DoPrint &>(*engine);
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
        std::vector<std::string> names = AllFileNames();
        bool formatFirst = PrintOptions().Format();
        progress.MainTotal(static_cast<std::int32_t>(names.size() * (formatFirst ? 2 : 1)));
        progress.SubTotal(0);
        progress.Start();

        std::string output = PrintOutputPath();
        DeleteFile(output);

        RunTempFolder temp;
        std::shared_ptr<OutputKelo::Document> document = CreateDocument();
        document->TempPath(temp.Path());
        document->Filename(output);
        Sorvane::PrintOptions &options = PrintOptions();
        document->PageHeight(options.PaperHeight());
        document->PageWidth(options.PaperWidth());
        document->MarginBottom(options.MarginBottom());
        document->MarginLeft(options.MarginLeft());
        document->MarginRight(options.MarginRight());
        document->MarginTop(options.MarginTop());
        // The wait for the print program lets the window's events run, and
        // Cancel end it.
        document->OnPrintWait([&progress] { progress.Notify("", -1, "", -1); });
        AddListingStyleSheet(*document, options);

        PrintEngine().StartListing(preview ? "Previewing..." : "Printing...");
        for (const std::string &name : names) {
            std::string fileToRead = name;
            if (PrintOptions().Format()) {
                progress.Notify("", -1, Kelo::GetFileName(name), progress.MainValue() + 1);
                fileToRead = Kelo::CreateTempFile(temp.Path(), Kelo::TempFilePrefix);
                RunFormat(name, fileToRead, progress);
            }
            progress.Notify("", -1, Kelo::GetFileName(name), progress.MainValue() + 1);
            PrintEngine().Process(fileToRead, name, document, progress);
            if (fileToRead != name)
                std::remove(fileToRead.c_str());
        }
        if (preview)
            document->Preview(OutputKelo::okViewerAuto);
        else
            PrintOrOfferPreview(*document);
        document.reset();
    } catch (...) {
        // What stopped the run is kept while the run is stopped, then raised
        // again to the window.
        SaveErrorState();
        progress.DoStop();
        ReRaiseError();
    }
    progress.DoStop();
}

} // namespace Sorvane

// Named on the link line of everything that links the listing, so that this
// file, and with it the options' maker, is always linked in.
extern "C" bool SorvanePrintEngine() { return Sorvane::OptionsInstalled; }

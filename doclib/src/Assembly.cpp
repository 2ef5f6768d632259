#include "Assembly.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

#include "BodyFile.h"
#include "Document.h"
#include "FileReplacement.h"
#include "LibraryErrors.h"
#include "LibraryRoutines.h"
#include "Paths.h"
#include "content/Font.h"
#include "content/Fonts.h"
#include "writers/EmitInfo.h"
#include "writers/EmitLists.h"
#include "writers/EmitStyleSheet.h"

namespace OutputKelo::Impl {

namespace {

// Runs a step of writing the output file. The client knows the file by the
// name it asked for, not by the temporary name that stands in for it until
// it is whole, so an error of the step names that file.
template <class Step> decltype(auto) WritingOutput(const std::string &path, Step step) {
    try {
        return step();
    } catch (const Kelo::ErrorInfo &error) {
        Kelo::ErrorInfo named = error;
        named.Description = Kelo::StandardDescription(error.Number) + ": " + path;
        throw named;
    }
}

// The output file while it is written: its lines go into the durable
// replacement of the target, which takes the target's place only once it is
// whole, so a failed assembly leaves neither a broken output file nor a
// half-replaced old one, and no temporary file.
class ReplacementSink : public OutputSink {
public:
    ReplacementSink(Kelo::FileReplacement &file, const std::string &path)
        : mFile(file), mPath(path) {}
    void WriteLine(std::string_view line) override {
        WritingOutput(mPath, [&] {
            mFile.Write(line);
            mFile.Write("\r\n");
        });
    }

private:
    Kelo::FileReplacement &mFile;
    const std::string &mPath;
};

// Whether the output may take the place of what the path names now: nothing,
// or an ordinary file that is not read-only.
bool CanTakePlace(const std::string &path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return true;
    return S_ISREG(info.st_mode) && (info.st_mode & 0222) != 0;
}

} // namespace

std::string_view FontFamilyWord(okFontFamily family) {
    switch (family) {
    case okRoman:
        return "froman";
    case okSwiss:
        return "fswiss";
    case okModern:
        return "fmodern";
    case okScript:
        return "fscript";
    case okDecor:
        return "fdecor";
    case okTech:
        return "ftech";
    case okNil:
        break;
    }
    return "fnil";
}

void EmitFontTable(Document &document) {
    const auto &fonts = document.FontTable().All();
    if (fonts.empty())
        return;
    RtfWriter &w = document.Writer();
    w.OpenGroup();
    w.EmitControlWord("fonttbl");
    for (const auto &font : fonts) {
        w.OpenGroup();
        w.EmitControlWord("f", font->FontNumber());
        w.EmitControlWord(FontFamilyWord(font->Family()));
        if (!font->AltName().empty()) {
            w.OpenDestination();
            w.EmitControlWord("falt");
            w.EmitText(font->AltName());
            w.CloseGroup();
        }
        w.EmitText(font->Name());
        w.EndEntry();
        w.CloseGroup();
    }
    w.CloseGroup();
}

void EmitColorTable(Document &document) {
    const auto &colors = document.Colors().Colors();
    if (colors.empty())
        return;
    RtfWriter &w = document.Writer();
    w.OpenGroup();
    w.EmitControlWord("colortbl");
    for (OleColor color : colors) {
        w.EmitControlWord("red", color & 0xFF);
        w.EmitControlWord("green", (color >> 8) & 0xFF);
        w.EmitControlWord("blue", (color >> 16) & 0xFF);
        w.EndEntry();
    }
    w.CloseGroup();
}

std::string Document::ChooseOutputFile() const {
    std::string base =
        mFilename.empty() ? UniqueFileName(Kelo::GetTempFolder(), "OutputKelo", "rtf") : mFilename;
    // A dot fourth from the end of the file name starts a three-letter
    // extension; a shorter name has none.
    std::string name = Kelo::GetFileName(base);
    std::string stem = base;
    std::string extension;
    if (name.size() >= 4 && name[name.size() - 4] == '.') {
        stem = base.substr(0, base.size() - 4);
        extension = base.substr(base.size() - 4);
    }
    std::string candidate = stem + extension;
    for (long long k = 1; !CanTakePlace(candidate); ++k)
        candidate = stem + std::to_string(k) + extension;
    return candidate;
}

void EmitTablesAfterColors(Document &document) {
    EmitStyleSheet(document);
    EmitListTables(document);
    EmitInfo(document);
}

namespace {

// The tables after the colour table may name colours that nothing in the body
// used; they are written once into nowhere first, so that those colours have
// their entries when the colour table is written.
void RegisterLateColors(Document &document) {
    DiscardSink nowhere;
    RtfWriter dryRun(&nowhere);
    std::swap(document.Writer(), dryRun);
    try {
        EmitTablesAfterColors(document);
    } catch (...) {
        std::swap(document.Writer(), dryRun);
        throw;
    }
    std::swap(document.Writer(), dryRun);
}

} // namespace

void EmitFileHead(Document &document) {
    RtfWriter &w = document.Writer();
    w.OpenGroup();
    w.EmitControlWord("rtf1");
    // The \'hh bytes of the text are Windows-1252; a reader that is not told
    // so takes them in its own code page.
    w.EmitControlWord("ansi");
    w.EmitControlWord("ansicpg1252");
    if (!document.DefaultFontName().empty())
        w.EmitControlWord("deff",
                          document.FontTable().Find(document.DefaultFontName()).FontNumber());
    EmitFontTable(document);
    RegisterLateColors(document);
    EmitColorTable(document);
    EmitTablesAfterColors(document);
    // Names the writer. A reader that meets a file without the name takes it
    // for one of a word processor whose blank runs it widens (LibreOffice adds
    // a sixth of an em after every blank of a run in a styled font), so a
    // listing's columns would no longer line up.
    w.OpenDestination();
    w.EmitControlWord("generator");
    w.EmitText("OutputKelo");
    w.EndEntry();
    w.CloseGroup();
}

void Document::CloseBody() {
    // The closing brace goes into the body once, however often the assembly is
    // tried.
    if (!mBodyGroupClosed) {
        mWriter.CloseGroup();
        mBodyGroupClosed = true;
    }
    mWriter.FlushOutput();
    if (mBody) {
        mBody->Flush();
        mBodyComplete = true;
    }
}

void Document::AssembleOutput() {
    if (!mBody)
        RaiseLibraryRuntimeError(Kelo::errInvalidCall);
    CloseBody();
    std::string path = ChooseOutputFile();
    try {
        FromSharedRoutines([&] {
            // An output file whose writing a killed program left halfway
            // goes before this one is written.
            BodyFile::RemoveLeftFiles(Kelo::GetFolder(Kelo::RealFilePath(path)));
            Kelo::FileReplacement output =
                WritingOutput(path, [&] { return Kelo::FileReplacement(path, TempFilePrefix); });
            ReplacementSink sink(output, path);
            mWriter.Reset();
            mWriter.Sink(&sink);
            EmitFileHead(*this);
            mWriter.FlushOutput();
            mWriter.Sink(nullptr);
            // Read through the descriptor the body was written with: its
            // folder may have gone meanwhile.
            const FileSink &body = *mBody->Sink();
            WritingOutput(path,
                          [&] { output.WriteFrom(body.Descriptor(), body.Size(), body.Path()); });
            WritingOutput(path, [&] { output.Commit(); });
        });
    } catch (...) {
        mWriter.Reset();
        mWriter.Sink(nullptr);
        throw;
    }
    mBody->Remove();
    mActualFileName = path;
}

} // namespace OutputKelo::Impl

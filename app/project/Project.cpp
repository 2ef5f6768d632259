#include "project/Project.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "ErrorInfo.h"
#include "FileReplacement.h"
#include "FlagScope.h"
#include "INI.h"
#include "Paths.h"
#include "SorvaneVersion.h"
#include "Text.h"
#include "format/DoFormat.h"
#include "print/DoPrint.h"
#include "project/FileOptions.h"
#include "project/Files.h"
#include "project/LeftOut.h"
#include "project/ProjectReaders.h"
#include "services/Messages.h"
#include "services/mdlError.h"

namespace Sorvane {

namespace {

constexpr const char *MainSection = "Main";
constexpr const char *FilesSection = "Files";

// The sections Save writes (options of other kinds add their own): a file
// with sections but none of these is not a project document, whatever else
// it holds.
const std::vector<std::string> DocumentSections = {MainSection, FilesSection,
                                                   FormatOptions::Section, PrintOptions::Section};

std::string FileKey(std::int32_t index, const char *what) {
    return "File" + std::to_string(index) + " " + what;
}

// One entry of the [Files] section: its number and the value of its " Name"
// key. Its " Type" key is not read: a node takes its type from its name.
struct FileEntry {
    std::int32_t Number = 0;
    const std::string *Name = nullptr;
};

// The entries numbered from 1 to count that the [Files] section really holds,
// in rising order. A hand-edited count can be anything up to 2147483647, so
// the entries are found from the keys present rather than by counting up to
// it, and in one pass over them rather than a lookup of each key by name.
std::vector<FileEntry> FileEntries(const Kelo::INI &ini, std::int32_t count) {
    std::vector<FileEntry> entries;
    if (count < 1)
        return entries;
    for (const auto &[key, value] : ini.ReadEntries(FilesSection)) {
        if (!Kelo::StartsWith(key, "File"))
            continue;
        // "File" + number without leading zeros + " Name".
        std::size_t digits = 4;
        long long number = 0;
        while (digits < key.size() && key[digits] >= '0' && key[digits] <= '9' && digits - 4 < 10)
            number = number * 10 + (key[digits++] - '0');
        if (digits == 4 || key[4] == '0' || number > count)
            continue;
        if (Kelo::EqualsNoCase(std::string_view(key).substr(digits), " Name"))
            entries.push_back({static_cast<std::int32_t>(number), &value});
    }
    // The section holds each key once, so each number comes once. Saved
    // documents list them in order already.
    const auto byNumber = [](const FileEntry &a, const FileEntry &b) {
        return a.Number < b.Number;
    };
    if (!std::is_sorted(entries.begin(), entries.end(), byNumber))
        std::sort(entries.begin(), entries.end(), byNumber);
    return entries;
}

// A Visual Basic group, project or source is never a project document,
// whatever it holds: one that happens to hold a [Main] section is still the
// user's file, never to be read or written as ours.
bool IsDocumentFile(const std::string &path, const std::string &text) {
    return FileTypeOf(path) == ftOther && IsProjectDocumentText(text, DocumentSections);
}

} // namespace

Project::Project() : mFiles(std::make_unique<Sorvane::Files>()) {}

Project::~Project() = default;

Sorvane::Files &Project::Files() { return *mFiles; }

Sorvane::DoFormat &Project::FormatEngine() {
    if (!mFormatEngine)
        mFormatEngine = std::make_unique<Sorvane::DoFormat>();
    return *mFormatEngine;
}

Sorvane::DoPrint &Project::PrintEngine() {
    if (!mPrintEngine)
        mPrintEngine = std::make_unique<Sorvane::DoPrint>();
    return *mPrintEngine;
}

std::string Project::RunFormat(const std::string &fileName, const std::string &outName,
                               Progress &progress) {
    return FormatEngine().Process(fileName, outName, mFormatOptions, progress);
}

const Sorvane::Files &Project::Files() const { return *mFiles; }

std::function<void()> Project::ChangeListener() {
    return [project = weak_from_this()] {
        if (const std::shared_ptr<Project> owner = project.lock())
            owner->Changed();
    };
}

void Project::Init() {
    const std::shared_ptr<Project> self = shared_from_this();
    mPrintOptions.Init(ChangeListener());
    mFormatOptions.Init(ChangeListener());
    Files().Init(self, nullptr);
    mDirty = false;
}

int Project::AddOnChanged(std::function<void()> listener) {
    const int id = ++mNextListenerId;
    mChangedListeners.emplace_back(id, std::move(listener));
    return id;
}

void Project::RemoveOnChanged(int id) {
    std::erase_if(mChangedListeners, [id](const auto &entry) { return entry.first == id; });
}

void Project::RaiseOnChanged() {
    // A listener may add or remove listeners while it runs.
    const auto listeners = mChangedListeners;
    for (const auto &[id, listener] : listeners)
        if (listener)
            listener();
}

void Project::Changed() {
    mDirty = true;
    RaiseOnChanged();
}

std::string Project::GetFileKey() {
    if (mFileKey == INT32_MAX)
        Kelo::RaiseRuntimeError(Kelo::errOverflow);
    return "F" + std::to_string(++mFileKey);
}

std::string Project::GetProcedureKey() {
    if (mProcedureKey == INT32_MAX)
        Kelo::RaiseRuntimeError(Kelo::errOverflow);
    return "P" + std::to_string(++mProcedureKey);
}

void Project::Reset() {
    mName.clear();
    mStamp = {};
    mState = psClosed;
    mPrintOptions.Reset();
    mFormatOptions.Reset();
    Files().Clear();
    mDirty = false;
}

void Project::NewFile() {
    Reset();
    mState = psNew;
    RaiseOnChanged();
}

void Project::CloseFile() {
    Reset();
    mState = psClosed;
    RaiseOnChanged();
}

void Project::OpenFile(const std::string &path) {
    if (path == mName)
        return;
    if (!Kelo::FileExists(path))
        RaiseError(Kelo::errFileNotFound);
    Reset();
    mName = path;
    try {
        Load();
    } catch (...) {
        // Whatever stopped the reading is kept while nothing of the document
        // stays open, then raised again.
        SaveErrorState();
        Files().Clear();
        mDirty = false;
        ReRaiseError();
    }
    mDirty = false;
    mState = psOpened;
    RaiseOnChanged();
}

void Project::AddFile(std::int32_t fileType, const std::string &path) {
    // Every node takes its type from its extension.
    (void)fileType;
    Files().Add(path);
}

Project::TreeReading::TreeReading(Project &project) : mProject(project) {
    if (mProject.mReadingDepth++ > 0)
        return;
    mProject.mReadMembers.clear();
    mProject.mTreeNodes = 0;
    mProject.mTreeFull = false;
    mProject.mLeftOut.clear();
    std::function<void(const Sorvane::Files &)> count = [&](const Sorvane::Files &files) {
        for (const auto &node : files) {
            ++mProject.mTreeNodes;
            count(node->Files());
        }
    };
    count(*mProject.mFiles);
}

Project::TreeReading::~TreeReading() {
    if (--mProject.mReadingDepth == 0) {
        mProject.mReadMembers.clear();
        mProject.mLeftOut.clear();
    }
}

void Project::TreeReading::Finish() {
    if (mProject.mReadingDepth != 1 || mProject.mLeftOut.empty())
        return;
    const std::vector<LeftOutFile> leftOut = std::move(mProject.mLeftOut);
    mProject.mLeftOut.clear();
    Tell(LeftOutNotice(leftOut));
}

bool Project::LeaveOut(LeftOutFile file, bool topLevel) {
    if (mReadingDepth == 0)
        return false;
    file.Dropped = topLevel && mLoadingDocument;
    mLeftOut.push_back(std::move(file));
    return true;
}

bool Project::LeaveOutFailedMember(const std::string &path, const Kelo::ErrorInfo &error,
                                   bool topLevel) {
    LeftOutFile file{path, LeftOutMissing, {}};
    if (error.Number == errNotModule)
        file.Reason = LeftOutTooLarge;
    else if (error.Number == errOpenFailed && !mTreeFull)
        file = {path, LeftOutUnreadable, error.Description};
    else if (error.Number != errFileMissing)
        return false;
    if (!LeaveOut(file, topLevel))
        return false;
    // The notice tells the user; the cause the reader kept is dealt with.
    if (error.Number == errOpenFailed)
        ClearErrorState();
    return true;
}

bool Project::TreeNodeAdded(const std::string &path, std::int32_t fileType, bool topLevel) {
    if (mTreeNodes >= MaxTreeNodes) {
        mTreeFull = true;
        RaiseError(errOpenFailed, path,
                   "The project would hold more than " + std::to_string(MaxTreeNodes) + " files.");
    }
    ++mTreeNodes;
    // A top-level node shows all it names, whatever other top-level nodes
    // show.
    if (topLevel)
        mReadMembers.clear();
    if (fileType != ftProjectGroup && fileType != ftProject)
        return false;
    return mReadMembers.insert(Kelo::CanonicalPath(path)).second;
}

void Project::Load() {
    TreeReading reading(*this);
    // Taken before the reading: a change that lands during it makes the
    // next save ask.
    DocumentStamp stamp = DocumentStamp::Of(mName);
    const std::string text = Kelo::ReadFileBytes(mName);
    stamp.Print.Add(text);
    if (!IsDocumentFile(mName, text))
        RaiseError(errNotProject, mName, std::string("a ") + Version::ProductName);
    Kelo::INI ini;
    ini.OpenText(text);

    const std::int32_t count = ini.ReadLong(FilesSection, "Count", 0);
    const Kelo::FlagScope loading(mLoadingDocument);
    for (const FileEntry &entry : FileEntries(ini, count)) {
        // Every node takes its type from its extension, so an entry whose
        // type is empty, misspelt or another program's is still the user's
        // file: it is kept, and the next save writes its type right.
        const std::string &path = *entry.Name;
        if (path.empty())
            continue;
        // A name written by hand without a folder belongs beside the document;
        // a Windows name with a drive or a server stays as written.
        const bool absolute = path.front() == '/' || (path.size() >= 2 && path[1] == ':') ||
                              path.rfind("\\\\", 0) == 0;
        const std::string full = absolute ? path
                                          : std::filesystem::absolute(Kelo::GetFolder(mName) + path)
                                                .lexically_normal()
                                                .string();
        AddFile(FileTypeOf(full), full);
    }
    mPrintOptions.Load(ini);
    mFormatOptions.Load(ini);
    mStamp = stamp;
    reading.Finish();
}

bool Project::IsProjectDocument(const std::string &path) {
    try {
        return IsDocumentFile(path, Kelo::ReadFileBytes(path));
    } catch (...) {
        // Unreadable: nothing there to keep from being written over.
        return false;
    }
}

void Project::Save() {
    // Only a project document is ever replaced: any other file at the name
    // (a Visual Basic project, a note) is the user's, and so is every name a
    // Visual Basic file has.
    if (FileTypeOf(mName) != ftOther || (Kelo::FileExists(mName) && !IsProjectDocument(mName)))
        RaiseError(errNotProject, mName, std::string("a ") + Version::ProductName);
    // Held, and locked as a format run locks its source, from the check to
    // the replacement: a second window saving the same document at the same
    // moment finds it locked and asks, rather than both writing unasked.
    std::optional<Kelo::HeldFile> held;
    if (Kelo::FileExists(mName))
        held.emplace(mName);
    AskBeforeWritingOver(held ? &*held : nullptr);
    Kelo::INI ini;
    ini.CreateNew();
    ini.WriteString(MainSection, "Name", Version::ProductName);
    ini.WriteString(MainSection, "Version", GetVersionText());
    ini.WriteLong(FilesSection, "Count", Files().Count());
    std::int32_t index = 0;
    for (const auto &node : Files()) {
        ++index;
        ini.WriteString(FilesSection, FileKey(index, "Type"), node->FileTypeName());
        ini.WriteString(FilesSection, FileKey(index, "Name"), node->Name());
    }
    mPrintOptions.Save(ini);
    mFormatOptions.Save(ini);
    // Written to a temporary file and renamed over the old one, so a failed
    // save leaves the old document whole.
    ini.Save(mName);
    mStamp = DocumentStamp::Of(mName);
    mStamp.Print.Add(ini.SaveText());
    mState = psOpened;
    mDirty = false;
    RaiseOnChanged();
}

void Project::AskBeforeWritingOver(const Kelo::HeldFile *held) const {
    // Under another name (Save As) the window has asked already.
    if (mStamp.Path != mName || !held)
        return;
    // Locked: another window is saving it at this moment.
    if (held->Locked() && DocumentStamp::Of(mName, *held) == mStamp)
        return;
    if (Ask(Kelo::GetFileName(mName) +
                " has been changed by another program since this project was opened or last "
                "saved.\n\nDo you want to replace it with this project? No keeps that file as "
                "it is.",
            vbYesNo | vbQuestion, vbNo) != vbYes)
        RaiseAborted();
}

void Project::CollectFileNames(std::vector<std::string> &names, const FileOptions &node) const {
    if (node.FileType() != ftProjectGroup && node.FileType() != ftProject)
        names.push_back(node.Name());
    for (const auto &child : node.Files())
        CollectFileNames(names, *child);
}

std::vector<std::string> Project::AllFileNames() const {
    std::vector<std::string> names;
    for (const auto &node : *mFiles)
        CollectFileNames(names, *node);
    return names;
}

void Project::CollectFiles(const FileOptions &node, std::vector<std::string> &files,
                           std::unordered_set<std::string> &seen) const {
    // One file reached by two spellings is still one file: formatting it
    // twice would back up the already formatted text over the original.
    if (node.FileType() != ftProjectGroup && node.FileType() != ftProject &&
        seen.insert(Kelo::CanonicalPath(node.Name())).second)
        files.push_back(node.Name());
    for (const auto &child : node.Files())
        CollectFiles(*child, files, seen);
}

std::vector<std::string> Project::AllFiles() const {
    std::vector<std::string> files;
    std::unordered_set<std::string> seen;
    // The open project document is never a source to reformat, even where
    // it lists itself.
    if (!mName.empty())
        seen.insert(Kelo::CanonicalPath(mName));
    for (const auto &node : *mFiles)
        CollectFiles(*node, files, seen);
    return files;
}

void Project::DeleteFile(const std::string &path) {
    try {
        // Anything standing at the path counts: a folder there cannot be
        // replaced by the listing either.
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)) &&
            std::remove(path.c_str()) != 0)
            Kelo::RaiseRuntimeError(errno == EACCES ? Kelo::errPermissionDenied
                                                    : Kelo::errPathAccess);
    } catch (const Kelo::ErrorInfo &) {
        // Whatever keeps the old listing in place, the user is told it is locked.
        RaiseError(errOutputLocked, path);
    }
}

} // namespace Sorvane

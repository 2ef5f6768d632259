#include "project/FileOptions.h"

#include <sys/stat.h>

#include "ErrorInfo.h"
#include "Paths.h"
#include "Text.h"
#include "project/Files.h"
#include "project/Project.h"
#include "project/ProjectReaders.h"
#include "services/SizeLimit.h"
#include "services/mdlError.h"

namespace Sorvane {

namespace {

struct TypeEntry {
    const char *Extension;
    const char *Name;
};

// Indexed by the type code.
constexpr TypeEntry FileTypes[] = {
    {".vbg", "Project Group"}, {".vbp", "Project"}, {".frm", "Form"},     {".bas", "Code"},
    {".cls", "Class"},         {".ctl", "Control"}, {".dob", "Document"}, {".pag", "Property Page"},
    {".dsr", "Designer"},      {nullptr, "Other"},
};

constexpr const char *ProjectPrefixes[] = {
    "Form=",         "Module=",   "Class=",        "UserControl=",
    "PropertyPage=", "Designer=", "UserDocument=", nullptr};
constexpr const char *GroupPrefixes[] = {"Project=", "StartupProject=", nullptr};

} // namespace

std::int32_t FileTypeOf(const std::string &path) {
    if (path.size() >= 4) {
        const std::string ending = path.substr(path.size() - 4);
        for (std::int32_t code = ftProjectGroup; code < ftOther; ++code)
            if (Kelo::EqualsNoCase(ending, FileTypes[code].Extension))
                return code;
    }
    return ftOther;
}

std::string FileTypeNameOf(std::int32_t fileType) {
    if (fileType < ftProjectGroup || fileType > ftOther)
        return {};
    return FileTypes[fileType].Name;
}

FileOptions::FileOptions() : mFiles(std::make_unique<Sorvane::Files>()) {}

FileOptions::~FileOptions() = default;

Sorvane::Files &FileOptions::Files() { return *mFiles; }

const Sorvane::Files &FileOptions::Files() const { return *mFiles; }

void FileOptions::Init(const std::shared_ptr<Sorvane::Project> &project,
                       const std::shared_ptr<FileOptions> &parent, const std::string &path,
                       const struct stat &found) {
    mProject.Object(project);
    mParent.Object(parent);
    mFiles->Init(project, shared_from_this());
    mName = path;
    // The key is used up even when the file turns out to be unusable.
    mKey = mProject.Required()->GetFileKey();

    if (static_cast<std::uintmax_t>(found.st_size) > MaxFileSize)
        RaiseTooLarge(path, "it is not added to the project");
    mDevice = found.st_dev;
    mInode = found.st_ino;
    mFileType = FileTypeOf(path);
    // A group or project that another parent lists as well is read there
    // only; here it stands without its members.
    if (!mProject.Required()->TreeNodeAdded(path, mFileType, !parent))
        return;
    if (mFileType == ftProjectGroup)
        ParseGroup();
    else if (mFileType == ftProject)
        ParseProject();
}

void FileOptions::PrintCodeOnly(bool value) {
    if (mPrintCodeOnly == value)
        return;
    mPrintCodeOnly = value;
    mProject.Required()->Changed();
}

std::string FileOptions::ResolvePath(const std::string &path, FolderNames &names) const {
    // A drive letter or a network name keeps its Windows form: no such file
    // exists here, so the member is skipped.
    if ((path.size() >= 2 && path[1] == ':') || path.rfind("\\\\", 0) == 0)
        return path;
    const std::string folder =
        (!path.empty() && path.front() == '/') ? std::string() : Kelo::GetFolder(mName);
    const auto join = [&folder](const std::string &value) {
        std::string joined = folder + value;
        for (char &c : joined)
            if (c == '\\')
                c = '/';
        return joined;
    };
    const std::string joined = join(path);
    if (Kelo::FileExists(joined))
        return joined;
    // Windows wrote the name in its own code page and in whatever letter
    // case the user typed it. Only the name read from the file is converted:
    // the folder is this machine's own and already in its encoding.
    return MatchFileCase(join(AnsiToUtf8(path)), names);
}

bool FileOptions::IsOnChain(const struct stat &found) const {
    auto same = [&found](const FileOptions &node) {
        return node.mDevice == found.st_dev && node.mInode == found.st_ino;
    };
    if (same(*this))
        return true;
    for (auto node = Parent(); node; node = node->Parent())
        if (same(*node))
            return true;
    return false;
}

void FileOptions::AddMember(const std::string &value, FolderNames &names) {
    const std::string path = ResolvePath(value, names);
    // Missing members, and members that would lead back to this file, are
    // left out without a word. One look at the file serves every question.
    struct stat found {};
    if (::stat(path.c_str(), &found) != 0 || !S_ISREG(found.st_mode) || IsOnChain(found))
        return;
    mFiles->Add(path, found);
}

void FileOptions::ReadMembers(const char *const *prefixes, bool projectFile) {
    try {
        FolderNames names;
        for (const std::string &raw : Kelo::SplitLines(Kelo::ReadFileBytes(mName))) {
            const std::string line = Kelo::Trim(raw);
            for (const char *const *prefix = prefixes; *prefix; ++prefix) {
                if (!Kelo::StartsWith(line, *prefix))
                    continue;
                std::string value = Kelo::TextAfter(line, "=");
                if (projectFile) {
                    // A module or class line carries its name before the ";"
                    // and its file after it.
                    value = Kelo::Trim(value);
                    if (value.find(';') != std::string::npos)
                        value = Kelo::Trim(Kelo::TextAfter(line, ";"));
                }
                AddMember(value, names);
                break;
            }
        }
    } catch (...) {
        // Whatever stops the reading, this file could not be opened. The cause
        // is kept, so the error display logs it before this error.
        SaveErrorState();
        const Kelo::ErrorInfo cause = Kelo::CurrentError();
        RaiseError(errOpenFailed, mName, cause.Description);
    }
}

void FileOptions::ParseProject() { ReadMembers(ProjectPrefixes, true); }

void FileOptions::ParseGroup() { ReadMembers(GroupPrefixes, false); }

} // namespace Sorvane

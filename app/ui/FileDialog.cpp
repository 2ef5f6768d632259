/*
 * Gathers the options set on a FileDialog into one request, has the installed prompts show it, and
 * splits the accepted paths back into folder, names and filter index. Both ShowOpen and ShowSave
 * go through Show, which hands over to ParseMultiSelect when an open dialog returns more than one
 * path. The same members carry the input and the result, so what the caller set is overwritten by
 * a choice.
 */
#include "FileDialog.h"

#include <QStringList>

#include "Paths.h"
#include "UiPrompts.h"

namespace Sorvane {

namespace {

// The bits of the dialog's flags word.
constexpr std::int32_t ofnReadOnly = 0x1;
constexpr std::int32_t ofnOverwritePrompt = 0x2;
constexpr std::int32_t ofnHideReadOnly = 0x4;
constexpr std::int32_t ofnNoChangeDir = 0x8;
constexpr std::int32_t ofnNoValidate = 0x100;
constexpr std::int32_t ofnAllowMultiSelect = 0x200;
constexpr std::int32_t ofnPathMustExist = 0x800;
constexpr std::int32_t ofnFileMustExist = 0x1000;
constexpr std::int32_t ofnCreatePrompt = 0x2000;
constexpr std::int32_t ofnShareAware = 0x4000;
constexpr std::int32_t ofnNoReadOnlyReturn = 0x8000;
constexpr std::int32_t ofnNoLongNames = 0x40000;
constexpr std::int32_t ofnExplorer = 0x80000;
constexpr std::int32_t ofnNoDereferenceLinks = 0x100000;
constexpr std::int32_t ofnLongNames = 0x200000;

QString AllFiles(QString text) { return text.replace(QLatin1String("*.*"), QLatin1String("*")); }

// Adds the slash only where it is missing, so the root stays "/" and a folder joined to a name
// always makes a path. An empty folder becomes "/".
std::string WithSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

// "Text|*.txt;*.log" becomes "Text (*.txt *.log)". A description that already has a bracket is
// used alone and the part after the bar is dropped: "All (*.*)|*.*" becomes "All (*)".
QString ToQtFilter(const std::string &row) {
    const QString text = QString::fromUtf8(row);
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    const QString description = AllFiles(bar < 0 ? text : text.left(bar));
    const QString patterns = AllFiles(bar < 0 ? QString() : text.mid(bar + 1));
    if (description.contains(QLatin1Char('(')))
        return description;
    return description + QStringLiteral(" (") +
           QString(patterns).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
}

void FileDialog::Init() {
    mExplorer = true;
    mHideReadOnly = true;
    mLongNames = true;
    mPathMustExist = true;
    mShareAware = true;
}

// Long names give one of two bits, never neither: after Init alone the word is 0x284804, while an
// object without Init gives 0x40000.
std::int32_t FileDialog::Flags() const {
    const std::pair<bool, std::int32_t> bits[] = {
        {mMultiSelect, ofnAllowMultiSelect},
        {mCreatePrompt, ofnCreatePrompt},
        {mExplorer, ofnExplorer},
        {mFileMustExist, ofnFileMustExist},
        {mHideReadOnly, ofnHideReadOnly},
        {mLongNames, ofnLongNames},
        {!mLongNames, ofnNoLongNames},
        {mNoChangeDir, ofnNoChangeDir},
        {mNoDereferenceLinks, ofnNoDereferenceLinks},
        {mNoReadOnlyReturn, ofnNoReadOnlyReturn},
        {mNoValidate, ofnNoValidate},
        {mOverwritePrompt, ofnOverwritePrompt},
        {mPathMustExist, ofnPathMustExist},
        {mReadOnly, ofnReadOnly},
        {mShareAware, ofnShareAware},
    };
    std::int32_t flags = 0;
    for (const auto &[on, bit] : bits)
        if (on)
            flags |= bit;
    return flags;
}

bool FileDialog::ShowOpen() { return Show(false); }

bool FileDialog::ShowSave() { return Show(true); }

bool FileDialog::Show(bool save) {
    FileDialogRequest request;
    request.Save = save;
    request.Title = QString::fromUtf8(mTitle);
    for (const std::string &row : mFilters)
        request.Filters << ToQtFilter(row);
    request.FilterIndex = mFilterIndex;
    request.Directory = QString::fromUtf8(mDirectory);
    request.FileName = QString::fromUtf8(mFileName);
    request.DefaultSuffix = QString::fromUtf8(mDefaultExt);
    // Saving has one target, so the option counts for opening only.
    request.MultiSelect = !save && mMultiSelect;
    request.FileMustExist = mFileMustExist;
    request.ConfirmOverwrite = mOverwritePrompt;

    // Cleared after the request has taken its copy: a cancelled dialog leaves an empty name, while
    // folder and filter index keep what the caller set.
    mFileName.clear();
    const FileDialogAnswer answer = GetUiPrompts().ShowFileDialog(request);
    if (!answer.Accepted || answer.Paths.isEmpty())
        return false;
    mFilterIndex = answer.FilterIndex;

    std::vector<std::string> paths;
    for (const QString &path : answer.Paths)
        paths.push_back(path.toStdString());
    // A single path takes the plain route below even when several were allowed, so the file name
    // then holds just a name and not the joined list.
    if (!save && paths.size() > 1) {
        ParseMultiSelect(paths);
        return true;
    }
    mDirectory = WithSeparator(Kelo::GetFolder(paths.front()));
    mFileName = Kelo::GetFileName(paths.front());
    mFileNames = {mFileName};
    return true;
}

// Several files: the folder once and the names after it. Files from several
// folders keep their full paths under an empty folder, so folder and name
// still make each path.
void FileDialog::ParseMultiSelect(const std::vector<std::string> &paths) {
    // The first path's folder is the measure for the others; both sides get their slash the same
    // way, so the comparison does not depend on how GetFolder ends its result.
    const std::string folder = WithSeparator(Kelo::GetFolder(paths.front()));
    bool oneFolder = true;
    for (const std::string &path : paths)
        oneFolder = oneFolder && WithSeparator(Kelo::GetFolder(path)) == folder;

    mDirectory = oneFolder ? folder : std::string();
    mFileNames.clear();
    for (const std::string &path : paths)
        mFileNames.push_back(oneFolder ? Kelo::GetFileName(path) : path);

    // The unsplit answer: the folder, then each name, NUL between them.
    mFileName = folder.size() > 1 && oneFolder ? folder.substr(0, folder.size() - 1) : mDirectory;
    // For /a/x and /a/y the result is "/a", NUL, "x", NUL, "y". The NULs are part of the string,
    // so its length must be used and not a C string's end. With several folders it starts with a
    // NUL, as the folder is empty.
    for (const std::string &name : mFileNames)
        mFileName += std::string(1, '\0') + name;
}

} // namespace Sorvane

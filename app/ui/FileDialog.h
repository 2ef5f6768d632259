#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QString>

namespace Sorvane {

// A "description|pattern" filter row in Qt's form: a description without "("
// gets its patterns in brackets, blank-separated, and "*.*" becomes "*", which
// on Linux matches names without a dot as well.
QString ToQtFilter(const std::string &row);

// One showing of the file dialog for opening or saving: the caller sets the
// options, filter rows, title, name, folder and filter index, shows it, then
// reads the chosen folder, names and filter index back. A cancelled dialog is
// a plain false. Each use makes a new object.
class FileDialog {
public:
    // Sets the five options every dialog starts with.
    void Init();

    bool MultiSelect() const { return mMultiSelect; }
    void MultiSelect(bool value) { mMultiSelect = value; }
    bool CreatePrompt() const { return mCreatePrompt; }
    void CreatePrompt(bool value) { mCreatePrompt = value; }
    bool Explorer() const { return mExplorer; }
    void Explorer(bool value) { mExplorer = value; }
    bool ExtensionDifferent() const { return false; }
    bool FileMustExist() const { return mFileMustExist; }
    void FileMustExist(bool value) { mFileMustExist = value; }
    bool HideReadOnly() const { return mHideReadOnly; }
    void HideReadOnly(bool value) { mHideReadOnly = value; }
    bool LongNames() const { return mLongNames; }
    void LongNames(bool value) { mLongNames = value; }
    bool NoChangeDir() const { return mNoChangeDir; }
    void NoChangeDir(bool value) { mNoChangeDir = value; }
    bool NoDereferenceLinks() const { return mNoDereferenceLinks; }
    void NoDereferenceLinks(bool value) { mNoDereferenceLinks = value; }
    bool NoReadOnlyReturn() const { return mNoReadOnlyReturn; }
    void NoReadOnlyReturn(bool value) { mNoReadOnlyReturn = value; }
    bool NoValidate() const { return mNoValidate; }
    void NoValidate(bool value) { mNoValidate = value; }
    bool OverwritePrompt() const { return mOverwritePrompt; }
    void OverwritePrompt(bool value) { mOverwritePrompt = value; }
    bool PathMustExist() const { return mPathMustExist; }
    void PathMustExist(bool value) { mPathMustExist = value; }
    bool ReadOnly() const { return mReadOnly; }
    void ReadOnly(bool value) { mReadOnly = value; }
    bool ShareAware() const { return mShareAware; }
    void ShareAware(bool value) { mShareAware = value; }
    // The options as the dialog's flags word.
    std::int32_t Flags() const;

    // "description|pattern" rows; the caller adds to them.
    std::vector<std::string> &Filters() { return mFilters; }
    // The extension (without its dot) the dialog itself gives a name typed
    // without one.
    const std::string &DefaultExt() const { return mDefaultExt; }
    void DefaultExt(const std::string &value) { mDefaultExt = value; }
    const std::string &Title() const { return mTitle; }
    void Title(const std::string &value) { mTitle = value; }
    const std::string &FileName() const { return mFileName; }
    void FileName(const std::string &value) { mFileName = value; }
    std::int32_t FilterIndex() const { return mFilterIndex; }
    void FilterIndex(std::int32_t value) { mFilterIndex = value; }
    // After a choice, the chosen folder ending in "/".
    const std::string &Directory() const { return mDirectory; }
    void Directory(const std::string &value) { mDirectory = value; }
    // The chosen names without their folder, in the dialog's order.
    const std::vector<std::string> &FileNames() const { return mFileNames; }
    std::string FullPath() const { return mDirectory + mFileName; }

    // True when the user chose; false when the dialog was cancelled.
    bool ShowOpen();
    bool ShowSave();

private:
    bool Show(bool save);
    void ParseMultiSelect(const std::vector<std::string> &paths);

    std::vector<std::string> mFilters;
    bool mMultiSelect = false;
    bool mCreatePrompt = false;
    bool mExplorer = false;
    bool mFileMustExist = false;
    bool mHideReadOnly = false;
    bool mLongNames = false;
    bool mNoChangeDir = false;
    bool mNoDereferenceLinks = false;
    bool mNoReadOnlyReturn = false;
    bool mNoValidate = false;
    bool mOverwritePrompt = false;
    bool mPathMustExist = false;
    bool mReadOnly = false;
    bool mShareAware = false;
    std::string mDefaultExt;
    std::string mTitle;
    std::string mFileName;
    std::int32_t mFilterIndex = 0;
    std::string mDirectory;
    std::vector<std::string> mFileNames;
};

} // namespace Sorvane

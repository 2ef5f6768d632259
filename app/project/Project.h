#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ErrorInfo.h"
#include "format/FormatOptions.h"
#include "print/PrintOptions.h"
#include "project/DocumentStamp.h"
#include "project/LeftOut.h"

namespace Sorvane {

struct BackupToReplace;
class Files;
class FileOptions;
class DoFormat;
class DoPrint;
class Progress;

// The states of a project.
enum ProjectState : std::int32_t {
    psClosed = 0, // no project
    psNew = 1,    // a new project without a file
    psOpened = 2, // a project with a file (opened or saved)
};

// The open project: the path of its project document, its state and
// unsaved-changes flag, its tree of files, its formatting and printing options
// and the engines that reformat and print its files, made when first used.
//
// Held by std::shared_ptr (Init hands the children a weak link to it). Every
// change anywhere in the project ends in Changed, which raises OnChanged.
class Project : public std::enable_shared_from_this<Project> {
public:
    Project();
    ~Project();
    Project(const Project &) = delete;
    Project &operator=(const Project &) = delete;

    // The paths of every source file of the tree, depth first, parent before
    // children; a file that two projects share is listed once per project.
    std::vector<std::string> AllFileNames() const;
    // Every source file once, in the order of its first occurrence. Two
    // spellings of one file (another letter case, "..", a link) count as one.
    std::vector<std::string> AllFiles() const;

    // Marks the project dirty and raises OnChanged.
    void Changed();
    // A listener that calls Changed while the project lives: what its
    // options report their changes to.
    std::function<void()> ChangeListener();
    void CloseFile();
    bool Dirty() const { return mDirty; }
    // The top-level file nodes.
    Sorvane::Files &Files();
    const Sorvane::Files &Files() const;
    Sorvane::FormatOptions &FormatOptions() { return mFormatOptions; }
    // "F1", "F2", ... for the life of this object.
    std::string GetFileKey();
    std::string GetProcedureKey();
    // Creates and wires the children; called once, before anything else.
    void Init();
    const std::string &Name() const { return mName; }
    void Name(const std::string &value) { mName = value; }
    void NewFile();
    // True when the file at path can be read and is a project document (an
    // empty file is an empty one); OpenFile refuses anything else, and Save
    // writes over nothing else. A file named as a Visual Basic group, project
    // or source is never one.
    static bool IsProjectDocument(const std::string &path);
    // Opens a project document; error 53 when there is no file at path.
    void OpenFile(const std::string &path);
    Sorvane::PrintOptions &PrintOptions() { return mPrintOptions; }
    // The file the listing is written to: the project document's path with
    // ".rtf" for its extension. A project without a document gives "New
    // Project.rtf" in the TEMP folder, whose name the run gives its listing
    // in a folder of its own there.
    std::string PrintOutputPath() const;
    // Reformats fileName into outName, or in place when outName is empty;
    // returns the name of the file written.
    std::string RunFormat(const std::string &fileName, const std::string &outName,
                          Progress &progress);
    // Reformats every source file in place, each step answering once: which
    // files (a question names those outside the project's folders), whether
    // the backups that exist may be replaced (confirmBackups, asked only of
    // backups that are no source; false ends the run with nothing written),
    // the run, and its one notice of the files left alone. A run that stops
    // says in its error what it did; a cancelled one tells it and ends.
    void
    RunFormatAll(Progress &progress,
                 const std::function<bool(const std::vector<BackupToReplace> &)> &confirmBackups);
    // Prints every source file into one listing and hands it to the viewer,
    // to preview or to print. Asks first when there is no printer, and
    // before it replaces a file it did not write.
    void RunPrint(bool preview, Progress &progress);
    // Writes the project document to Name. Refuses (errNotProject) a name
    // where another kind of file stands, or that names a Visual Basic file.
    // When the document under Name is no longer the one this program read or
    // last wrote there (another program or window changed or replaced it),
    // asks first; No, the default, keeps that file, writes nothing and raises
    // the abort error.
    void Save();
    std::int32_t State() const { return mState; }

    // The change event: listeners run synchronously inside the changing call,
    // in the order they were added.
    int AddOnChanged(std::function<void()> listener);
    void RemoveOnChanged(int id);

    // One reading of the tree (opening the document, or adding one file with
    // all it names), for as long as the outermost object lives: the tree
    // keeps within MaxTreeNodes, and below each top-level node every group or
    // project is read once.
    class TreeReading {
    public:
        explicit TreeReading(Project &project);
        ~TreeReading();
        TreeReading(const TreeReading &) = delete;
        TreeReading &operator=(const TreeReading &) = delete;
        // Called once the reading has gone well: the outermost reading shows
        // the one notice naming every file it left out.
        void Finish();

    private:
        Project &mProject;
    };
    // Counts a node for path in the reading under way; raises errOpenFailed
    // naming path when the tree would grow past MaxTreeNodes. True when path
    // is a group or project whose members have not been read yet below the
    // same top-level node.
    bool TreeNodeAdded(const std::string &path, std::int32_t fileType, bool topLevel);
    // Keeps file for the notice of the reading under way; false when no
    // reading is under way (the caller then tells the user itself).
    // A top-level file left out while the document is read is one of its
    // entries, which the next save drops.
    bool LeaveOut(LeftOutFile file, bool topLevel = false);
    // The error that stopped adding the member at path: a member too large or
    // unreadable is left out of the reading under way (true); any other error,
    // or one outside a reading, is the caller's to raise again (false).
    bool LeaveOutFailedMember(const std::string &path, const Kelo::ErrorInfo &error,
                              bool topLevel = false);

private:
    // Asks before Save writes over a document another program changed, or
    // one another window holds (held is the document, open; none when there
    // is no file under the name).
    void AskBeforeWritingOver(const Kelo::HeldFile *held) const;
    void AddFile(std::int32_t fileType, const std::string &path);
    void CollectFileNames(std::vector<std::string> &names, const FileOptions &node) const;
    void CollectFiles(const FileOptions &node, std::vector<std::string> &files,
                      std::unordered_set<std::string> &seen) const;
    // Removes an old output file before a print run writes its new one.
    void DeleteFile(const std::string &path);
    void Load();
    void Reset();
    void RaiseOnChanged();
    Sorvane::DoFormat &FormatEngine();
    Sorvane::DoPrint &PrintEngine();

    std::string mName;
    // The document as it was last read or written.
    DocumentStamp mStamp;
    std::int32_t mState = psClosed;
    bool mDirty = false;
    Sorvane::PrintOptions mPrintOptions;
    Sorvane::FormatOptions mFormatOptions;
    std::unique_ptr<Sorvane::Files> mFiles;
    std::unique_ptr<Sorvane::DoFormat> mFormatEngine;
    std::unique_ptr<Sorvane::DoPrint> mPrintEngine;
    std::int32_t mFileKey = 0;
    std::int32_t mProcedureKey = 0;
    std::vector<std::pair<int, std::function<void()>>> mChangedListeners;
    int mNextListenerId = 0;
    // The reading of the tree under way: how deep its scopes are, the groups
    // and projects read (resolved paths) and the nodes of the tree.
    int mReadingDepth = 0;
    std::unordered_set<std::string> mReadMembers;
    std::size_t mTreeNodes = 0;
    // The tree reached MaxTreeNodes: the reading ends, it leaves nothing out.
    bool mTreeFull = false;
    std::vector<LeftOutFile> mLeftOut;
    // True while Load adds the document's own entries.
    bool mLoadingDocument = false;
};

} // namespace Sorvane

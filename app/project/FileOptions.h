#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "NoRef.h"
#include "project/ProjectReaders.h"
#include "services/SizeLimit.h"

struct stat;

namespace Sorvane {

class Files;
class Project;

// File types, decided by a path's last four characters.
enum FileType : std::int32_t {
    ftProjectGroup = 0,
    ftProject = 1,
    ftForm = 2,
    ftCode = 3,
    ftClass = 4,
    ftControl = 5,
    ftDocument = 6,
    ftPropertyPage = 7,
    ftDesigner = 8,
    ftOther = 9,
};

// The type of a path from its extension, compared without regard to case.
std::int32_t FileTypeOf(const std::string &path);
// "Project Group", "Project", "Form", ... "Other"; empty outside 0 to 9.
std::string FileTypeNameOf(std::int32_t fileType);

// The most nodes a project tree may hold: groups that list each other would
// otherwise grow it without bound.
inline constexpr std::size_t MaxTreeNodes = 100000;

// One node of the project tree: a project group, a project, a source file or
// any other file. A group or project reads its members when it is set up, so
// they are always as the group and project files name them now.
//
// Held by std::shared_ptr (its members link back to it); created only by
// Files::Add.
class FileOptions : public std::enable_shared_from_this<FileOptions> {
public:
    FileOptions();
    ~FileOptions();
    FileOptions(const FileOptions &) = delete;
    FileOptions &operator=(const FileOptions &) = delete;

    Sorvane::Files &Files();
    const Sorvane::Files &Files() const;
    std::int32_t FileType() const { return mFileType; }
    std::string FileTypeName() const { return FileTypeNameOf(mFileType); }
    // Sets the node up; a group or project reads its members at once. found
    // is what the one look at path that found it there answered.
    // Raises errNotModule (over MaxFileSize) or errOpenFailed (a group or
    // project that cannot be read to the end).
    void Init(const std::shared_ptr<Sorvane::Project> &project,
              const std::shared_ptr<FileOptions> &parent, const std::string &path,
              const struct stat &found);
    const std::string &Key() const { return mKey; }
    const std::string &Name() const { return mName; }
    std::shared_ptr<FileOptions> Parent() const { return mParent.Object(); }
    bool PrintCodeOnly() const { return mPrintCodeOnly; }
    void PrintCodeOnly(bool value);
    std::shared_ptr<Sorvane::Project> Project() const { return mProject.Object(); }

private:
    std::string ResolvePath(const std::string &path, FolderNames &names) const;
    // True when the file found is this node's own file or an ancestor's:
    // reading it again would never end.
    bool IsOnChain(const struct stat &found) const;
    void AddMember(const std::string &value, FolderNames &names);
    void ReadMembers(const char *const *prefixes, bool projectFile);
    void ParseProject();
    void ParseGroup();

    Kelo::NoRef<Sorvane::Project> mProject;
    Kelo::NoRef<FileOptions> mParent;
    std::string mName;
    std::int32_t mFileType = ftOther;
    std::unique_ptr<Sorvane::Files> mFiles;
    bool mPrintCodeOnly = false;
    std::string mKey;
    // The file's device and number, read once: the chain test compares a
    // member with every node above it.
    std::uint64_t mDevice = 0;
    std::uint64_t mInode = 0;
};

} // namespace Sorvane

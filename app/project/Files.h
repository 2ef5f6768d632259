#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "NoRef.h"

struct stat;

namespace Sorvane {

class FileOptions;
class Project;

// One level of the project tree: the nodes directly below the project or
// below one group or project. Kept in ascending order of file name without
// regard to case; never holds a file that does not exist, nor one path twice;
// tells the project about every change.
class Files {
public:
    using Nodes = std::vector<std::shared_ptr<FileOptions>>;

    // Adds the file at path and returns its node. A missing file is announced
    // and gives no node (while a document, group or project is read, it is
    // left out and named in the reading's one notice); a path already
    // present (in any letter case) gives the node it has.
    std::shared_ptr<FileOptions> Add(const std::string &path);
    // The same for a file the caller has just looked at: found is what stat
    // gave for path, an ordinary file.
    std::shared_ptr<FileOptions> Add(const std::string &path, const struct stat &found);
    // The node whose Name is exactly name (case counts); empty when none.
    std::shared_ptr<FileOptions> ByName(const std::string &name) const;
    std::int32_t Count() const {
        return static_cast<std::int32_t>(mNodes.size() + mUnsorted.size());
    }
    void Clear();
    // True when a node of this level has that name, ignoring case.
    bool Exists(const std::string &name) const;
    // True when a node of this level or below has that key.
    bool HasKey(const std::string &key) const;
    void Init(const std::shared_ptr<Sorvane::Project> &project,
              const std::shared_ptr<FileOptions> &parent);
    // The node at 1-based position index; run-time error 9 outside.
    std::shared_ptr<FileOptions> Items(std::int32_t index) const;
    Nodes::const_iterator begin() const {
        Sort();
        return mNodes.begin();
    }
    Nodes::const_iterator end() const {
        Sort();
        return mNodes.end();
    }
    std::shared_ptr<FileOptions> Parent() const { return mParent.Object(); }
    std::shared_ptr<Sorvane::Project> Project() const { return mProject.Object(); }
    // Removes the node at a 1-based position (error 9 outside) or under a path
    // key (ignoring case; error 5 when none has it).
    void Remove(std::int32_t index);
    void Remove(const std::string &key);
    // Removes the node with that key at this level or below.
    bool RemoveByKey(const std::string &key);

private:
    void Changed() const;
    void Erase(Nodes::iterator at);
    // Puts the nodes added out of order into their places.
    void Sort() const;
    std::shared_ptr<Sorvane::Project> RequiredProject() const { return mProject.Required(); }

    Kelo::NoRef<Sorvane::Project> mProject;
    Kelo::NoRef<FileOptions> mParent;
    // The nodes in order, and the name each one sorts by (its file name in
    // capitals), position for position.
    mutable Nodes mNodes;
    mutable std::vector<std::string> mSortNames;
    // Nodes added since the last look that did not sort after every node:
    // they take their places all at once when the level is next looked at,
    // so a document listing its files in any order is read in n log n time.
    struct Unsorted {
        std::string SortName;
        std::shared_ptr<FileOptions> Node;
    };
    mutable std::vector<Unsorted> mUnsorted;
    // The nodes by their names in capitals: a level of many files is filled
    // without comparing each new path with every node.
    std::unordered_map<std::string, std::shared_ptr<FileOptions>> mByName;
};

} // namespace Sorvane

#pragma once

#include <string>

namespace Kelo {

// Gives the file open as to the owner, group, access list, extended
// attributes and mode of the file open as from (or of path, read by its name,
// where from is -1; a path that names nothing gives the mode a new file gets
// under the process's mask). Without keepOwner an owner that cannot be given
// stays the process's (a copy); with it, the owner or group that cannot be
// given fails the replacement, as any attribute that decides access does.
// A file system that holds no modes or owners (FAT and exFAT disks) gives
// every file what its mount says: there the file goes on without them, as
// long as that gives no one more access than the old file gave. Errors name
// errorName.
void CopyAttributes(int from, const std::string &path, int to, bool keepOwner,
                    const std::string &errorName);

} // namespace Kelo

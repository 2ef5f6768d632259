#include "FileAttributes.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "ErrorInfo.h"

namespace Kelo {

namespace {

// The extended attribute that holds a file's access list.
constexpr const char *AccessListAttribute = "system.posix_acl_access";

// The permissions a new file gets: everything the process's mask allows.
// Read from the system rather than set and reset, which would change the mask
// for other threads in between.
mode_t NewFileMode() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Fills buffer through get(into, room), a call that returns the length it
// needs (or -1 and errno); a buffer too small is made as large as a call
// without one says and filled again.
template <typename Get> ssize_t FillGrowing(std::string &buffer, Get get) {
    ssize_t length = get(buffer.data(), buffer.size());
    if (length < 0 && errno == ERANGE) {
        length = get(nullptr, 0);
        buffer.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        length = get(buffer.data(), buffer.size());
    }
    return length;
}

// True when the file system of the file open as fd keeps no modes or owners
// of its own, as failure says: it has no such call (ENOSYS, EOPNOTSUPP, as
// FUSE file systems answer), or it is a FAT, exFAT or NTFS disk of the
// kernel, which refuses what it cannot store (EPERM).
bool HoldsNoPermissions(int fd, int failure) {
    if (failure == ENOSYS || failure == EOPNOTSUPP || failure == ENOTSUP)
        return true;
    constexpr std::array<__fsword_t, 4> WithoutPermissions = {
        0x4D44,     // FAT (msdos, vfat)
        0x2011BAB0, // exFAT
        0x5346544E, // NTFS
        0x7366746E, // NTFS (ntfs3)
    };
    struct statfs status {};
    if (failure != EPERM || ::fstatfs(fd, &status) != 0)
        return false;
    for (const __fsword_t type : WithoutPermissions)
        if (status.f_type == type)
            return true;
    return false;
}

// Sets the mode of the file open as fd. Where the file system holds none,
// the mode the mount gives stands, unless it lets anyone do more than mode.
void SetMode(int fd, mode_t mode, const std::string &errorName) {
    if (::fchmod(fd, mode) == 0)
        return;
    const int failure = errno;
    struct stat now {};
    if (!HoldsNoPermissions(fd, failure) || ::fstat(fd, &now) != 0 ||
        (now.st_mode & 07777 & ~mode) != 0)
        throw ErrnoError(failure, errorName);
}

class OwnDescriptor {
public:
    explicit OwnDescriptor(int fd) : mFd(fd) {}
    ~OwnDescriptor() {
        if (mFd >= 0)
            ::close(mFd);
    }
    OwnDescriptor(const OwnDescriptor &) = delete;
    OwnDescriptor &operator=(const OwnDescriptor &) = delete;

private:
    int mFd;
};

} // namespace

void CopyAttributes(int from, const std::string &path, int to, bool keepOwner,
                    const std::string &errorName) {
    int ownFd = -1;
    if (from < 0 && !path.empty())
        from = ownFd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const OwnDescriptor closed(ownFd);
    struct stat old {};
    const bool known = from >= 0 ? ::fstat(from, &old) == 0 : ::stat(path.c_str(), &old) == 0;
    if (!known) {
        // Nothing was there: a disk without modes gives what it gives.
        if (::fchmod(to, NewFileMode()) != 0 && !HoldsNoPermissions(to, errno))
            throw ErrnoError(errno, errorName);
        return;
    }
    struct stat now {};
    if (::fstat(to, &now) != 0)
        throw ErrnoError(errno, errorName);
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(to, old.st_uid, old.st_gid) != 0) {
        const int failure = errno;
        // A file system without owners gives every file the mount's, and
        // the new one then has the old one's all the same.
        if (keepOwner && !HoldsNoPermissions(to, failure))
            throw ErrnoError(failure, errorName);
        // A copy keeps at least the group, where the process may give it.
        [[maybe_unused]] int ignored = ::fchown(to, static_cast<uid_t>(-1), old.st_gid);
        struct stat given {};
        if (keepOwner &&
            (::fstat(to, &given) != 0 || given.st_uid != old.st_uid || given.st_gid != old.st_gid))
            throw ErrnoError(failure, errorName);
    }
    bool hasAccessList = false;
    if (from >= 0) {
        std::string names(1024, '\0');
        const ssize_t length = FillGrowing(
            names, [&](char *into, std::size_t room) { return ::flistxattr(from, into, room); });
        for (std::size_t at = 0; length > 0 && at < static_cast<std::size_t>(length);) {
            const std::string name(names.c_str() + at);
            at += name.size() + 1;
            std::string value(256, '\0');
            const ssize_t size = FillGrowing(value, [&](char *into, std::size_t room) {
                return ::fgetxattr(from, name.c_str(), into, room);
            });
            if (size < 0)
                continue;
            const bool accessList = name == AccessListAttribute;
            hasAccessList = hasAccessList || accessList;
            // Attributes of other kinds that the process may not set (the
            // system's own labels) stay the new file's.
            if (::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(size), 0) !=
                    0 &&
                accessList)
                throw ErrnoError(errno, errorName);
        }
    }
    // The folder's default list would give the new file access the old one
    // never had.
    if (!hasAccessList && ::fremovexattr(to, AccessListAttribute) != 0 && errno != ENODATA &&
        errno != ENOTSUP && errno != EOPNOTSUPP && errno != ENOSYS)
        throw ErrnoError(errno, errorName);
    // The mode last: a change of owner clears the set-id bits.
    SetMode(to, old.st_mode & 07777, errorName);
}

} // namespace Kelo

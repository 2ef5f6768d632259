#include "FileReplacement.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "ErrorInfo.h"
#include "Paths.h"

namespace Kelo {

namespace {

namespace fs = std::filesystem;

// Bytes gathered before they go to the file, so that a writer of many small
// pieces makes few system calls.
constexpr std::size_t BufferSize = 64 * 1024;

// The extended attribute that holds a file's access list.
constexpr const char *AccessListAttribute = "system.posix_acl_access";

// Times a file is opened again when another took its name between the open
// and the lock.
constexpr int OpenTries = 10;

std::function<void()> &OperationHook() {
    static std::function<void()> hook;
    return hook;
}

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

void SyncFolder(const std::string &folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    FileOperationDone();
}

bool SameFile(const struct stat &a, const struct stat &b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when name is, right now, the file open as fd. The file is held open,
// so its number cannot have passed to another file.
bool Names(const std::string &name, int fd) {
    struct stat named {};
    struct stat open {};
    return fd >= 0 && ::lstat(name.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 &&
           SameFile(named, open);
}

// Removes name where it still is the file open as fd.
void RemoveName(const std::string &name, int fd) noexcept {
    if (Names(name, fd))
        ::unlink(name.c_str());
}

// Writes the whole of bytes to fd; errors name name.
void WriteAll(int fd, std::string_view bytes, const std::string &name) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw ErrnoError(errno, name);
        }
        written += static_cast<std::size_t>(n);
    }
}

// Reads fd from its start to its end in blocks, each passed to take; errors
// name name.
template <typename Take> void ReadBlocks(int fd, const std::string &name, Take take) {
    char buffer[65536];
    for (off_t at = 0;;) {
        ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw ErrnoError(errno, name);
        if (n == 0)
            return;
        take(std::string_view(buffer, static_cast<std::size_t>(n)));
        at += n;
    }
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

void CloseQuietly(int &fd) noexcept {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A temporary file created exclusively under the first free
// "<prefix><n>.tmp" of folder and locked as in use; a name that another
// run's clean-up holds or took in the moment before the lock is passed over.
// Errors name the folder: the temporary name means nothing to the user.
int CreateTemp(const std::string &folder, const std::string &prefix, std::string &name,
               InUseLock &inUse) {
    int fd = -1;
    name = FirstFreeName(folder, prefix, ".tmp", [&](const std::string &candidate) {
        int made = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (made < 0) {
            if (errno == EEXIST)
                return false;
            // The user named a file in folder, never the temporary file; a
            // folder that is not there is what keeps it from being written.
            if (errno == ENOENT || errno == ENOTDIR) {
                ErrorInfo error = ErrnoError(errno);
                error.Description = StandardDescription(errPathNotFound) + ": " + folder;
                throw error;
            }
            throw ErrnoError(errno, folder);
        }
        InUseLock lock(made);
        struct stat created {};
        if (lock.Refused() || ::fstat(made, &created) != 0 || created.st_nlink == 0) {
            ::close(made);
            return false;
        }
        fd = made;
        inUse = std::move(lock);
        return true;
    });
    return fd;
}

// Gives the file open as to the owner, group, access list, extended
// attributes and mode of the file open as from (or of path, read by its name,
// where from is -1). Without keepOwner an owner that cannot be given stays
// the process's (a copy); with it, the owner or group that cannot be given
// fails the replacement, as any attribute that decides access does. Errors
// name errorName.
void CopyAttributes(int from, const std::string &path, int to, bool keepOwner,
                    const std::string &errorName) {
    int ownFd = -1;
    if (from < 0 && !path.empty())
        from = ownFd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat old {};
    bool known = from >= 0 ? ::fstat(from, &old) == 0 : ::stat(path.c_str(), &old) == 0;
    try {
        if (!known) {
            if (::fchmod(to, NewFileMode()) != 0)
                throw ErrnoError(errno, errorName);
            CloseQuietly(ownFd);
            return;
        }
        struct stat now {};
        if (::fstat(to, &now) != 0)
            throw ErrnoError(errno, errorName);
        if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
            ::fchown(to, old.st_uid, old.st_gid) != 0) {
            if (keepOwner)
                throw ErrnoError(errno, errorName);
            // A copy keeps at least the group, where the process may give it.
            [[maybe_unused]] int ignored = ::fchown(to, static_cast<uid_t>(-1), old.st_gid);
        }
        bool hasAccessList = false;
        if (from >= 0) {
            std::string names(1024, '\0');
            const ssize_t length = FillGrowing(names, [&](char *into, std::size_t room) {
                return ::flistxattr(from, into, room);
            });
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
                // Attributes of other kinds that the process may not set
                // (the system's own labels) stay the new file's.
                if (::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(size),
                                0) != 0 &&
                    accessList)
                    throw ErrnoError(errno, errorName);
            }
        }
        // The folder's default list would give the new file access the old
        // one never had.
        if (!hasAccessList && ::fremovexattr(to, AccessListAttribute) != 0 && errno != ENODATA &&
            errno != ENOTSUP && errno != EOPNOTSUPP)
            throw ErrnoError(errno, errorName);
        // The mode last: a change of owner clears the set-id bits.
        if (::fchmod(to, old.st_mode & 07777) != 0)
            throw ErrnoError(errno, errorName);
    } catch (...) {
        CloseQuietly(ownFd);
        throw;
    }
    CloseQuietly(ownFd);
}

// The held file kept under the backup name before the new file takes the
// target's name. Place makes a second name of the file (or a flushed copy)
// under a temporary name and swaps it with the backup name in one step, so
// that an older backup sits under the temporary name until Done removes it;
// Undo puts the older backup back and removes what Place made.
class BackupPlacement {
public:
    BackupPlacement(std::string name, const HeldFile &held, const std::string &prefix)
        : mName(std::move(name)), mHeld(held), mPrefix(prefix) {}
    ~BackupPlacement() {
        CloseQuietly(mCopyFd);
        CloseQuietly(mOlderFd);
    }
    BackupPlacement(const BackupPlacement &) = delete;
    BackupPlacement &operator=(const BackupPlacement &) = delete;

    void Place() {
        MakeTemporary();
        struct stat older {};
        for (;;) {
            if (::lstat(mName.c_str(), &older) != 0) {
                if (errno != ENOENT)
                    throw ErrnoError(errno, mName);
                if (::renameat2(AT_FDCWD, mTemp.c_str(), AT_FDCWD, mName.c_str(),
                                RENAME_NOREPLACE) == 0) {
                    mState = State::Renamed;
                    break;
                }
                if (errno == EEXIST)
                    continue;
                if (errno != EINVAL || ::rename(mTemp.c_str(), mName.c_str()) != 0)
                    throw ErrnoError(errno, mName);
                mState = State::Renamed;
                break;
            }
            if (S_ISDIR(older.st_mode))
                throw ErrnoError(EISDIR, mName);
            // Held in use while it sits under a temporary name, so that no
            // clean-up takes it for one a stopped run left.
            mOlderFd = ::open(mName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (mOlderFd >= 0)
                mOlderLock = InUseLock(mOlderFd);
            if (::renameat2(AT_FDCWD, mTemp.c_str(), AT_FDCWD, mName.c_str(), RENAME_EXCHANGE) ==
                0) {
                mState = State::Exchanged;
                break;
            }
            if (errno == ENOENT) {
                // The older backup went in the meantime.
                CloseQuietly(mOlderFd);
                mOlderLock.Release();
                continue;
            }
            // A file system that cannot swap two names replaces the older
            // backup at once.
            if (errno != EINVAL || ::rename(mTemp.c_str(), mName.c_str()) != 0)
                throw ErrnoError(errno, mName);
            mState = State::Renamed;
            break;
        }
        FileOperationDone();
    }

    void Undo() noexcept {
        const int file = Kept();
        switch (mState) {
        case State::Exchanged:
            if (::renameat2(AT_FDCWD, mTemp.c_str(), AT_FDCWD, mName.c_str(), RENAME_EXCHANGE) == 0)
                RemoveName(mTemp, file);
            break;
        case State::Renamed:
            RemoveName(mName, file);
            break;
        case State::Made:
            RemoveName(mTemp, file);
            break;
        case State::None:
            break;
        }
        mState = State::None;
    }

    void Done() {
        if (mState == State::Exchanged) {
            struct stat left {};
            if (mOlderFd >= 0 ? Names(mTemp, mOlderFd) : ::lstat(mTemp.c_str(), &left) == 0)
                ::unlink(mTemp.c_str());
            FileOperationDone();
        }
        mState = State::None;
    }

private:
    enum class State { None, Made, Renamed, Exchanged };

    // The file that goes in under the backup name: the held one or its copy.
    int Kept() const { return mCopyFd >= 0 ? mCopyFd : mHeld.Descriptor(); }

    void MakeTemporary() {
        const std::string folder = GetFolder(mName);
        // The held file itself, through its descriptor: whatever took its
        // name since it was read is never linked.
        const std::string self = "/proc/self/fd/" + std::to_string(mHeld.Descriptor());
        int failure = 0;
        std::string linked = FirstFreeName(folder, mPrefix, ".tmp", [&](const std::string &name) {
            failure =
                ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0
                    ? 0
                    : errno;
            return failure != EEXIST;
        });
        if (failure == 0) {
            mTemp = linked;
            mState = State::Made;
            FileOperationDone();
            return;
        }
        // No second name here (another file system, a folder that refuses
        // links to others' files): a copy of the bytes serves.
        mCopyFd = CreateTemp(folder, mPrefix, mTemp, mCopyLock);
        mState = State::Made;
        // In blocks: the held file may be of any size.
        ReadBlocks(mHeld.Descriptor(), mName,
                   [&](std::string_view block) { WriteAll(mCopyFd, block, mName); });
        CopyAttributes(mHeld.Descriptor(), {}, mCopyFd, false, mName);
        if (::fsync(mCopyFd) != 0)
            throw ErrnoError(errno, mName);
        FileOperationDone();
    }

    std::string mName;
    const HeldFile &mHeld;
    std::string mPrefix;
    std::string mTemp;
    State mState = State::None;
    int mCopyFd = -1;
    InUseLock mCopyLock;
    int mOlderFd = -1;
    InUseLock mOlderLock;
};

} // namespace

InUseLock::InUseLock(int fd) : mFd(::fcntl(fd, F_DUPFD_CLOEXEC, 0)) {
    if (mFd < 0)
        return;
    int result = 0;
    do
        result = ::flock(mFd, LOCK_SH | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0 && errno == EWOULDBLOCK) {
        mRefused = true;
        Release();
    }
}

InUseLock::~InUseLock() { Release(); }

InUseLock::InUseLock(InUseLock &&other) noexcept : mFd(other.mFd), mRefused(other.mRefused) {
    other.mFd = -1;
}

InUseLock &InUseLock::operator=(InUseLock &&other) noexcept {
    if (this != &other) {
        Release();
        mFd = other.mFd;
        mRefused = other.mRefused;
        other.mFd = -1;
    }
    return *this;
}

void InUseLock::Release() {
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
}

HeldFile::HeldFile(const std::string &path) : mPath(RealFilePath(path)) {
    for (int tries = 0; tries < OpenTries; ++tries) {
        mFd = ::open(mPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (mFd < 0)
            throw ErrnoError(errno, path);
        int result = 0;
        do
            result = ::flock(mFd, LOCK_EX | LOCK_NB);
        while (result != 0 && errno == EINTR);
        // Another program's lock, or another run's: the file is in use, said
        // at once. A file system without locks locks nothing.
        mLocked = result == 0 || errno != EWOULDBLOCK;
        struct stat named {};
        if (::fstat(mFd, &mStatus) != 0)
            throw ErrnoError(errno, path);
        if (!mLocked || (::stat(mPath.c_str(), &named) == 0 && SameFile(named, mStatus)))
            return;
        // Replaced between the open and the lock (a run that held it has
        // just put its new file in): the new one is the file.
        CloseQuietly(mFd);
    }
    // Replaced again and again: other runs are at work on it.
    mFd = ::open(mPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (mFd < 0 || ::fstat(mFd, &mStatus) != 0)
        throw ErrnoError(errno, path);
    mLocked = false;
}

HeldFile::~HeldFile() { CloseQuietly(mFd); }

std::string HeldFile::Read() const {
    std::string bytes;
    ReadBlocks(mFd, mPath, [&](std::string_view block) { bytes.append(block); });
    return bytes;
}

bool HeldFile::Unchanged() const {
    struct stat named {};
    struct stat open {};
    return ::stat(mPath.c_str(), &named) == 0 && ::fstat(mFd, &open) == 0 &&
           SameFile(named, mStatus) && SameFile(open, mStatus) && open.st_size == mStatus.st_size &&
           open.st_mtim.tv_sec == mStatus.st_mtim.tv_sec &&
           open.st_mtim.tv_nsec == mStatus.st_mtim.tv_nsec;
}

void SetFileOperationHook(std::function<void()> hook) { OperationHook() = std::move(hook); }

void FileOperationDone() {
    if (OperationHook())
        OperationHook()();
}

FileReplacement::FileReplacement(const std::string &target, const std::string &prefix)
    : mTarget(RealFilePath(target)), mPrefix(prefix) {
    mFd = CreateTemp(GetFolder(mTarget), prefix, mTempName, mInUse);
    try {
        FileOperationDone();
    } catch (...) {
        Abandon();
        throw;
    }
}

FileReplacement::~FileReplacement() { Abandon(); }

void FileReplacement::Abandon() noexcept {
    if (!mTempName.empty())
        RemoveName(mTempName, mFd);
    CloseQuietly(mFd);
    mTempName.clear();
    mInUse.Release();
}

void FileReplacement::Write(std::string_view bytes) {
    if (mBuffer.size() + bytes.size() > BufferSize)
        Flush();
    if (bytes.size() >= BufferSize)
        WriteThrough(bytes);
    else
        mBuffer.append(bytes);
}

void FileReplacement::WriteFrom(int fd, off_t size, const std::string &source) {
    if (!mBuffer.empty())
        Flush();
    off_t at = 0;
    while (at < size) {
        ssize_t n =
            ::copy_file_range(fd, &at, mFd, nullptr, static_cast<std::size_t>(size - at), 0);
        if (n > 0 || (n < 0 && errno == EINTR))
            continue;
        // Where the kernel cannot copy between these two files, the blocks
        // below take over from where it stopped.
        if (n < 0 && errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP &&
            errno != EBADF)
            throw ErrnoError(errno, mTarget);
        break;
    }
    char buffer[65536];
    while (at < size) {
        ssize_t n = ::pread(
            fd, buffer, static_cast<std::size_t>(std::min<off_t>(sizeof buffer, size - at)), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw ErrnoError(n < 0 ? errno : EIO, source);
        WriteAll(mFd, std::string_view(buffer, static_cast<std::size_t>(n)), mTarget);
        at += n;
    }
    FileOperationDone();
}

void FileReplacement::ModeFrom(const std::string &path) { mModeFrom = path; }

void FileReplacement::Replaces(const HeldFile &held, std::function<void()> changed) {
    mHeld = &held;
    mChanged = std::move(changed);
}

void FileReplacement::KeepOldAs(const std::string &backupName) { mBackupName = backupName; }

void FileReplacement::Flush() {
    WriteThrough(mBuffer);
    mBuffer.clear();
}

void FileReplacement::WriteThrough(std::string_view bytes) {
    WriteAll(mFd, bytes, mTarget);
    FileOperationDone();
}

// The new file with the old one's attributes, flushed to the disk. It stays
// open: its temporary name is checked against it before the rename.
void FileReplacement::Finish() {
    if (!mBuffer.empty())
        Flush();
    if (mHeld)
        CopyAttributes(mHeld->Descriptor(), {}, mFd, true, mTarget);
    else if (!mModeFrom.empty())
        CopyAttributes(-1, mModeFrom, mFd, false, mTarget);
    else
        CopyAttributes(-1, mTarget, mFd, true, mTarget);
    if (::fsync(mFd) != 0)
        throw ErrnoError(errno, mTarget);
    FileOperationDone();
}

void FileReplacement::CheckHeld() {
    if (!mHeld || mHeld->Unchanged())
        return;
    if (mChanged)
        mChanged();
    throw ErrnoError(ESTALE, mTarget);
}

void FileReplacement::Commit() {
    if (mTempName.empty())
        RaiseRuntimeError(errInvalidCall);
    if (!mBackupName.empty() && !mHeld)
        RaiseRuntimeError(errInvalidCall);
    std::optional<BackupPlacement> backup;
    try {
        Finish();
        CheckHeld();
        if (!mBackupName.empty()) {
            backup.emplace(mBackupName, *mHeld, mPrefix);
            backup->Place();
        }
        CheckHeld();
        // Only this replacement's own file takes the target's name.
        if (!Names(mTempName, mFd))
            throw ErrnoError(ESTALE, mTarget);
        if (::rename(mTempName.c_str(), mTarget.c_str()) != 0)
            throw ErrnoError(errno, mTarget);
    } catch (...) {
        if (backup)
            backup->Undo();
        Abandon();
        throw;
    }
    mTempName.clear();
    CloseQuietly(mFd);
    // The file has its final name: no clean-up can take it for a temporary
    // one any more.
    mInUse.Release();
    FileOperationDone();
    if (backup)
        backup->Done();
    SyncFolder(GetFolder(mTarget));
}

namespace {

// "<prefix><n>.tmp" with n one or more digits.
bool IsTempName(const std::string &name, const std::string &prefix) {
    constexpr std::string_view Extension = ".tmp";
    if (name.size() <= prefix.size() + Extension.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - Extension.size(), Extension.size(), Extension) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size() - Extension.size(); ++i)
        if (name[i] < '0' || name[i] > '9')
            return false;
    return true;
}

bool Before(const struct timespec &a, const struct timespec &b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

} // namespace

void RemoveStaleTempFiles(const std::string &folder, const struct timespec &since,
                          const std::string &prefix) {
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!IsTempName(name, prefix))
            continue;
        std::string path = it->path().string();
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && Before(status.st_mtim, since) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Still the file that was checked, not one that took its name since.
            struct stat now {};
            if (::lstat(path.c_str(), &now) == 0 && now.st_ino == status.st_ino &&
                now.st_dev == status.st_dev)
                ::unlink(path.c_str());
        }
        ::close(fd);
    }
}

void ReplaceFile(const std::string &path, std::string_view bytes, const std::string &prefix) {
    FileReplacement out(path, prefix);
    out.Write(bytes);
    out.Commit();
}

} // namespace Kelo

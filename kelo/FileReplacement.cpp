#include "FileReplacement.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ErrorInfo.h"
#include "Paths.h"

namespace Kelo {

namespace {

namespace fs = std::filesystem;

// Bytes gathered before they go to the file, so that a writer of many small
// pieces makes few system calls.
constexpr std::size_t BufferSize = 64 * 1024;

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

// How long a lock waits for a clean-up that holds the file for a moment, in
// steps of a millisecond. Past it (a lock someone else holds for good) the
// file goes on unlocked.
constexpr int LockTries = 1000;

void SyncFolder(const std::string &folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    FileOperationDone();
}

} // namespace

InUseLock::InUseLock(int fd) : mFd(::fcntl(fd, F_DUPFD_CLOEXEC, 0)) {
    if (mFd < 0)
        return;
    // A file system without locks leaves the file unlocked, as one that
    // someone else holds for good does.
    for (int tries = 0; ::flock(mFd, LOCK_SH | LOCK_NB) != 0;) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || ++tries > LockTries)
            break;
        ::usleep(1000);
    }
}

InUseLock::~InUseLock() { Release(); }

InUseLock::InUseLock(InUseLock &&other) noexcept : mFd(other.mFd) { other.mFd = -1; }

InUseLock &InUseLock::operator=(InUseLock &&other) noexcept {
    if (this != &other) {
        Release();
        mFd = other.mFd;
        other.mFd = -1;
    }
    return *this;
}

void InUseLock::Release() {
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
}

void SetFileOperationHook(std::function<void()> hook) { OperationHook() = std::move(hook); }

void FileOperationDone() {
    if (OperationHook())
        OperationHook()();
}

FileReplacement::FileReplacement(const std::string &target, const std::string &prefix)
    : mTarget(RealFilePath(target)) {
    FirstFreeName(GetFolder(mTarget), prefix, ".tmp", [this](const std::string &name) {
        mFd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (mFd < 0) {
            if (errno == EEXIST)
                return false;
            // The user named the target, never the temporary file; a folder
            // that is not there is what keeps it from being written.
            if (errno == ENOENT || errno == ENOTDIR) {
                ErrorInfo error = ErrnoError(errno);
                error.Description =
                    StandardDescription(errPathNotFound) + ": " + GetFolder(mTarget);
                throw error;
            }
            throw ErrnoError(errno, mTarget);
        }
        mInUse = InUseLock(mFd);
        // Another run's clean-up may have taken the new file for a stale one
        // in the moment before the lock: then it is gone, and another name
        // serves.
        struct stat created {};
        if (::fstat(mFd, &created) != 0 || created.st_nlink == 0) {
            ::close(mFd);
            mFd = -1;
            mInUse.Release();
            return false;
        }
        mTempName = name;
        return true;
    });
    FileOperationDone();
}

FileReplacement::~FileReplacement() { Abandon(); }

void FileReplacement::Abandon() {
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
    if (!mTempName.empty())
        ::unlink(mTempName.c_str());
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

void FileReplacement::ModeFrom(const std::string &path) { mModeFrom = path; }

void FileReplacement::Flush() {
    WriteThrough(mBuffer);
    mBuffer.clear();
}

void FileReplacement::WriteThrough(std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(mFd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw ErrnoError(errno, mTempName);
        }
        written += static_cast<std::size_t>(n);
    }
    FileOperationDone();
}

// The new file with the old one's mode and owner, flushed to the disk.
void FileReplacement::Close() {
    if (!mBuffer.empty())
        Flush();
    struct stat old {};
    const std::string &modeFrom = mModeFrom.empty() ? mTarget : mModeFrom;
    if (::stat(modeFrom.c_str(), &old) == 0) {
        // Only root may give a file away; anyone else keeps the file as
        // theirs, as a copy would. The mode comes after, as a change of owner
        // clears the set-id bits.
        [[maybe_unused]] int ignored = ::fchown(mFd, old.st_uid, old.st_gid);
        if (::fchmod(mFd, old.st_mode & 07777) != 0)
            throw ErrnoError(errno, mTempName);
    } else if (::fchmod(mFd, NewFileMode()) != 0) {
        throw ErrnoError(errno, mTempName);
    }
    if (::fsync(mFd) != 0)
        throw ErrnoError(errno, mTempName);
    int fd = mFd;
    mFd = -1;
    if (::close(fd) != 0)
        throw ErrnoError(errno, mTempName);
    FileOperationDone();
}

void FileReplacement::Commit() {
    if (mTempName.empty())
        RaiseRuntimeError(errInvalidCall);
    try {
        Close();
        if (::rename(mTempName.c_str(), mTarget.c_str()) != 0)
            throw ErrnoError(errno, mTarget);
    } catch (...) {
        Abandon();
        throw;
    }
    mTempName.clear();
    // The file has its final name: no clean-up can take it for a temporary
    // one any more.
    mInUse.Release();
    FileOperationDone();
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

#include "FileReplacement.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "ErrorInfo.h"
#include "FileAttributes.h"
#include "FolderFlushes.h"
#include "Paths.h"

namespace Kelo {

namespace {

namespace fs = std::filesystem;

// Bytes gathered before they go to the file, so that a writer of many small
// pieces makes few system calls.
constexpr std::size_t BufferSize = 64 * 1024;

// Times a file is opened again when another took its name between the open
// and the lock.
constexpr int OpenTries = 10;

// Times a backup is put under its name before the replacement gives up:
// each try that fails has found a name gone or showing another file, which
// only other programs at work in the same folder bring about.
constexpr int PlaceTries = 8;

std::function<void()> &OperationHook() {
    static std::function<void()> hook;
    return hook;
}

std::function<void()> &LastCheckHook() {
    static std::function<void()> hook;
    return hook;
}

bool &LocksKeepNoOneOut() {
    static bool on = false;
    return on;
}

// flock, again after a signal; every lock succeeds where the tests say locks
// keep no one out.
int Lock(int fd, int operation) {
    if (LocksKeepNoOneOut())
        return 0;
    int result = 0;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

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

bool SameFile(const struct stat &a, const struct stat &b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes the whole of bytes to fd, each piece that reaches the file added to
// print (when given), also when a later one fails; errors name name.
void WriteAll(int fd, std::string_view bytes, const std::string &name,
              Fingerprint *print = nullptr) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw ErrnoError(errno, name);
        }
        if (print)
            print->Add(bytes.substr(written, static_cast<std::size_t>(n)));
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

Fingerprint PrintOf(int fd, const std::string &name) {
    Fingerprint print;
    ReadBlocks(fd, name, [&](std::string_view block) { print.Add(block); });
    return print;
}

// The print of what fd holds; none where it cannot be read.
std::optional<Fingerprint> PrintIfReadable(int fd, const std::string &name) noexcept {
    try {
        return PrintOf(fd, name);
    } catch (...) {
        return std::nullopt;
    }
}

// True when leaf, in the folder open as folder, is an ordinary file whose
// bytes have the print expected.
bool Shows(int folder, const std::string &leaf, const Fingerprint &expected) noexcept {
    if (leaf.empty())
        return false;
    const int fd = ::openat(folder, leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    bool same = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                static_cast<std::uint64_t>(status.st_size) == expected.Size;
    same = same && PrintIfReadable(fd, leaf) == expected;
    ::close(fd);
    return same;
}

// True when leaf is in the folder open as folder, whatever it is.
bool Present(int folder, const std::string &leaf) {
    struct stat status {};
    return ::fstatat(folder, leaf.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

// Moves from to to in the folder, where to is free; false with errno when it
// is not. A file system without that promise gets the nearest it allows: a
// plain rename right after to was seen to be free.
bool MoveToFreeName(int folder, const std::string &from, const std::string &to) {
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    if (Present(folder, to)) {
        errno = EEXIST;
        return false;
    }
    return ::renameat(folder, from.c_str(), folder, to.c_str()) == 0;
}

// Moves leaf, in the folder open as folder (named folderPath), to the first
// free "<prefix><n>.tmp" there, which it returns; the empty name with errno
// set when the move fails.
std::string MoveToTempName(int folder, const std::string &folderPath, const std::string &leaf,
                           const std::string &prefix) {
    std::string moved;
    int failure = 0;
    FirstFreeName(folderPath, prefix, ".tmp", [&](const std::string &candidate) {
        moved = GetFileName(candidate);
        failure = MoveToFreeName(folder, leaf, moved) ? 0 : errno;
        return failure != EEXIST;
    });
    if (failure == 0)
        return moved;
    errno = failure;
    return {};
}

void CloseQuietly(int &fd) noexcept {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// The error for a folder that is not there to take a file.
ErrorInfo FolderMissing(int code, const std::string &folder) {
    ErrorInfo error = ErrnoError(code);
    error.Description = StandardDescription(errPathNotFound) + ": " + folder;
    return error;
}

// The folder of a replacement, held open for its whole life.
int OpenFolder(const std::string &folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
        return fd;
    // The user named a file in folder; a folder that is not there is what
    // keeps it from being written.
    if (errno == ENOENT || errno == ENOTDIR)
        throw FolderMissing(errno, folder);
    throw ErrnoError(errno, folder);
}

// A temporary file created exclusively under the first free
// "<prefix><n>.tmp" of the folder open as folderFd and locked as in use; a
// name that another run's clean-up holds or took in the moment before the
// lock is passed over. Errors name the folder: the temporary name means
// nothing to the user.
int CreateTemp(int folderFd, const std::string &folder, const std::string &prefix,
               std::string &name, InUseLock &inUse) {
    int fd = -1;
    name = FirstFreeName(folder, prefix, ".tmp", [&](const std::string &candidate) {
        const std::string leaf = GetFileName(candidate);
        int made = ::openat(folderFd, leaf.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (made < 0) {
            if (errno == EEXIST)
                return false;
            if (errno == ENOENT || errno == ENOTDIR)
                throw FolderMissing(errno, folder);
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

// A new name for the file open as fd, the first free "<prefix><n>.tmp" of
// the folder: 0, or the system's error (a file system that gives no second
// name to an open file).
int LinkUnderTempName(int fd, int folderFd, const std::string &folder, const std::string &prefix,
                      std::string &name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    int failure = 0;
    std::string linked = FirstFreeName(folder, prefix, ".tmp", [&](const std::string &candidate) {
        failure = ::linkat(AT_FDCWD, self.c_str(), folderFd, GetFileName(candidate).c_str(),
                           AT_SYMLINK_FOLLOW) == 0
                      ? 0
                      : errno;
        return failure != EEXIST;
    });
    if (failure == 0)
        name = linked;
    return failure;
}

// True when the folder open as folder is on a disk of this machine, with a
// file system the kernel itself runs: a second name given to an open file
// there is that very file. A FUSE or network file system links by the name
// it last knew the file under, and may link another file, or none while the
// kernel believes the name is there.
bool KeepsLinksStraight(int folder) {
    constexpr std::array<__fsword_t, 7> Local = {
        0xEF53,     // ext2, ext3, ext4
        0x58465342, // xfs
        0x9123683E, // btrfs
        0x01021994, // tmpfs
        0xF2F52010, // f2fs
        0x3153464A, // jfs
        0x52654973, // reiserfs
    };
    struct statfs status {};
    return ::fstatfs(folder, &status) == 0 &&
           std::find(Local.begin(), Local.end(), status.f_type) != Local.end();
}

// The held file kept under the backup name before the new file takes the
// target's name. Place makes a second name of the file (or a flushed copy)
// under a temporary name, checks it shows the original the run read, and
// puts it under the backup name in one step: swapped with an older backup,
// which then sits under the temporary name until Done removes it, or, where
// names cannot be swapped, after the older one is moved aside. It checks
// again, by the bytes, that the backup name shows the original. Undo puts the
// older backup back and removes what Place made.
class BackupPlacement {
public:
    BackupPlacement(int folder, std::string name, const HeldFile &held, std::string prefix,
                    std::string target, std::function<void()> changed)
        : mFolder(folder), mName(std::move(name)), mLeaf(GetFileName(mName)), mHeld(held),
          mPrefix(std::move(prefix)), mTarget(std::move(target)), mChanged(std::move(changed)) {}
    ~BackupPlacement() {
        CloseQuietly(mCopyFd);
        CloseQuietly(mOlderFd);
    }
    BackupPlacement(const BackupPlacement &) = delete;
    BackupPlacement &operator=(const BackupPlacement &) = delete;

    void Place() {
        for (int pass = 0; pass < PlaceTries; ++pass) {
            // The temporary name went, or shows another file, since it was
            // made: it is made again from the held file.
            if (!Shows(mFolder, mTempLeaf, mHeld.Print()))
                MakeTemporary();
            if (!PlaceOnce())
                continue;
            FileOperationDone();
            if (Shows(mFolder, mLeaf, mHeld.Print()))
                return;
            // The held file itself was written to since the run read it.
            if (mLinked && ShowsHeldNow(mLeaf)) {
                Undo();
                mChanged();
            }
            // Whatever the file system made of the names, the backup name
            // does not show the original: what was moved goes back.
            GiveBack();
        }
        Undo();
        ErrorInfo error = ErrnoError(ESTALE, mTarget);
        error.Description = "The backup of " + mTarget + " could not be put in place as " + mName +
                            ": other programs kept changing the names in its folder. The file " +
                            "and its older backup are as they were.";
        throw error;
    }

    void Undo() noexcept {
        switch (mState) {
        case State::Exchanged:
            if (IsOurs(mLeaf)) {
                if (::renameat2(mFolder, mOlderLeaf.c_str(), mFolder, mLeaf.c_str(),
                                RENAME_EXCHANGE) == 0)
                    std::swap(mTempLeaf, mOlderLeaf);
            } else if (mOlderFd >= 0 && Shows(mFolder, mOlderLeaf, mOlderPrint)) {
                // Another run put its own backup in place since: the older
                // one would have gone with it.
                ::unlinkat(mFolder, mOlderLeaf.c_str(), 0);
            }
            break;
        case State::Renamed:
            mTempLeaf = mLeaf;
            break;
        case State::SetAside:
            if (IsOurs(mLeaf))
                ::unlinkat(mFolder, mLeaf.c_str(), 0);
            MoveToFreeName(mFolder, mOlderLeaf, mLeaf);
            break;
        case State::None:
            break;
        }
        mState = State::None;
        // Only this run's own file goes: another run's backup of the same
        // original may have taken the name since.
        if (IsOurs(mTempLeaf))
            ::unlinkat(mFolder, mTempLeaf.c_str(), 0);
        mTempLeaf.clear();
    }

    void Done() {
        if (mState == State::Exchanged || mState == State::SetAside) {
            // Only the older backup goes: a file that took its temporary
            // name since stays.
            if (mOlderFd < 0 || Shows(mFolder, mOlderLeaf, mOlderPrint))
                ::unlinkat(mFolder, mOlderLeaf.c_str(), 0);
            FileOperationDone();
        }
        mState = State::None;
    }

private:
    enum class State { None, Renamed, Exchanged, SetAside };

    // One try at putting the temporary name under the backup name; false
    // when a name went or came in the meantime.
    bool PlaceOnce() {
        struct stat older {};
        if (::fstatat(mFolder, mLeaf.c_str(), &older, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                throw ErrnoError(errno, mName);
            if (MoveToFreeName(mFolder, mTempLeaf, mLeaf)) {
                mState = State::Renamed;
                return true;
            }
            // A backup came, or the temporary name went: the next pass sees
            // which.
            if (errno == EEXIST || errno == ENOENT)
                return false;
            throw ErrnoError(errno, mName);
        }
        if (S_ISDIR(older.st_mode))
            throw ErrnoError(EISDIR, mName);
        HoldOlder();
        if (::renameat2(mFolder, mTempLeaf.c_str(), mFolder, mLeaf.c_str(), RENAME_EXCHANGE) == 0) {
            mState = State::Exchanged;
            mOlderLeaf = mTempLeaf;
            return true;
        }
        if (errno == ENOENT) {
            ReleaseOlder();
            return false;
        }
        if (errno != EINVAL)
            throw ErrnoError(errno, mName);
        // A file system that cannot swap two names: the older backup moves
        // aside first, so that it can come back.
        const std::string aside = MoveToTempName(mFolder, GetFolder(mName), mLeaf, mPrefix);
        if (aside.empty()) {
            const int failure = errno;
            ReleaseOlder();
            if (failure == ENOENT)
                return false;
            throw ErrnoError(failure, mName);
        }
        mOlderLeaf = aside;
        if (MoveToFreeName(mFolder, mTempLeaf, mLeaf)) {
            mState = State::SetAside;
            return true;
        }
        const int failure = errno;
        MoveToFreeName(mFolder, mOlderLeaf, mLeaf);
        ReleaseOlder();
        if (failure == EEXIST || failure == ENOENT)
            return false;
        throw ErrnoError(failure, mName);
    }

    // What a placement moved under the backup name was not the original (a
    // temporary name taken by another file): it goes back, and the older
    // backup with it.
    void GiveBack() noexcept {
        switch (mState) {
        case State::Exchanged:
            ::renameat2(mFolder, mOlderLeaf.c_str(), mFolder, mLeaf.c_str(), RENAME_EXCHANGE);
            break;
        case State::Renamed:
            MoveToFreeName(mFolder, mLeaf, mTempLeaf);
            break;
        case State::SetAside:
            MoveToFreeName(mFolder, mLeaf, mTempLeaf);
            MoveToFreeName(mFolder, mOlderLeaf, mLeaf);
            break;
        case State::None:
            break;
        }
        mState = State::None;
        ReleaseOlder();
        if (mLinked && ShowsHeldNow(mTempLeaf))
            ::unlinkat(mFolder, mTempLeaf.c_str(), 0);
        // The temporary name is another's now.
        mTempLeaf.clear();
        CloseQuietly(mCopyFd);
        mCopyLock.Release();
    }

    // True when leaf is the file this placement made (the held file's second
    // name, or its copy) and shows the original, or, for a second name, what
    // the held file holds now, or, for a copy, what was written to it.
    bool IsOurs(const std::string &leaf) const noexcept {
        if (leaf.empty())
            return false;
        const int fd =
            ::openat(mFolder, leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat named {};
        struct stat kept {};
        const bool same = ::fstat(fd, &named) == 0 &&
                          ::fstat(mCopyFd >= 0 ? mCopyFd : mHeld.Descriptor(), &kept) == 0 &&
                          SameFile(named, kept);
        ::close(fd);
        return same && (Shows(mFolder, leaf, mHeld.Print()) || (mLinked && ShowsHeldNow(leaf)) ||
                        (!mLinked && Shows(mFolder, leaf, mCopyWritten)));
    }

    // True when leaf shows what the held file holds now: a second name of it
    // that an edit written in place since the run read it has changed too.
    bool ShowsHeldNow(const std::string &leaf) const noexcept {
        const std::optional<Fingerprint> now = PrintIfReadable(mHeld.Descriptor(), mName);
        return now && Shows(mFolder, leaf, *now);
    }

    // The older backup, held in use while it sits under a temporary name,
    // so that no clean-up takes it for one a stopped run left.
    void HoldOlder() {
        ReleaseOlder();
        mOlderFd = ::openat(mFolder, mLeaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (mOlderFd < 0)
            return;
        mOlderLock = InUseLock(mOlderFd);
        try {
            mOlderPrint = PrintOf(mOlderFd, mName);
        } catch (...) {
            ReleaseOlder();
        }
    }

    void ReleaseOlder() noexcept {
        CloseQuietly(mOlderFd);
        mOlderLock.Release();
    }

    // The original under a fresh temporary name: a second name of the held
    // file where the folder gives one and it shows the original, else a
    // flushed copy read through the held descriptor.
    void MakeTemporary() {
        // A second name of the held file that an edit in place has changed.
        if (IsOurs(mTempLeaf))
            ::unlinkat(mFolder, mTempLeaf.c_str(), 0);
        CloseQuietly(mCopyFd);
        mCopyLock.Release();
        mTempLeaf.clear();
        mLinked = false;
        const std::string folder = GetFolder(mName);
        std::string linked;
        if (KeepsLinksStraight(mFolder) &&
            LinkUnderTempName(mHeld.Descriptor(), mFolder, folder, mPrefix, linked) == 0) {
            // A file system that links by name may have linked another file.
            if (Shows(mFolder, GetFileName(linked), mHeld.Print())) {
                mTempLeaf = GetFileName(linked);
                mLinked = true;
                FileOperationDone();
                return;
            }
            ::unlinkat(mFolder, GetFileName(linked).c_str(), 0);
        }
        std::string copy;
        mCopyFd = CreateTemp(mFolder, folder, mPrefix, copy, mCopyLock);
        mTempLeaf = GetFileName(copy);
        Fingerprint copied;
        // In blocks: the held file may be of any size.
        mCopyWritten = {};
        ReadBlocks(mHeld.Descriptor(), mName, [&](std::string_view block) {
            copied.Add(block);
            WriteAll(mCopyFd, block, mName, &mCopyWritten);
        });
        // The held file was written to in place since the run read it.
        if (!(copied == mHeld.Print())) {
            ::unlinkat(mFolder, mTempLeaf.c_str(), 0);
            mTempLeaf.clear();
            mChanged();
        }
        CopyAttributes(mHeld.Descriptor(), {}, mCopyFd, false, mName);
        if (FlushToDisk(mCopyFd) != 0)
            throw ErrnoError(errno, mName);
        FileOperationDone();
    }

    int mFolder;
    std::string mName;
    std::string mLeaf;
    const HeldFile &mHeld;
    std::string mPrefix;
    std::string mTarget;
    std::function<void()> mChanged;
    // The temporary name that holds the original until it is placed, and
    // whether it is a second name of the held file.
    std::string mTempLeaf;
    bool mLinked = false;
    State mState = State::None;
    int mCopyFd = -1;
    InUseLock mCopyLock;
    // What the copy holds so far: a copy cut short by a full disk is still
    // this placement's own, to remove.
    Fingerprint mCopyWritten;
    // The older backup: held, its print, and the name it sits under once it
    // is set aside.
    int mOlderFd = -1;
    InUseLock mOlderLock;
    Fingerprint mOlderPrint;
    std::string mOlderLeaf;
};

} // namespace

int CreateInUseTemp(const std::string &folder, const std::string &prefix, std::string &name,
                    InUseLock &inUse) {
    const std::string where = folder.empty() ? GetTempFolder() : folder;
    const int folderFd = OpenFolder(where);
    try {
        const int fd = CreateTemp(folderFd, where, prefix, name, inUse);
        ::close(folderFd);
        return fd;
    } catch (...) {
        ::close(folderFd);
        throw;
    }
}

void Fingerprint::Add(std::string_view bytes) {
    // Each word is mixed in by a multiply and a rotation, so that every bit
    // of it reaches every bit of the hash within two words.
    constexpr std::uint64_t Mix = 0x9E3779B97F4A7C15ull;
    auto take = [](std::uint64_t hash, std::uint64_t word) {
        hash = (hash ^ word) * Mix;
        return (hash << 29 | hash >> 35) * Mix;
    };
    const char *at = bytes.data();
    const char *end = at + bytes.size();
    std::uint64_t hash = Hash;
    std::uint64_t tail = Tail;
    std::size_t held = Size % 8;
    Size += bytes.size();
    // Completes the word an earlier call began.
    while (held != 0 && at != end) {
        tail |= static_cast<std::uint64_t>(static_cast<unsigned char>(*at++)) << (8 * held);
        if (++held == 8) {
            hash = take(hash, tail);
            tail = 0;
            held = 0;
        }
    }
    for (; end - at >= 8; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, 8);
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap64(word);
        hash = take(hash, word);
    }
    for (; at != end; ++held)
        tail |= static_cast<std::uint64_t>(static_cast<unsigned char>(*at++)) << (8 * held);
    Hash = hash;
    Tail = tail;
}

InUseLock::InUseLock(int fd) : mFd(::fcntl(fd, F_DUPFD_CLOEXEC, 0)) {
    if (mFd < 0)
        return;
    if (Lock(mFd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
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
        const int result = Lock(mFd, LOCK_EX | LOCK_NB);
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
    std::string bytes = ReadOpenFile(mFd, mPath);
    mPrint = {};
    mPrint.Add(bytes);
    mPrinted = true;
    return bytes;
}

const Fingerprint &HeldFile::Print() const {
    if (!mPrinted) {
        mPrint = PrintOf(mFd, mPath);
        mPrinted = true;
    }
    return mPrint;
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

void SetLastCheckHook(std::function<void()> hook) { LastCheckHook() = std::move(hook); }

void SetLocksKeepNoOneOut(bool on) { LocksKeepNoOneOut() = on; }

FileReplacement::FileReplacement(const std::string &target, const std::string &prefix)
    : mTarget(RealFilePath(target)), mPrefix(prefix), mTargetLeaf(GetFileName(mTarget)),
      mShown(IsTempName(mTargetLeaf, prefix) ? GetFolder(mTarget) : mTarget) {
    mFolder = OpenFolder(GetFolder(mTarget));
    mNumbersHold = KeepsLinksStraight(mFolder);
    try {
        mFd = CreateTemp(mFolder, GetFolder(mTarget), prefix, mTempName, mInUse);
        mTempLeaf = GetFileName(mTempName);
        FileOperationDone();
    } catch (...) {
        Abandon();
        CloseQuietly(mFolder);
        throw;
    }
}

FileReplacement::~FileReplacement() {
    Abandon();
    CloseQuietly(mFolder);
}

void FileReplacement::Abandon() noexcept {
    // Only this replacement's own file goes: a name that shows another
    // file is another's.
    if (HoldsOwnText(mTempLeaf))
        ::unlinkat(mFolder, mTempLeaf.c_str(), 0);
    CloseQuietly(mFd);
    mTempName.clear();
    mTempLeaf.clear();
    mInUse.Release();
    DropKept();
    CloseQuietly(mKeptFd);
    mKeptInUse.Release();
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
    // Copied a piece at a time, each piece sent on its way to the disk at
    // once: the flush that ends the replacement then waits only for the
    // last of them, not for all of a large file.
    constexpr off_t Piece = off_t{1} << 20;
    off_t copied = 0;
    while (copied < size) {
        ssize_t n = ::copy_file_range(fd, &copied, mFd, nullptr,
                                      static_cast<std::size_t>(std::min(Piece, size - copied)), 0);
        if (n > 0) {
            // Only a hint: the flush at the end still decides.
            ::sync_file_range(mFd, 0, 0, SYNC_FILE_RANGE_WRITE);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Where the kernel cannot copy between these two files, the blocks
        // below take over from where it stopped.
        if (n < 0 && errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP &&
            errno != EBADF)
            throw ErrnoError(errno, mShown);
        break;
    }
    // The bytes the kernel copied are read once more through the source to
    // learn what the new file must show; the rest are written from here. On
    // a disk whose file numbers name their files, the new file is known by
    // its number and its length alone, and its print is needed only where a
    // replacement that failed looks for its text under the target's name:
    // the print is then read from the new file itself, and the copied bytes
    // are not read here at all.
    if (copied > 0 && mNumbersHold) {
        mPrintFromFile = true;
        mWritten.Size += static_cast<std::uint64_t>(copied);
    }
    char buffer[65536];
    for (off_t at = mPrintFromFile ? copied : 0; at < size;) {
        ssize_t n = ::pread(
            fd, buffer, static_cast<std::size_t>(std::min<off_t>(sizeof buffer, size - at)), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw ErrnoError(n < 0 ? errno : EIO, source);
        std::string_view block(buffer, static_cast<std::size_t>(n));
        std::size_t done =
            at < copied ? static_cast<std::size_t>(std::min<off_t>(n, copied - at)) : 0;
        mWritten.Add(block.substr(0, done));
        if (done < block.size())
            WriteAll(mFd, block.substr(done), mShown, &mWritten);
        at += n;
    }
    FileOperationDone();
}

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
    WriteAll(mFd, bytes, mShown, &mWritten);
    FileOperationDone();
}

// The new file with the old one's attributes, flushed to the disk. It stays
// open: a temporary name that went can be given to it again.
void FileReplacement::Finish() {
    if (!mBuffer.empty())
        Flush();
    if (mHeld)
        CopyAttributes(mHeld->Descriptor(), {}, mFd, true, mShown);
    else
        CopyAttributes(-1, mTarget, mFd, true, mShown);
    if (FlushToDisk(mFd) != 0)
        throw ErrnoError(errno, mShown);
    FileOperationDone();
}

void FileReplacement::CheckHeld() {
    // The name must still show the bytes the run read: a file system that
    // serves names from a stale map, or gives a new file an old number, can
    // make a replaced file look unchanged by its number.
    if (!mHeld || (mHeld->Unchanged() && Shows(mFolder, mTargetLeaf, mHeld->Print())))
        return;
    RaiseChanged();
}

void FileReplacement::RaiseChanged() {
    if (mChanged)
        mChanged();
    throw ErrnoError(ESTALE, mShown);
}

// Gives the new file the target's name. With a held target the old file
// leaves that name in the same step, by an exchange of the two names, is then
// checked to be the file the run read, and stays under the new file's
// temporary name until Commit is sure of the replacement, so that a failure
// up to then can put it back. Where names cannot be exchanged, a second name
// of its own takes that part.
void FileReplacement::PutInPlace() {
    // Only this replacement's own text takes the target's name: a temporary
    // name that went, or shows another file, ends the replacement.
    if (!HoldsOwnText(mTempLeaf))
        LostTheRace();
    CheckHeld();
    if (LastCheckHook())
        LastCheckHook()();
    if (!mHeld) {
        if (::renameat(mFolder, mTempLeaf.c_str(), mFolder, mTargetLeaf.c_str()) != 0)
            throw ErrnoError(errno, mShown);
        return;
    }
    if (::renameat2(mFolder, mTempLeaf.c_str(), mFolder, mTargetLeaf.c_str(), RENAME_EXCHANGE) ==
        0) {
        mOldLeaf = mTempLeaf;
        mTempLeaf.clear();
    } else {
        // Either name went since the checks.
        if (errno == ENOENT)
            LostTheRace();
        if (errno != EINVAL)
            throw ErrnoError(errno, mShown);
        if (!KeepOld()) {
            PutInPlaceUnkept();
            return;
        }
        PutInPlaceBesideKept();
    }
    FileOperationDone();
    if (!Shows(mFolder, mOldLeaf, mHeld->Print())) {
        // The old file's name was removed by another in the moment since:
        // the new file is in place all the same.
        if (!Present(mFolder, mOldLeaf) && HoldsOwnText(mTargetLeaf)) {
            mOldLeaf.clear();
            return;
        }
        // An edit saved in the moment before the old file left its name:
        // Commit puts it back.
        RaiseChanged();
    }
}

// Where names cannot be exchanged, the held file first gets a second name,
// made, held open and marked in use as a temporary file of the run, and
// checked to show what the run read. False where the disk gives no file a
// second name. A name that a clean-up of another run took in the moment
// before the mark, or that another file has now, is left to it, and the next
// free one is tried.
bool FileReplacement::KeepOld() {
    for (int tries = 0; tries < PlaceTries; ++tries) {
        std::string linked;
        const int failure =
            LinkUnderTempName(mHeld->Descriptor(), mFolder, GetFolder(mTarget), mPrefix, linked);
        if (failure == EPERM || failure == EOPNOTSUPP || failure == ENOSYS || failure == EMLINK)
            return false;
        if (failure == ENOENT)
            LostTheRace();
        if (failure != 0)
            throw ErrnoError(failure, mShown);
        // Until it is open and marked in use, the new name is a stale file to
        // another run's clean-up (on FUSE the mark is the name's own, and the
        // old file's date is old): it may have gone, and the name be another
        // run's file now, which is never taken for the old file.
        mKeptLeaf = GetFileName(linked);
        mKeptFd =
            ::openat(mFolder, mKeptLeaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (mKeptFd >= 0) {
            mKeptInUse = InUseLock(mKeptFd);
            if (!mKeptInUse.Refused() && KeptIsOurs(mKeptLeaf)) {
                const std::optional<Fingerprint> kept = PrintIfReadable(mKeptFd, mShown);
                if (kept && (*kept == mHeld->Print() ||
                             PrintIfReadable(mHeld->Descriptor(), mShown) == kept)) {
                    FileOperationDone();
                    // An edit saved in place before the link shows.
                    if (!(*kept == mHeld->Print()))
                        RaiseChanged();
                    return true;
                }
                // A file system that links by the name it last knew linked
                // the file now under the target's name: another was saved
                // there.
                if (kept && Shows(mFolder, mTargetLeaf, *kept))
                    RaiseChanged();
            }
        }
        mKeptLeaf.clear();
        CloseQuietly(mKeptFd);
        mKeptInUse.Release();
    }
    LostTheRace();
}

// The new file takes the target's name by a plain rename, right after the
// target is seen once more to be the file the run read, so that the name is
// never missing; the old file stays under its second name. An edit written
// into the old file in place up to the rename shows under that name
// afterwards, and is put back as the exchange's is. Only a file renamed over
// the target in the moment between that last look and the rename, one system
// call, is beyond the reach of such a disk.
void FileReplacement::PutInPlaceBesideKept() {
    CheckHeld();
    // The temporary name was checked before the old file was kept: another
    // run may have taken it since.
    if (!HoldsOwnText(mTempLeaf))
        LostTheRace();
    if (::renameat(mFolder, mTempLeaf.c_str(), mFolder, mTargetLeaf.c_str()) != 0)
        throw ErrnoError(errno, mShown);
    mOldLeaf = std::exchange(mKeptLeaf, {});
    mTempLeaf.clear();
}

// Where the disk gives no second names either, the file under the target's
// name is held open and checked to show what the run read, and the new file
// then takes its name by a plain rename. The old file is read once more
// through its descriptor: an edit written into it in place until it lost its
// name goes back under the name as a new file with the same text. A file
// renamed over the target in the moment between the open and the rename is
// lost: nothing on such a disk keeps it.
void FileReplacement::PutInPlaceUnkept() {
    int old =
        ::openat(mFolder, mTargetLeaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (old < 0) {
        if (errno == ENOENT)
            LostTheRace();
        throw ErrnoError(errno, mShown);
    }
    try {
        struct stat status {};
        if (::fstat(old, &status) != 0 || !S_ISREG(status.st_mode) ||
            (mNumbersHold && !SameFile(status, mHeld->Status())) ||
            !(PrintOf(old, mShown) == mHeld->Print()))
            RaiseChanged();
        if (!HoldsOwnText(mTempLeaf))
            LostTheRace();
        if (::renameat(mFolder, mTempLeaf.c_str(), mFolder, mTargetLeaf.c_str()) != 0)
            throw ErrnoError(errno, mShown);
        mTempLeaf.clear();
        FileOperationDone();
        if (!(PrintOf(old, mShown) == mHeld->Print())) {
            // Only over this replacement's own text: a file another put
            // under the name since is the newer still.
            if (HoldsOwnText(mTargetLeaf)) {
                FileReplacement back(mTarget, mPrefix);
                if (::fstat(old, &status) != 0)
                    throw ErrnoError(errno, mShown);
                back.WriteFrom(old, status.st_size, mShown);
                back.Commit();
            }
            RaiseChanged();
        }
    } catch (...) {
        CloseQuietly(old);
        throw;
    }
    CloseQuietly(old);
}

// True when leaf names the old file kept under a second name: on a disk of
// this machine, the very file held open through it; elsewhere a file that
// shows the same bytes by its name as through that descriptor (read by the
// name first: opening it there makes what the descriptor reads current).
bool FileReplacement::KeptIsOurs(const std::string &leaf) const noexcept {
    if (leaf.empty() || mKeptFd < 0)
        return false;
    const int fd = ::openat(mFolder, leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat named {};
    struct stat kept {};
    bool ours = ::fstat(fd, &named) == 0 && ::fstat(mKeptFd, &kept) == 0 &&
                S_ISREG(named.st_mode) && (!mNumbersHold || SameFile(named, kept));
    try {
        ours = ours && (mNumbersHold || PrintOf(fd, leaf) == PrintOf(mKeptFd, leaf));
    } catch (...) {
        ours = false;
    }
    ::close(fd);
    return ours;
}

// The old file's second name goes while the old file still has the target's
// name (or another file took it on purpose), and only where the name is
// still this replacement's: a name a clean-up took is another's now.
void FileReplacement::DropKept() noexcept {
    if (KeptIsOurs(mKeptLeaf))
        ::unlinkat(mFolder, mKeptLeaf.c_str(), 0);
    mKeptLeaf.clear();
}

// A replacement that fails once the old file has left the target's name puts
// it back there, in place of the new one. A file that another put under the
// name meanwhile stays, and the old one then goes where it shows what the run
// read (it was replaced all the same).
void FileReplacement::TakeBack() noexcept {
    if (mOldLeaf.empty())
        return;
    // A second name that another run's clean-up took is no longer the old
    // file's: whatever it names now is not moved.
    if (mKeptFd >= 0 && !KeptIsOurs(mOldLeaf)) {
        mOldLeaf.clear();
        return;
    }
    if (HoldsOwnText(mTargetLeaf)) {
        if (::renameat(mFolder, mOldLeaf.c_str(), mFolder, mTargetLeaf.c_str()) == 0)
            mOldLeaf.clear();
    } else if (!Present(mFolder, mTargetLeaf)) {
        if (MoveToFreeName(mFolder, mOldLeaf, mTargetLeaf))
            mOldLeaf.clear();
    } else if (Shows(mFolder, mOldLeaf, mHeld->Print())) {
        ::unlinkat(mFolder, mOldLeaf.c_str(), 0);
        mOldLeaf.clear();
    }
}

// True when leaf names this replacement's own file with all that was
// written to it: on a disk of this machine, whose file numbers are the
// files' own, the very file it holds open; elsewhere a file that shows the
// same bytes, read back.
bool FileReplacement::HoldsOwnText(const std::string &leaf) const noexcept {
    if (!mNumbersHold || mFd < 0)
        return ShowsWritten(leaf);
    struct stat named {};
    struct stat own {};
    return !leaf.empty() && ::fstatat(mFolder, leaf.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(mFd, &own) == 0 && S_ISREG(named.st_mode) && SameFile(named, own) &&
           static_cast<std::uint64_t>(named.st_size) == mWritten.Size;
}

// True when leaf shows the bytes written: those whose print was taken as
// they were written, or, where the kernel copied some unseen, those the new
// file holds, read through its descriptor while it is open.
bool FileReplacement::ShowsWritten(const std::string &leaf) const noexcept {
    if (!mPrintFromFile)
        return Shows(mFolder, leaf, mWritten);
    if (mFd < 0)
        return false;
    const std::optional<Fingerprint> written = PrintIfReadable(mFd, mShown);
    return written && Shows(mFolder, leaf, *written);
}

// Another program took or removed a name of the replacement: a held target
// counts as changed, any other replacement fails naming its target.
void FileReplacement::LostTheRace() {
    if (mHeld)
        RaiseChanged();
    throw ErrnoError(ESTALE, mShown);
}

// A replacement that failed puts the older backup back, unless another run
// (where locks keep no one out) has put this very text in place meanwhile:
// the backup of the original it replaced then stays.
template <typename Placement> void FileReplacement::KeepOrUndo(Placement &backup) noexcept {
    if (!ShowsWritten(mTargetLeaf)) {
        backup.Undo();
        return;
    }
    try {
        backup.Done();
    } catch (...) {
    }
}

void FileReplacement::Commit() {
    if (mTempName.empty())
        RaiseRuntimeError(errInvalidCall);
    if (!mBackupName.empty() && (!mHeld || GetFolder(mBackupName) != GetFolder(mTarget)))
        RaiseRuntimeError(errInvalidCall);
    std::optional<BackupPlacement> backup;
    try {
        Finish();
        CheckHeld();
        if (!mBackupName.empty()) {
            backup.emplace(mFolder, mBackupName, *mHeld, mPrefix, mTarget,
                           [this] { RaiseChanged(); });
            backup->Place();
        }
        PutInPlace();
    } catch (...) {
        TakeBack();
        if (backup)
            KeepOrUndo(*backup);
        Abandon();
        throw;
    }
    // The replacement is done: what follows only clears away what it no
    // longer needs, and nothing of it can fail the replacement.
    auto quietly = [](auto step) noexcept {
        try {
            step();
        } catch (...) {
        }
    };
    mTempName.clear();
    mTempLeaf.clear();
    CloseQuietly(mFd);
    // The file has its final name: no clean-up can take it for a temporary
    // one any more.
    mInUse.Release();
    quietly(FileOperationDone);
    if (backup)
        quietly([&] { backup->Done(); });
    if (!mOldLeaf.empty()) {
        if (mKeptFd < 0 || KeptIsOurs(mOldLeaf))
            ::unlinkat(mFolder, mOldLeaf.c_str(), 0);
        mOldLeaf.clear();
        quietly(FileOperationDone);
    }
    CloseQuietly(mKeptFd);
    mKeptInUse.Release();
    FolderFlushes::NameAdded(GetFolder(mTarget), mFolder);
    quietly(FileOperationDone);
}

namespace {

// True when the lock this process holds on name keeps a second one out.
// Where locks keep no one out (a share whose locks do not reach between
// machines), a file a live run holds looks just like one a stopped run left,
// and none may go.
bool LocksKeepOthersOut(int folder, const std::string &name) {
    const int other =
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (other < 0)
        return false;
    const bool kept = Lock(other, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(other);
    return kept;
}

bool Before(const struct timespec &a, const struct timespec &b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

} // namespace

void RemoveStaleTempFiles(const std::string &folder, const struct timespec &since,
                          const std::string &prefix) {
    const int folderFd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTempName(name, prefix))
            continue;
        int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && Before(status.st_mtim, since) &&
            Lock(fd, LOCK_EX | LOCK_NB) == 0 && LocksKeepOthersOut(folderFd, name)) {
            // Still the file that was checked, not one that took its name since.
            struct stat now {};
            if (::fstatat(folderFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                SameFile(now, status))
                ::unlinkat(folderFd, name.c_str(), 0);
        }
        ::close(fd);
    }
    ::close(folderFd);
}

void ReplaceFile(const std::string &path, std::string_view bytes, const std::string &prefix) {
    FileReplacement out(path, prefix);
    out.Write(bytes);
    out.Commit();
}

} // namespace Kelo

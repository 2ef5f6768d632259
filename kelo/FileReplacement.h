#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>

#include "Paths.h"

namespace Kelo {

// What a file holds, in short: its length and a hash of its bytes. A name is
// trusted to show a run's own text only when what it shows has the same
// print: file numbers may change or pass to another file on some file
// systems (FUSE, network shares), the bytes a name shows do not lie.
// Prints are compared only within a run, never stored: the hash may change
// between versions. Bytes are taken eight at a time, and the same bytes give
// the same print however they are split into calls of Add.
struct Fingerprint {
    std::uint64_t Size = 0;
    std::uint64_t Hash = 0x243F6A8885A308D3ull;
    // The last Size % 8 bytes, not yet hashed.
    std::uint64_t Tail = 0;
    void Add(std::string_view bytes);
    bool operator==(const Fingerprint &) const = default;
};

// Tells every run's RemoveStaleTempFiles, in this process or another, that a
// temporary file is in use, for as long as the object lives: a shared lock on
// the file's data, so on every name the file has. A run that was killed
// leaves no lock, and its files become stale.
class InUseLock {
public:
    InUseLock() = default;
    // Locks the file open as fd, on a descriptor of its own: fd may be closed
    // before the lock ends. A lock that another holds is not waited for.
    explicit InUseLock(int fd);
    ~InUseLock();
    InUseLock(InUseLock &&other) noexcept;
    InUseLock &operator=(InUseLock &&other) noexcept;
    InUseLock(const InUseLock &) = delete;
    InUseLock &operator=(const InUseLock &) = delete;

    // True when someone else held an exclusive lock on the file (a clean-up
    // that is about to remove it): the file is not locked. A file system
    // without locks refuses nothing.
    bool Refused() const { return mRefused; }
    // Ends the lock now.
    void Release();

private:
    int mFd = -1;
    bool mRefused = false;
};

// A temporary file created exclusively under the first free
// "<prefix><n>.tmp" of folder (empty: the TEMP folder), open for reading and
// writing, and locked as in use by inUse; a name that another run's clean-up
// holds or took in the moment before the lock is passed over. Returns its
// descriptor and puts its path in name. Errors name the folder: the
// temporary name means nothing to the user.
int CreateInUseTemp(const std::string &folder, const std::string &prefix, std::string &name,
                    InUseLock &inUse);

// A file held open from the moment it is read until the file that replaces
// it is in place, locked against every other run that would replace it. It
// stays open under every name it has, so its number is never another file's
// while it is held.
class HeldFile {
public:
    // Opens path, links followed. A file that cannot be opened raises the
    // system's error naming path; one that another program or run holds a
    // lock on is opened but not Locked.
    explicit HeldFile(const std::string &path);
    ~HeldFile();
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;

    bool Locked() const { return mLocked; }
    // The file as it was when it was opened and locked.
    const struct stat &Status() const { return mStatus; }
    int Descriptor() const { return mFd; }
    // The whole file, read through the descriptor; errors name path.
    std::string Read() const;
    // The print of the file as Read returned it (read now when it was not).
    const Fingerprint &Print() const;
    // True while path still names this very file, with the size and the time
    // of its last change it had when it was opened.
    bool Unchanged() const;

private:
    std::string mPath;
    int mFd = -1;
    bool mLocked = false;
    struct stat mStatus {};
    mutable Fingerprint mPrint;
    mutable bool mPrinted = false;
};

// The one way a whole file is written: the new text goes to a temporary file
// created exclusively beside the file it replaces and held open, is flushed
// to the disk with the old file's mode, owner, group, access list and
// extended attributes, and only then takes the old file's name. The folder is
// held open from the start, and every name is made, checked and moved
// relative to it. Before a name is made to point at new content, what that
// name shows is checked by its bytes to be the replacement's own. The folder is
// flushed once the new name is in place (or by the thread's FolderFlushes).
// Until Commit the target is untouched, and a replacement that is dropped or
// fails removes its temporary files, so a reader only ever sees the whole
// old file or the whole new one. Where the old file's owner or group cannot
// be given to the new one, the replacement fails and the target stays as it
// was: who may read and write the file never changes.
//
// A target that is a symbolic link is written through: the file it points at
// is replaced, the link stays.
//
//   FileReplacement out(path);
//   out.Write(header);
//   while (...) out.Write(block);   // written in blocks, never held whole
//   out.Commit();
class FileReplacement {
public:
    // Creates the temporary file "<prefix><n>.tmp" in the real target's
    // folder. A folder that cannot take it raises the system's error.
    explicit FileReplacement(const std::string &target, const std::string &prefix = TempFilePrefix);
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Appends bytes to the new text.
    void Write(std::string_view bytes);
    // Appends the first size bytes of the file open as fd, read from its
    // start through the descriptor: copied by the kernel from file to file
    // where the system can, else in blocks. A read that fails names source.
    void WriteFrom(int fd, off_t size, const std::string &source);
    // The target is the held file: Commit checks, before it keeps the backup
    // and again right before the new file takes the target's name, that the
    // target still is that file, unchanged, and calls changed (which raises
    // the caller's error) when it is not. The names are then exchanged, and
    // the file that left the target's name must hold what the held file held
    // when it was read: an edit saved in that last moment is put back under
    // its name, and changed is called. Where names cannot be exchanged, the
    // old file is first given a second name of its own, marked in use, and
    // the new file takes the target's name by a plain rename, so that the
    // name is never missing; where the disk gives no second names either,
    // the old file is held open instead and its text is what goes back. The
    // new file takes the held file's mode and attributes.
    void Replaces(const HeldFile &held, std::function<void()> changed);
    // Keeps the held file under backupName, a name in the target's own
    // folder, before the new file takes the target's name: a second name of
    // the same file where the folder allows it, else a flushed copy, and in
    // either case only once its bytes are checked to be the held file's. An
    // older file under backupName is set aside and goes only once the new
    // file is in place; when anything fails before that, it is put back. A
    // backup that cannot be put in place after a bounded number of tries
    // fails the replacement, naming the target.
    void KeepOldAs(const std::string &backupName);
    // Puts the new text in the target's place. Once only; after a failure the
    // target and any older backup are as they were and no temporary file of
    // the replacement is left.
    void Commit();

    // The file that is replaced, links followed.
    const std::string &Target() const { return mTarget; }
    const std::string &TempName() const { return mTempName; }

private:
    void Flush();
    void WriteThrough(std::string_view bytes);
    void Finish();
    void CheckHeld();
    [[noreturn]] void RaiseChanged();
    void PutInPlace();
    bool KeepOld();
    void PutInPlaceBesideKept();
    void PutInPlaceUnkept();
    bool KeptIsOurs(const std::string &leaf) const noexcept;
    void DropKept() noexcept;
    void TakeBack() noexcept;
    bool HoldsOwnText(const std::string &leaf) const noexcept;
    bool ShowsWritten(const std::string &leaf) const noexcept;
    [[noreturn]] void LostTheRace();
    template <typename Placement> void KeepOrUndo(Placement &backup) noexcept;
    void Abandon() noexcept;

    std::string mTarget;
    std::string mPrefix;
    // The target's folder, held open, and the target's name in it.
    int mFolder = -1;
    std::string mTargetLeaf;
    // The name errors give: the target, or the folder of a target that is a
    // temporary file itself (its name means nothing to the user).
    std::string mShown;
    std::string mTempName;
    std::string mTempLeaf;
    // What the temporary file holds so far; once mPrintFromFile is set, only
    // its length.
    Fingerprint mWritten;
    // Bytes the kernel copied went unseen (see WriteFrom): the print of what
    // was written is that of the temporary file, read through mFd.
    bool mPrintFromFile = false;
    // Where the old file sits once it has left the target's name, until the
    // replacement is sure.
    std::string mOldLeaf;
    // Where names cannot be exchanged: the second name the old file is kept
    // under while the new file takes the target's name, and the old file
    // held open through it and marked in use, so that no clean-up takes it
    // for a temporary file a stopped run left.
    std::string mKeptLeaf;
    int mKeptFd = -1;
    InUseLock mKeptInUse;
    // Whether the folder's file numbers name their files for as long as one
    // is held open (a disk of this machine, not FUSE or a share).
    bool mNumbersHold = false;
    std::string mBackupName;
    std::string mBuffer;
    const HeldFile *mHeld = nullptr;
    std::function<void()> mChanged;
    int mFd = -1;
    // Held from the temporary file's creation until it has the target's name
    // or is removed.
    InUseLock mInUse;
};

// The whole of bytes as the new content of path, through a FileReplacement.
void ReplaceFile(const std::string &path, std::string_view bytes,
                 const std::string &prefix = TempFilePrefix);

// Removes what runs that were stopped midway left in folder: files named
// "<prefix><n>.tmp" last changed before since and open in no replacement
// (a live one holds a lock on its file). Files of any other name, links and
// folders stay.
void RemoveStaleTempFiles(const std::string &folder, const struct timespec &since,
                          const std::string &prefix = TempFilePrefix);

// For tests only: called right after the check that a held target is
// unchanged that comes before any of its names is changed.
void SetLastCheckHook(std::function<void()> hook);
// For tests only: every lock the replacements and clean-ups take succeeds
// without keeping anyone out, as where locks do not reach between machines.
void SetLocksKeepNoOneOut(bool on);

// For tests only: called right after every step that changes a file or a
// folder on the way to a replaced file (creating, writing, syncing, linking,
// renaming), so that a test can stop the process between any two of them.
void SetFileOperationHook(std::function<void()> hook);
// Reports one such step to the hook.
void FileOperationDone();

} // namespace Kelo

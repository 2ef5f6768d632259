#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Conversions.h"
#include "ErrorInfo.h"
#include "FileReplacement.h"
#include "FuseMount.h"
#include "TempDir.h"

using namespace Kelo;
using TestSupport::FuseMount;
using TestSupport::Listing;
using TestSupport::ReadAll;
using TestSupport::TempDir;
using TestSupport::WriteAll;
namespace fs = std::filesystem;

namespace {

mode_t Mode(const std::string &path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// The raw value of an extended attribute; empty when the file has none.
std::string Attribute(const std::string &path, const char *name) {
    std::string value(4096, '\0');
    ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
    value.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return value;
}

bool Shell(const std::string &command) {
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

} // namespace

// The same bytes give the same print however they come in pieces; a byte
// changed anywhere gives another.
TEST(Fingerprint, DependsOnTheBytesAloneNotOnTheirPieces) {
    std::string bytes;
    for (int i = 0; i < 100; ++i)
        bytes += static_cast<char>(i * 37);
    Fingerprint whole;
    whole.Add(bytes);
    for (const std::size_t piece : {1u, 3u, 7u, 8u, 9u, 64u}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        Fingerprint split;
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            split.Add(std::string_view(bytes).substr(at, piece));
        EXPECT_EQ(whole, split);
    }
    for (const std::size_t at : {0u, 5u, 7u, 8u, 50u, 99u}) {
        SCOPED_TRACE("byte " + std::to_string(at) + " changed");
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x80);
        Fingerprint other;
        other.Add(changed);
        EXPECT_NE(whole, other);
    }
}

TEST(FileReplacement, ReplacesKeepingTheModeAndLeavesNoTemporaryFile) {
    TempDir dir;
    std::string path = dir / "doc.svk";
    WriteAll(path, "old");
    ::chmod(path.c_str(), 0640);
    ReplaceFile(path, "new");
    EXPECT_EQ("new", ReadAll(path));
    EXPECT_EQ(0640u, Mode(path));
    EXPECT_EQ((std::set<std::string>{"doc.svk"}), Listing(dir.Path()));

    // A new file gets what the process's mask allows.
    mode_t mask = ::umask(027);
    ReplaceFile(dir / "fresh.svk", "x");
    ::umask(mask);
    EXPECT_EQ(0640u, Mode(dir / "fresh.svk"));
}

TEST(FileReplacement, WritesInBlocksAndTakesTheNextFreeName) {
    TempDir dir;
    std::string path = dir / "out.rtf";
    WriteAll(dir / "~ok1.tmp", "someone else's");
    std::string expected;
    {
        FileReplacement out(path, "~ok");
        EXPECT_EQ(dir / "~ok2.tmp", out.TempName());
        // Small pieces and pieces larger than the buffer, in any mix.
        for (int i = 0; i < 3000; ++i) {
            std::string piece = i % 1000 == 999 ? std::string(100000, 'a' + i % 26)
                                                : "line " + std::to_string(i) + "\r\n";
            out.Write(piece);
            expected += piece;
        }
        EXPECT_FALSE(fs::exists(path)) << "nothing in place before the commit";
        out.Commit();
    }
    EXPECT_EQ(expected, ReadAll(path));
    EXPECT_EQ((std::set<std::string>{"out.rtf", "~ok1.tmp"}), Listing(dir.Path()));
}

TEST(FileReplacement, ALinkIsWrittenThroughAndStaysALink) {
    TempDir dir;
    fs::create_directory(dir.Path() / "real");
    std::string real = dir / "real/M.bas";
    WriteAll(real, "old");
    ::chmod(real.c_str(), 0600);
    fs::create_symlink("real/M.bas", dir.Path() / "link.bas");
    fs::create_symlink(dir.Path() / "link.bas", dir.Path() / "link2.bas");
    ReplaceFile(dir / "link2.bas", "new");
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.bas"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link2.bas"));
    EXPECT_EQ("new", ReadAll(real));
    EXPECT_EQ(0600u, Mode(real));
    EXPECT_EQ((std::set<std::string>{"M.bas"}), Listing(dir.Path() / "real"));

    // A link to nothing yet gets the file it names.
    fs::create_symlink("real/N.bas", dir.Path() / "dangling.bas");
    ReplaceFile(dir / "dangling.bas", "made");
    EXPECT_EQ("made", ReadAll(dir / "real/N.bas"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "dangling.bas"));

    fs::create_symlink("loop.bas", dir.Path() / "loop.bas");
    EXPECT_THROW(ReplaceFile(dir / "loop.bas", "x"), ErrorInfo);
}

TEST(FileReplacement, AFailureLeavesTheTargetAsItWas) {
    TempDir dir;
    std::string path = dir / "doc.svk";
    WriteAll(path, "old");

    // Dropped before the commit: the old file stays, the temporary goes.
    {
        FileReplacement out(path);
        out.Write("half");
    }
    EXPECT_EQ("old", ReadAll(path));
    EXPECT_EQ((std::set<std::string>{"doc.svk"}), Listing(dir.Path()));

    // The rename fails: a folder holds the name.
    fs::create_directory(dir.Path() / "taken");
    EXPECT_THROW(ReplaceFile(dir / "taken", "x"), ErrorInfo);
    EXPECT_TRUE(fs::is_directory(dir.Path() / "taken"));
    EXPECT_EQ((std::set<std::string>{"doc.svk", "taken"}), Listing(dir.Path()));

    // No temporary file can be made where the target would go.
    EXPECT_EQ(errFileNotFound, [&] {
        try {
            ReplaceFile(dir / "missing/doc.svk", "x");
        } catch (const ErrorInfo &error) {
            return error.Number;
        }
        return 0;
    }());

    // Messages name the user's file or folder, never a temporary name.
    const struct {
        std::string target;
        std::string named;
    } failures[] = {{dir / "taken", dir / "taken"}, {dir / "missing/doc.svk", dir / "missing/"}};
    for (const auto &failure : failures) {
        SCOPED_TRACE(failure.target);
        std::string description;
        try {
            ReplaceFile(failure.target, "x");
        } catch (const ErrorInfo &error) {
            description = error.Description;
        }
        EXPECT_TRUE(description.ends_with(": " + failure.named)) << description;
    }
}

TEST(FileReplacement, TheHookSeesEveryStep) {
    TempDir dir;
    int steps = 0;
    SetFileOperationHook([&] { ++steps; });
    ReplaceFile(dir / "a.txt", "x");
    SetFileOperationHook({});
    // Created, written, closed, renamed, folder synced.
    EXPECT_EQ(5, steps);
}

// A file another run put under the temporary name (after removing the name
// this replacement made) is never the one that takes the target's name.
TEST(FileReplacement, OnlyItsOwnFileTakesTheTargetsName) {
    TempDir dir{TempDir::OnBuildDisk{}};
    const std::string path = dir / "doc.svk";
    WriteAll(path, "old");
    std::string taken;
    {
        FileReplacement out(path);
        out.Write("new");
        taken = out.TempName();
        fs::remove(taken);
        WriteAll(taken, "another run's");
        EXPECT_THROW(out.Commit(), ErrorInfo);
    }
    EXPECT_EQ("old", ReadAll(path));
    EXPECT_EQ("another run's", ReadAll(taken));
}

// Who may read and write the file stays as it was: the mode, the group, an
// access list with its mask (the group's own entry stays narrower than the
// mask) and the user's attributes; a file without a list gets none from the
// folder's default one.
TEST(FileReplacement, TheNewFileKeepsModeGroupAccessListAndAttributes) {
    TempDir dir{TempDir::OnBuildDisk{}};
    const std::string listed = dir / "listed.bas";
    const std::string plain = dir / "plain.bas";
    WriteAll(listed, "old");
    WriteAll(plain, "old");
    ::chmod(listed.c_str(), 0640);
    ::chmod(plain.c_str(), 0600);
    if (!Shell("setfacl -m u:2003:rw- '" + listed + "'") ||
        !Shell("setfacl -d -m u:2004:rwx '" + dir.Path().string() + "'"))
        GTEST_SKIP() << "no access lists here (setfacl from the acl package)";
    ASSERT_EQ(0, ::setxattr(listed.c_str(), "user.note", "kept", 4, 0));
    if (::geteuid() == 0) {
        ASSERT_EQ(0, ::chown(listed.c_str(), 0, 3000));
    }
    struct stat before {};
    ::stat(listed.c_str(), &before);
    const std::string list = Attribute(listed, "system.posix_acl_access");
    ASSERT_FALSE(list.empty());

    ReplaceFile(listed, "new");
    ReplaceFile(plain, "new");

    struct stat after {};
    ::stat(listed.c_str(), &after);
    EXPECT_EQ("new", ReadAll(listed));
    EXPECT_EQ(list, Attribute(listed, "system.posix_acl_access"));
    EXPECT_EQ("kept", Attribute(listed, "user.note"));
    EXPECT_EQ(before.st_mode, after.st_mode);
    EXPECT_EQ(before.st_gid, after.st_gid);
    EXPECT_EQ("", Attribute(plain, "system.posix_acl_access"));
    EXPECT_EQ(0600u, Mode(plain));
}

namespace {

// The error a call raises; number 0 when it raises none.
ErrorInfo ErrorOf(const std::function<void()> &call) {
    try {
        call();
    } catch (const ErrorInfo &error) {
        return error;
    }
    return {};
}

// The temporary files of a folder that hold text: the names a run makes for
// a backup before it takes the backup's name.
std::vector<fs::path> TempsHolding(const fs::path &folder, const std::string &text) {
    std::vector<fs::path> found;
    for (const auto &entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(TempFilePrefix) &&
            ReadAll(entry.path()) == text)
            found.push_back(entry.path());
    return found;
}

struct HookReset {
    ~HookReset() {
        SetFileOperationHook({});
        SetLastCheckHook({});
    }
};

// Replaces path with "new", keeping its original as the backup beside it.
// The new text "new" is written by the replacement, or, given a file that
// holds it, copied from that file (by the kernel where both are on one disk).
void ReplaceKeepingBackup(const std::string &path, const std::string &backup,
                          const std::string &copiedFrom = {}) {
    const HeldFile held(path);
    held.Read();
    FileReplacement out(path);
    out.Replaces(held, [] { RaiseRuntimeError(errPathAccess, {}, "changed"); });
    out.KeepOldAs(backup);
    if (copiedFrom.empty()) {
        out.Write("new");
    } else {
        const int fd = ::open(copiedFrom.c_str(), O_RDONLY | O_CLOEXEC);
        try {
            out.WriteFrom(fd, 3, copiedFrom);
        } catch (...) {
            ::close(fd);
            throw;
        }
        ::close(fd);
    }
    out.Commit();
}

} // namespace

// Another program removes the name a run made for the backup, at any moment
// of the run: the run makes it again from the file it holds and the backup
// is the original. Removed on every pass, the run gives up after a few and
// says so naming the file, with the file, the older backup and the folder
// as they were.
TEST(FileReplacement, ABackupNameRemovedMidwayIsMadeAgainOrTheRunStops) {
    HookReset reset;
    for (int removeAt = 1; removeAt <= 12; ++removeAt) {
        SCOPED_TRACE("removed after step " + std::to_string(removeAt));
        TempDir dir{TempDir::OnBuildDisk{}};
        const std::string path = dir / "M.bas";
        WriteAll(path, "original");
        WriteAll(dir / "Mbak.bas", "older");
        int step = 0;
        SetFileOperationHook([&] {
            if (++step == removeAt)
                for (const fs::path &temp : TempsHolding(dir.Path(), "original"))
                    fs::remove(temp);
        });
        ReplaceKeepingBackup(path, dir / "Mbak.bas");
        SetFileOperationHook({});
        EXPECT_EQ("new", ReadAll(path));
        EXPECT_EQ("original", ReadAll(dir / "Mbak.bas"));
        EXPECT_EQ((std::set<std::string>{"M.bas", "Mbak.bas"}), Listing(dir.Path()));
    }

    TempDir dir{TempDir::OnBuildDisk{}};
    const std::string path = dir / "M.bas";
    WriteAll(path, "original");
    WriteAll(dir / "Mbak.bas", "older");
    SetFileOperationHook([&] {
        for (const fs::path &temp : TempsHolding(dir.Path(), "original"))
            fs::remove(temp);
    });
    const ErrorInfo error = ErrorOf([&] { ReplaceKeepingBackup(path, dir / "Mbak.bas"); });
    SetFileOperationHook({});
    EXPECT_NE(0, error.Number);
    EXPECT_NE(std::string::npos, error.Description.find(path)) << error.Description;
    EXPECT_EQ("original", ReadAll(path));
    EXPECT_EQ("older", ReadAll(dir / "Mbak.bas"));
    EXPECT_EQ((std::set<std::string>{"M.bas", "Mbak.bas"}), Listing(dir.Path()));
}

namespace {

// The disks an edit is tried on: the build disk, which exchanges two names in
// one step; a bindfs mount, which cannot but gives a file a second name; an
// exFAT disk, which does neither. Those that cannot be mounted here are named
// in Missing.
class EditDisks {
public:
    EditDisks() : mBind(mBindDir), mExFat(mExFatDir, FuseMount::Kind::ExFat) {
        mFolders.push_back({"build disk", mLocal.Path()});
        for (const FuseMount *mount : {&mBind, &mExFat}) {
            const std::string name = mount == &mBind ? "bindfs" : "exFAT";
            if (mount->Mounted())
                mFolders.push_back({name, mount->Path()});
            else
                mMissing += " " + mount->Missing() + ";";
        }
    }
    const std::vector<std::pair<std::string, fs::path>> &Folders() const { return mFolders; }
    const std::string &Missing() const { return mMissing; }

private:
    TempDir mLocal{TempDir::OnBuildDisk{}};
    TempDir mBindDir;
    TempDir mExFatDir;
    FuseMount mBind;
    FuseMount mExFat;
    std::vector<std::pair<std::string, fs::path>> mFolders;
    std::string mMissing;
};

// Another program saves the file: into it in place, or as a new file renamed
// over its name.
void SaveEdit(const fs::path &folder, bool inPlace) {
    if (inPlace) {
        WriteAll(folder / "M.bas", "the user's edit");
    } else {
        WriteAll(folder / "saved.txt", "the user's edit");
        fs::rename(folder / "saved.txt", folder / "M.bas");
    }
}

// What each edit case starts from: the module and its older backup.
void WriteModuleAndOlderBackup(const fs::path &folder) {
    WriteAll(folder / "M.bas", "original");
    WriteAll(folder / "Mbak.bas", "older");
}

// The folder holds the module and its backup alone; both go, for the next
// case.
void ExpectModuleAndBackupAloneThenClear(const fs::path &folder) {
    EXPECT_EQ((std::set<std::string>{"M.bas", "Mbak.bas"}), Listing(folder));
    fs::remove(folder / "M.bas");
    fs::remove(folder / "Mbak.bas");
}

} // namespace

// An edit saved in the moment between the last check and the new file taking
// the name, in place or as a new file renamed over it: the edit stays, the
// run reports the file changed, and the older backup is as it was. So also
// where names cannot be exchanged, with or without second names.
TEST(FileReplacement, AnEditSavedAfterTheLastCheckIsKept) {
    HookReset reset;
    const EditDisks disks;
    for (const auto &[disk, folder] : disks.Folders())
        for (const bool inPlace : {true, false}) {
            SCOPED_TRACE(disk + (inPlace ? ", written in place" : ", renamed over it"));
            const std::string path = folder / "M.bas";
            WriteModuleAndOlderBackup(folder);
            SetLastCheckHook([&] { SaveEdit(folder, inPlace); });
            const ErrorInfo error =
                ErrorOf([&] { ReplaceKeepingBackup(path, folder / "Mbak.bas"); });
            SetLastCheckHook({});
            EXPECT_EQ("changed", error.Description);
            EXPECT_EQ("the user's edit", ReadAll(path));
            EXPECT_EQ("older", ReadAll(folder / "Mbak.bas"));
            ExpectModuleAndBackupAloneThenClear(folder);
        }
    if (!disks.Missing().empty())
        GTEST_SKIP() << "not tried on every disk: needs" << disks.Missing();
}

// A program that holds the file open writes its save into it in the moment
// the new file takes the name: the old file, with the edit, is what the name
// shows afterwards, and the run reports the file changed.
TEST(FileReplacement, AnEditWrittenIntoTheOldFileAsItLeavesTheNameIsKept) {
    HookReset reset;
    const EditDisks disks;
    for (const auto &[disk, folder] : disks.Folders()) {
        SCOPED_TRACE(disk);
        const std::string path = folder / "M.bas";
        WriteModuleAndOlderBackup(folder);
        const int editor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(editor, 0);
        const std::string edit = "the user's edit";
        bool written = false;
        SetFileOperationHook([&] {
            if (!written && ReadAll(path) == "new")
                written = ::pwrite(editor, edit.data(), edit.size(), 0) ==
                          static_cast<ssize_t>(edit.size());
        });
        const ErrorInfo error = ErrorOf([&] { ReplaceKeepingBackup(path, folder / "Mbak.bas"); });
        SetFileOperationHook({});
        ::close(editor);
        EXPECT_TRUE(written);
        EXPECT_EQ("changed", error.Description);
        EXPECT_EQ(edit, ReadAll(path));
        EXPECT_EQ("older", ReadAll(folder / "Mbak.bas"));
        ExpectModuleAndBackupAloneThenClear(folder);
    }
    if (!disks.Missing().empty())
        GTEST_SKIP() << "not tried on every disk: needs" << disks.Missing();
}

// An edit saved after any step of a replacement is never lost: the file ends
// with it, and a run it came too early for says the file changed and leaves
// the older backup as it was; one it came too late for is whole.
TEST(FileReplacement, AnEditSavedAfterAnyStepIsKept) {
    HookReset reset;
    const EditDisks disks;
    for (const auto &[disk, folder] : disks.Folders())
        for (const bool inPlace : {true, false}) {
            constexpr int MostSteps = 40;
            bool editCame = true;
            for (int step = 1; editCame && step <= MostSteps; ++step) {
                SCOPED_TRACE(disk + (inPlace ? ", written in place" : ", renamed over it") +
                             " after step " + std::to_string(step));
                const std::string path = folder / "M.bas";
                WriteModuleAndOlderBackup(folder);
                int steps = 0;
                SetFileOperationHook([&] {
                    if (++steps == step)
                        SaveEdit(folder, inPlace);
                });
                const ErrorInfo error =
                    ErrorOf([&] { ReplaceKeepingBackup(path, folder / "Mbak.bas"); });
                SetFileOperationHook({});
                editCame = steps >= step;
                EXPECT_EQ(editCame ? "the user's edit" : "new", ReadAll(path));
                if (error.Number != 0) {
                    EXPECT_EQ("changed", error.Description);
                    EXPECT_EQ("older", ReadAll(folder / "Mbak.bas"));
                } else {
                    EXPECT_EQ("original", ReadAll(folder / "Mbak.bas"));
                }
                ExpectModuleAndBackupAloneThenClear(folder);
            }
            EXPECT_FALSE(editCame) << "the replacement took more steps than tried";
        }
    if (!disks.Missing().empty())
        GTEST_SKIP() << "not tried on every disk: needs" << disks.Missing();
}

// A step of the replacement that fails (a disk error, a full disk, a refusal)
// at any moment leaves the file, its older backup and the folder as they
// were; past the point where the new file is in place, the replacement is
// whole and the rest is clearing away. So on a local disk and on one that
// cannot exchange names.
TEST(FileReplacement, AFailureAtAnyStepPutsEverythingBack) {
    HookReset reset;
    TempDir fuse;
    const FuseMount mount(fuse);
    for (const bool onFuse : {false, true}) {
        if (onFuse && !mount.Mounted())
            GTEST_SKIP() << "not tried on FUSE: needs " << mount.Missing();
        // The new text written by the replacement, and copied from a file.
        TempDir source{TempDir::OnBuildDisk{}};
        WriteAll(source / "New.bas", "new");
        for (const auto &[code, copiedFrom] : {std::pair<int, std::string>{EIO, ""},
                                               {ENOSPC, ""},
                                               {EPERM, ""},
                                               {EIO, source / "New.bas"},
                                               {ENOSPC, source / "New.bas"}}) {
            constexpr int MostSteps = 40;
            bool failed = true;
            for (int step = 1; failed && step <= MostSteps; ++step) {
                SCOPED_TRACE(std::string(onFuse ? "on bindfs, " : "") + "error " +
                             std::to_string(code) + " after step " + std::to_string(step) +
                             (copiedFrom.empty() ? "" : ", copied"));
                TempDir local{TempDir::OnBuildDisk{}};
                const fs::path folder = onFuse ? mount.Path() : local.Path();
                const std::string path = folder / "M.bas";
                WriteModuleAndOlderBackup(folder);
                int steps = 0;
                SetFileOperationHook([&] {
                    if (++steps == step)
                        throw ErrnoError(code, "the disk");
                });
                const ErrorInfo error =
                    ErrorOf([&] { ReplaceKeepingBackup(path, folder / "Mbak.bas", copiedFrom); });
                SetFileOperationHook({});
                failed = error.Number != 0;
                EXPECT_EQ(failed ? "original" : "new", ReadAll(path));
                EXPECT_EQ(failed ? "older" : "original", ReadAll(folder / "Mbak.bas"));
                ExpectModuleAndBackupAloneThenClear(folder);
            }
            EXPECT_FALSE(failed) << "the replacement never got through";
        }
    }
}

// A disk that fills while the backup is copied (a FUSE disk gives no second
// name to the original) fails the replacement and leaves no part of the copy.
TEST(FileReplacement, ABackupCopyCutShortLeavesNothing) {
    TempDir fuse;
    const FuseMount mount(fuse);
    if (!mount.Mounted())
        GTEST_SKIP() << "no FUSE mount here: needs " << mount.Missing();
    const std::string path = mount / "M.bas";
    const std::string original(256 * 1024, 'o');
    WriteAll(path, original);
    WriteAll(mount / "Mbak.bas", "older");
    const pid_t child = ::fork();
    if (child == 0) {
        // Files may not grow past 64 KiB: the new text fits, the copy not.
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(ErrorOf([&] { ReplaceKeepingBackup(path, mount / "Mbak.bas"); }).Number != 0 ? 0
                                                                                             : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the replacement did not fail";
    EXPECT_EQ(original, ReadAll(path));
    EXPECT_EQ("older", ReadAll(mount / "Mbak.bas"));
    EXPECT_EQ((std::set<std::string>{"M.bas", "Mbak.bas"}), Listing(mount.Path()));
}

// Where names cannot be exchanged, another run takes the new file's temporary
// name in the moment after the old file was given a second name (a clean-up
// took the name, and the run made its own file under it). That file is never
// the one that takes the target's name: it stays, and the target keeps the
// original.
TEST(FileReplacement, AnotherRunsFileUnderItsTemporaryNameNeverTakesTheTargetsName) {
    HookReset reset;
    TempDir fuse;
    const FuseMount mount(fuse);
    if (!mount.Mounted())
        GTEST_SKIP() << "no FUSE mount here: needs " << mount.Missing();
    const std::string path = mount / "M.bas";
    WriteAll(path, "original");
    fs::path others;
    SetFileOperationHook([&] {
        if (!others.empty() || TempsHolding(mount.Path(), "original").empty())
            return;
        others = TempsHolding(mount.Path(), "new").front();
        fs::remove(others);
        WriteAll(others, "another run's");
    });
    const ErrorInfo error = ErrorOf([&] {
        const HeldFile held(path);
        held.Read();
        FileReplacement out(path);
        out.Replaces(held, [] { RaiseRuntimeError(errPathAccess, {}, "changed"); });
        out.Write("new");
        out.Commit();
    });
    SetFileOperationHook({});
    ASSERT_FALSE(others.empty()) << "the old file was never given a second name";
    EXPECT_EQ("changed", error.Description);
    EXPECT_EQ("original", ReadAll(path));
    EXPECT_EQ("another run's", ReadAll(others));
    EXPECT_TRUE(TempsHolding(mount.Path(), "original").empty());
    EXPECT_TRUE(TempsHolding(mount.Path(), "new").empty());
}

// FAT32 and exFAT disks hold no modes or owners: a file is replaced, with its
// backup, and a new one made, with what the disk gives every file, which is
// never more than the old file had.
TEST(FileReplacement, ReplacesOnDisksWithoutPermissions) {
    std::string missing;
    for (const auto kind : {FuseMount::Kind::Fat32, FuseMount::Kind::ExFat}) {
        SCOPED_TRACE(kind == FuseMount::Kind::Fat32 ? "FAT32" : "exFAT");
        TempDir dir;
        const FuseMount mount(dir, kind);
        if (!mount.Mounted()) {
            missing += " " + mount.Missing() + ";";
            continue;
        }
        const std::string path = mount / "M.bas";
        WriteAll(path, "original");
        WriteAll(mount / "Mbak.bas", "older");
        const mode_t before = Mode(path);
        ReplaceKeepingBackup(path, mount / "Mbak.bas");
        EXPECT_EQ("new", ReadAll(path));
        EXPECT_EQ("original", ReadAll(mount / "Mbak.bas"));
        EXPECT_EQ(0u, Mode(path) & ~before);
        ReplaceFile(mount / "P.svk", "made");
        ReplaceFile(mount / "P.svk", "saved");
        EXPECT_EQ("saved", ReadAll(mount / "P.svk"));
        EXPECT_EQ((std::set<std::string>{"M.bas", "Mbak.bas", "P.svk"}), Listing(mount.Path()));
    }
    if (!missing.empty())
        GTEST_SKIP() << "not tried on every disk: needs" << missing;
}

// A backup goes nowhere but beside its file, whatever name the caller gives.
TEST(FileReplacement, ABackupInAnotherFolderIsRefused) {
    TempDir dir;
    const std::string path = dir / "M.bas";
    WriteAll(path, "original");
    WriteAll(dir / "other/Mbak.bas", "someone else's");
    EXPECT_EQ(errInvalidCall,
              ErrorOf([&] { ReplaceKeepingBackup(path, dir / "other/Mbak.bas"); }).Number);
    EXPECT_EQ("original", ReadAll(path));
    EXPECT_EQ("someone else's", ReadAll(dir / "other/Mbak.bas"));
    EXPECT_EQ((std::set<std::string>{"M.bas", "other"}), Listing(dir.Path()));
}

// Where locks keep no one out, a clean-up cannot tell a live run's file from
// a stopped one's, and removes none.
TEST(FileReplacement, NoTemporaryFileIsTakenForStaleWhereLocksKeepNoOneOut) {
    TempDir dir;
    WriteAll(dir / "~svk1.tmp", "a run's new text");
    struct timespec later {};
    ::clock_gettime(CLOCK_REALTIME, &later);
    later.tv_sec += 10;
    SetLocksKeepNoOneOut(true);
    RemoveStaleTempFiles(dir.Path().string(), later);
    SetLocksKeepNoOneOut(false);
    EXPECT_TRUE(fs::exists(dir / "~svk1.tmp"));
    RemoveStaleTempFiles(dir.Path().string(), later);
    EXPECT_FALSE(fs::exists(dir / "~svk1.tmp"));
}

// Errors say why: a backup name too long for the file system, one a folder
// holds, and a temporary folder that takes no file (full, or read-only),
// named as the folder rather than as a temporary name inside it.
TEST(FileReplacement, ErrorsSayWhyAndNameWhatTheUserKnows) {
    {
        TempDir dir;
        const std::string path = dir / (std::string(251, 'm') + ".bas");
        WriteAll(path, "original");
        const std::string backup = dir / (std::string(251, 'm') + "bak.bas");
        const ErrorInfo error = ErrorOf([&] { ReplaceKeepingBackup(path, backup); });
        EXPECT_NE(std::string::npos, error.Description.find("longer than the system allows"))
            << error.Description;
        EXPECT_TRUE(error.Description.ends_with(backup)) << error.Description;
        EXPECT_EQ("original", ReadAll(path));
    }
    {
        TempDir dir;
        const std::string path = dir / "M.bas";
        WriteAll(path, "original");
        fs::create_directory(dir.Path() / "Mbak.bas");
        const ErrorInfo error = ErrorOf([&] { ReplaceKeepingBackup(path, dir / "Mbak.bas"); });
        EXPECT_NE(std::string::npos, error.Description.find("a folder has that name"))
            << error.Description;
        EXPECT_EQ("original", ReadAll(path));
        EXPECT_EQ((std::set<std::string>{"M.bas", "Mbak.bas"}), Listing(dir.Path()));
    }

    TempDir dir{TempDir::OnBuildDisk{}};
    const std::string full = dir / "full";
    const std::string readOnly = dir / "read-only";
    fs::create_directory(full);
    fs::create_directory(readOnly);
    if (!Shell("mount -t tmpfs -o size=64k tmpfs '" + full + "'"))
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    const bool mountedReadOnly = Shell("mount -t tmpfs -o ro tmpfs '" + readOnly + "'");
    struct Unmount {
        std::vector<std::string> Folders;
        ~Unmount() {
            for (const std::string &folder : Folders)
                Shell("umount '" + folder + "'");
        }
    } unmount{{full}};
    if (mountedReadOnly)
        unmount.Folders.push_back(readOnly);

    const ErrorInfo fullError = ErrorOf(
        [&] { ReplaceFile(CreateTempFile(full, TempFilePrefix), std::string(1 << 20, 'x')); });
    EXPECT_TRUE(fullError.Description.starts_with("Disk full")) << fullError.Description;
    EXPECT_TRUE(fullError.Description.ends_with(full + "/")) << fullError.Description;
    if (mountedReadOnly) {
        const ErrorInfo readOnlyError = ErrorOf([&] { CreateTempFile(readOnly, "~ok"); });
        EXPECT_TRUE(readOnlyError.Description.starts_with("Permission denied"))
            << readOnlyError.Description;
        EXPECT_TRUE(readOnlyError.Description.ends_with(readOnly + "/"))
            << readOnlyError.Description;
    }
}

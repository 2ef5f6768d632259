#include "print/RunTempFolder.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "ErrorInfo.h"
#include "Paths.h"

namespace Sorvane {

namespace {

constexpr const char *MarkerName = "~svk.run";
// The name the marker has until it is locked, so that no sweep ever finds
// it under its own name unlocked.
constexpr const char *NewMarkerName = "~svk.new";

std::string MarkerOf(const std::string &folder) { return Kelo::JoinPath(folder, MarkerName); }

// Creates the folder's marker, locked, and returns its open file.
int CreateMarker(const std::string &folder) {
    const std::string passing = Kelo::JoinPath(folder, NewMarkerName);
    const int marker =
        ::open(passing.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (marker < 0)
        throw Kelo::ErrnoError(errno, passing);
    const std::string owner = "Sorvane " + std::to_string(::getpid()) + "\n";
    if (::flock(marker, LOCK_EX | LOCK_NB) != 0 ||
        ::write(marker, owner.data(), owner.size()) != static_cast<ssize_t>(owner.size()) ||
        ::rename(passing.c_str(), MarkerOf(folder).c_str()) != 0) {
        const int error = errno;
        ::close(marker);
        throw Kelo::ErrnoError(error, passing);
    }
    return marker;
}

void RemoveFolder(const std::string &folder, int marker) {
    std::error_code ec;
    // The folder goes while it is still marked in use, so no sweep of
    // another program takes it for one left behind halfway.
    std::filesystem::remove_all(folder, ec);
    if (marker >= 0)
        ::close(marker);
}

// The folders kept for the viewer, each with its marker held locked.
class KeptFolders {
public:
    KeptFolders() = default;
    ~KeptFolders() { RemoveAll(); }
    KeptFolders(const KeptFolders &) = delete;
    KeptFolders &operator=(const KeptFolders &) = delete;

    void Add(std::string folder, int marker) { mFolders.emplace_back(std::move(folder), marker); }
    void RemoveAll() {
        for (const auto &[folder, marker] : mFolders)
            RemoveFolder(folder, marker);
        mFolders.clear();
    }

private:
    std::vector<std::pair<std::string, int>> mFolders;
};

KeptFolders &Kept() {
    static KeptFolders kept;
    return kept;
}

// For a folder that a run of this program made and that no running program
// uses (named as a run folder, a real folder of this user, holding the
// marker as a plain file of this user that nobody holds locked): its marker,
// open and now locked by this program. -1 for anything else.
int LeftBehindMarker(const std::filesystem::path &folder) {
    static const std::regex runFolder(std::string(Kelo::TempFilePrefix) + "[0-9]+\\.tmp");
    if (!std::regex_match(folder.filename().string(), runFolder))
        return -1;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return -1;
    const std::string marker = MarkerOf(folder.string());
    const int file = ::open(marker.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (file < 0)
        return -1;
    if (::fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        ::flock(file, LOCK_EX | LOCK_NB) == 0)
        return file;
    ::close(file);
    return -1;
}

} // namespace

RunTempFolder::RunTempFolder() {
    mPath = Kelo::FirstFreeName({}, Kelo::TempFilePrefix, ".tmp", [](const std::string &name) {
        if (::mkdir(name.c_str(), 0700) == 0)
            return true;
        if (errno != EEXIST)
            throw Kelo::ErrnoError(errno, name);
        return false;
    });
    try {
        mMarker = CreateMarker(mPath);
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
        throw;
    }
}

RunTempFolder::~RunTempFolder() {
    if (mMarker >= 0)
        RemoveFolder(mPath, mMarker);
}

void RunTempFolder::KeepOnly(const std::string &file) {
    std::error_code ec;
    std::vector<std::filesystem::path> others;
    for (const auto &entry : std::filesystem::directory_iterator(mPath, ec))
        if (entry.path() != std::filesystem::path(file) && entry.path().filename() != MarkerName)
            others.push_back(entry.path());
    for (const std::filesystem::path &other : others)
        std::filesystem::remove_all(other, ec);
    Kept().Add(mPath, mMarker);
    mMarker = -1;
}

void RunTempFolder::RemoveKeptFolders() { Kept().RemoveAll(); }

void RunTempFolder::RemoveLeftFolders() {
    std::error_code ec;
    std::vector<std::filesystem::path> folders;
    for (const auto &entry : std::filesystem::directory_iterator(Kelo::GetTempFolder(), ec))
        folders.push_back(entry.path());
    // Each is removed while its marker is locked by this program.
    for (const std::filesystem::path &folder : folders)
        if (const int marker = LeftBehindMarker(folder); marker >= 0)
            RemoveFolder(folder.string(), marker);
}

} // namespace Sorvane

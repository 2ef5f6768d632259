/*
 * Takes path text apart and joins it, picks folders from the environment, and finds, creates and
 * reads files. The splitting functions all rest on FileNameStart and never touch the disk. Most
 * file functions throw an ErrnoError naming the path or folder, while FileExists and CanonicalPath
 * answer without one. ReadFileBytes owns the descriptor that it lends to ReadOpenFile.
 */
#include "Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "ErrorInfo.h"

namespace Kelo {

namespace fs = std::filesystem;

// Follows links, so a link to a regular file counts. Folders and devices do not, and a path that
// cannot be examined gives false.
bool FileExists(const std::string &path) {
    if (path.empty())
        return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

bool IsSeparator(const std::string &path, std::size_t i) {
    char c = path[i];
    // ":" separates only as the drive colon of "C:".
    return c == '/' || c == '\\' || (c == ':' && i == 1);
}

// The index just past the last separator: 2 for "C:a.txt", 0 without a separator, and the full
// length when the path ends in one.
std::size_t FileNameStart(const std::string &path) {
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path, i - 1))
            return i;
    return 0;
}

} // namespace

// The result includes the dot. A dot in a folder name does not count: in "a.b/c" it stands at 1,
// before the file name at 4. A name such as ".profile" is all extension.
std::string GetExtension(const std::string &path) {
    std::size_t start = FileNameStart(path);
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < start)
        return {};
    return path.substr(dot);
}

// Keeps the closing separator, so this and GetFileName together give back the whole path;
// HtmlHelpPage relies on that.
std::string GetFolder(const std::string &path) { return path.substr(0, FileNameStart(path)); }

std::string GetFileName(const std::string &path) { return path.substr(FileNameStart(path)); }

std::string JoinPath(const std::string &folder, const std::string &name) {
    // Without this an empty folder would turn a relative name into one under "/".
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// "docs/Main.chm" gives "docs/help/Main/index.html".
std::string HtmlHelpPage(const std::string &helpFile) {
    std::string name = GetFileName(helpFile);
    std::string extension = GetExtension(name);
    std::string base = name.substr(0, name.size() - extension.size());
    std::string folder = GetFolder(helpFile);
    return folder + "help/" + base + "/index.html";
}

bool HelpFileExists(const std::string &helpFile) {
    // An empty name would otherwise be looked up as "help//index.html" in the current folder.
    return !helpFile.empty() && FileExists(HtmlHelpPage(helpFile));
}

std::string GetTempFolder() {
    for (const char *name : {"TEMP", "TMPDIR"}) {
        const char *value = std::getenv(name);
        if (value && *value)
            return value;
    }
    return "/tmp";
}

// homeFolder is used only below HOME; a folder named by the variable is taken as it stands. An
// empty variable counts as unset.
std::string UserProgramFolder(const char *variable, const char *homeFolder) {
    std::filesystem::path base;
    if (const char *folder = std::getenv(variable); folder && *folder)
        base = folder;
    else if (const char *home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / homeFolder;
    else
        base = "/tmp";
    return (base / "Quorvant" / "Sorvane").string();
}

// Has no upper limit: it ends when take returns true or throws. So take must throw for a failure
// that the next number would not cure.
std::string FirstFreeName(const std::string &folder, const std::string &prefix,
                          const std::string &extension,
                          const std::function<bool(const std::string &)> &take) {
    std::string base = folder.empty() ? GetTempFolder() : folder;
    for (std::uint64_t n = 1;; ++n) {
        std::string name = JoinPath(base, prefix + std::to_string(n) + extension);
        if (take(name))
            return name;
    }
}

std::string CreateTempFile(const std::string &folder, const std::string &prefix,
                           const std::string &extension) {
    return FirstFreeName(folder, prefix, extension, [](const std::string &name) {
        // O_EXCL makes the test and the creation one step, so two processes cannot both take a
        // name. Mode 0600 gives access to the owner alone.
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
        // Only a taken name moves on to the next number; other errors could recur for each one and
        // keep the search going forever.
        if (errno != EEXIST)
            // The folder and why it takes no file: the temporary name means
            // nothing to the user.
            throw ErrnoError(errno, GetFolder(name));
        return false;
    });
}

// Throws in every case, even when the path now exists: a folder gives EISDIR and anything else
// ENOENT.
void RaiseMissingFile(const std::string &path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0)
        throw ErrnoError(S_ISDIR(status.st_mode) ? EISDIR : ENOENT, path);
    // Saved first, because the lstat below may overwrite errno.
    const int code = errno;
    struct stat link {};
    if (code == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        ErrorInfo error = ErrnoError(ENOENT);
        error.Description =
            StandardDescription(errFileNotFound) + " (a link to a file that is not there): " + path;
        throw error;
    }
    throw ErrnoError(code, path);
}

// Follows links in the last part of the path only. The result need not exist, so a file yet to be
// created keeps its own path.
std::string RealFilePath(const std::string &path) {
    // As many links in a row as the system itself follows.
    constexpr int MostLinks = 40;
    std::error_code ec;
    fs::path current = fs::absolute(path, ec);
    if (ec)
        throw ErrnoError(ec.value(), path);
    // The extra pass lets the target of the fortieth link still be accepted.
    for (int links = 0; links <= MostLinks; ++links) {
        if (!fs::is_symlink(fs::symlink_status(current, ec)))
            return current.string();
        fs::path next = fs::read_symlink(current, ec);
        if (ec)
            throw ErrnoError(ec.value(), path);
        // A relative target counts from the link's folder: "/a/link" pointing to "b/file" leads to
        // "/a/b/file".
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    throw ErrnoError(ELOOP, path);
}

// Unlike RealFilePath, resolves links in every part of the path and needs it to exist; on failure
// the path comes back unchanged.
std::string CanonicalPath(const std::string &path) {
    std::error_code ec;
    fs::path resolved = fs::canonical(path, ec);
    return ec ? path : resolved.string();
}

std::string ReadOpenFile(int fd, const std::string &name) {
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        throw ErrnoError(errno, name);
    // Read straight into room of the file's size, taken at once: a buffer
    // grown while reading holds the old and the new copy together. A file
    // that grows meanwhile is read to its end all the same.
    std::string bytes(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)) + 1, '\0');
    // The spare byte leaves room for the read that finds the end: a 10-byte file fills 10 of 11,
    // and the next read returns 0 without any growth.
    std::size_t filled = 0;
    for (;;) {
        // A full buffer must grow first, since a read of zero bytes would look like the end of the
        // file.
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        // Reads at its own offset, so the descriptor's position is neither used nor moved.
        ssize_t n =
            ::pread(fd, bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(filled));
        // A signal interrupted the read before it delivered anything, so it is repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw ErrnoError(errno, name);
        if (n == 0)
            break;
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return bytes;
}

std::string ReadFileBytes(const std::string &path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ErrnoError(errno, path);
    // The descriptor is closed on both ways out, since ReadOpenFile may throw and does not close
    // it.
    try {
        std::string bytes = ReadOpenFile(fd, path);
        ::close(fd);
        return bytes;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

} // namespace Kelo

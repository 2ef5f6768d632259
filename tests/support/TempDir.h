#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>

namespace TestSupport {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempDir {
public:
    TempDir() : TempDir(std::filesystem::temp_directory_path()) {}
    // On the disk the build folder is on, an ordinary one where the system's
    // temporary folder may be held in memory: file numbers, links and times
    // behave there as in the users' own folders.
    struct OnBuildDisk {};
    explicit TempDir(OnBuildDisk) : TempDir(BuildDiskFolder()) {}
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &Path() const { return mPath; }
    std::string operator/(const std::string &name) const { return (mPath / name).string(); }

private:
    explicit TempDir(const std::filesystem::path &under) {
        std::error_code ec;
        std::filesystem::create_directories(under, ec);
        std::string pattern = (under / "sorvane-test-XXXXXX").string();
        char *made = mkdtemp(pattern.data());
        mPath = made ? std::filesystem::path(made) : std::filesystem::path();
    }
    static std::filesystem::path BuildDiskFolder() {
#ifdef SORVANE_BUILD_DISK_DIR
        return SORVANE_BUILD_DISK_DIR;
#else
        return std::filesystem::temp_directory_path();
#endif
    }

    std::filesystem::path mPath;
};

inline std::string ReadAll(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::filesystem::path &path, const std::string &bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The names of the entries directly in a folder.
inline std::set<std::string> Listing(const std::filesystem::path &folder) {
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::string &value) : mName(std::move(name)) {
        if (const char *old = std::getenv(mName.c_str())) {
            mHad = true;
            mOld = old;
        }
        setenv(mName.c_str(), value.c_str(), 1);
    }
    // Unsets the variable for the life of the object.
    struct Unset {};
    ScopedEnv(std::string name, Unset) : ScopedEnv(std::move(name), "") { unsetenv(mName.c_str()); }
    ~ScopedEnv() {
        if (mHad)
            setenv(mName.c_str(), mOld.c_str(), 1);
        else
            unsetenv(mName.c_str());
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    std::string mName;
    std::string mOld;
    bool mHad = false;
};

// Points the key store and the event log at a temporary folder.
class IsolatedSettings {
public:
    IsolatedSettings()
        : mConfig("XDG_CONFIG_HOME", mDir / "config"), mState("XDG_STATE_HOME", mDir / "state"),
          mKeyStore("SORVANE_KEYSTORE_DIR", mDir / "config/Quorvant/Sorvane") {}
    const TempDir &Dir() const { return mDir; }

private:
    TempDir mDir;
    ScopedEnv mConfig;
    ScopedEnv mState;
    ScopedEnv mKeyStore;
};

} // namespace TestSupport

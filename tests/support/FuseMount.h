#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"

namespace TestSupport {

// A FUSE mount in a test's own folder, unmounted when the object goes:
// bindfs over a folder beside it (file numbers and name lookups that are not
// a local disk's, and no exchange of names), or a fresh FAT32 (fusefat) or
// exFAT (exfat-fuse, through a loop device) disk image, which hold no modes
// or owners of their own. Mounted() is false where the tool, /dev/fuse or a
// loop device is missing, and Missing() then says what to install.
class FuseMount {
public:
    enum class Kind { Bind, Fat32, ExFat };

    FuseMount(const TempDir &dir, Kind kind = Kind::Bind)
        : mBacking(dir.Path() / "backing"), mMount(dir.Path() / "mount") {
        std::filesystem::create_directories(mMount);
        const std::string image = (dir.Path() / "disk.img").string();
        switch (kind) {
        case Kind::Bind:
            mMissing = "bindfs and /dev/fuse";
            std::filesystem::create_directories(mBacking);
            mMounted =
                Shell("timeout 20 bindfs '" + mBacking.string() + "' '" + Path().string() + "'");
            break;
        case Kind::Fat32:
            mMissing = "fusefat, dosfstools and /dev/fuse";
            mMounted =
                Shell("truncate -s 40M '" + image + "' && mkfs.vfat -F 32 '" + image +
                      "' && timeout 20 fusefat -o rw+ '" + image + "' '" + Path().string() + "'");
            break;
        case Kind::ExFat: {
            mMissing = "exfat-fuse, exfatprogs, a loop device and /dev/fuse";
            const std::string loop = (dir.Path() / "loop").string();
            if (!Shell("truncate -s 40M '" + image + "' && mkfs.exfat '" + image +
                       "' && losetup -f --show '" + image + "' > '" + loop + "'"))
                break;
            std::getline(std::ifstream(loop), mLoop);
            mMounted =
                Shell("timeout 20 mount.exfat-fuse '" + mLoop + "' '" + Path().string() + "'");
            break;
        }
        }
    }
    ~FuseMount() {
        if (mMounted && !Shell("timeout 20 fusermount3 -u '" + mMount.string() + "'"))
            Shell("timeout 20 umount -l '" + mMount.string() + "'");
        if (!mLoop.empty())
            Shell("losetup -d '" + mLoop + "'");
    }
    FuseMount(const FuseMount &) = delete;
    FuseMount &operator=(const FuseMount &) = delete;

    bool Mounted() const { return mMounted; }
    const std::string &Missing() const { return mMissing; }
    const std::filesystem::path &Path() const { return mMount; }
    std::string operator/(const std::string &name) const { return (mMount / name).string(); }

private:
    static bool Shell(const std::string &command) {
        return std::system(("{ " + command + "; } >/dev/null 2>&1").c_str()) == 0;
    }

    std::filesystem::path mBacking;
    std::filesystem::path mMount;
    std::string mLoop;
    std::string mMissing;
    bool mMounted = false;
};

} // namespace TestSupport

#include "project/DocumentStamp.h"

#include <sys/stat.h>

namespace Sorvane {

namespace {

DocumentStamp StampOf(const std::string &path, const struct stat &status) {
    DocumentStamp stamp;
    stamp.Path = path;
    stamp.Device = status.st_dev;
    stamp.Inode = status.st_ino;
    stamp.Size = status.st_size;
    stamp.Seconds = status.st_mtim.tv_sec;
    stamp.Nanoseconds = status.st_mtim.tv_nsec;
    return stamp;
}

} // namespace

DocumentStamp DocumentStamp::Of(const std::string &path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        DocumentStamp none;
        none.Path = path;
        return none;
    }
    return StampOf(path, status);
}

DocumentStamp DocumentStamp::Of(const std::string &path, const Kelo::HeldFile &held) {
    DocumentStamp stamp = StampOf(path, held.Status());
    stamp.Print = held.Print();
    return stamp;
}

} // namespace Sorvane

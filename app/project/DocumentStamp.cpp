#include "project/DocumentStamp.h"

#include <sys/stat.h>

namespace Sorvane {

DocumentStamp DocumentStamp::Of(const std::string &path) {
    DocumentStamp stamp;
    stamp.Path = path;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return stamp;
    stamp.Device = status.st_dev;
    stamp.Inode = status.st_ino;
    stamp.Size = status.st_size;
    stamp.Seconds = status.st_mtim.tv_sec;
    stamp.Nanoseconds = status.st_mtim.tv_nsec;
    return stamp;
}

} // namespace Sorvane

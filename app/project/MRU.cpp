/*
 * Keeps a capped path list that Add fills at the back and AddFile at the front.
 */
#include "project/MRU.h"

#include "ErrorInfo.h"
#include "Text.h"

namespace Sorvane {

void MRU::Add(const std::string &path) {
    if (mFiles.size() < MaxFiles)
        mFiles.push_back(path);
}

void MRU::AddFile(const std::string &added) {
    // A copy: the path may be one of the entries, which the erase below moves.
    const std::string path = added;
    for (auto it = mFiles.begin(); it != mFiles.end(); ++it) {
        if (Kelo::EqualsNoCase(*it, path)) {
            mFiles.erase(it);
            // The erase invalidated the iterator.
            break;
        }
    }
    // A full list of 255 is cut to 254, so the insert brings it back to 255.
    if (mFiles.size() >= MaxFiles)
        mFiles.resize(MaxFiles - 1);
    mFiles.insert(mFiles.begin(), path);
}

void MRU::Remove(int index) {
    // Called for its range check, which raises before the erase.
    File(index);
    mFiles.erase(mFiles.begin() + (index - 1));
}

const std::string &MRU::File(int index) const {
    if (index < 1 || index > static_cast<int>(mFiles.size()))
        Kelo::RaiseRuntimeError(Kelo::errSubscript);
    return mFiles[static_cast<std::size_t>(index - 1)];
}

} // namespace Sorvane

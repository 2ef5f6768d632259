/*
 * Holds lines in memory until they outgrow a limit, then moves them to a file and sends later
 * lines straight there. SpillFiles makes those files and keeps weak references to them, so one
 * CatchUp call reaches each file still in use, while the HeldLines that owns a file removes it
 * when destroyed.
 */
#include <algorithm>

#include "BodyFile.h"
#include "ErrorInfo.h"
#include "RtfWriter.h"

namespace OutputKelo::Impl {

std::shared_ptr<BodyFile> SpillFiles::Create() {
    // Entries of files already gone are dropped here, which keeps the list from growing with each
    // file ever made.
    std::erase_if(mFiles, [](const std::weak_ptr<BodyFile> &file) { return file.expired(); });
    try {
        auto file = std::make_shared<BodyFile>(mFolder);
        mFiles.push_back(file);
        return file;
    } catch (const Kelo::ErrorInfo &) {
        // Null tells WriteLine to keep its lines in memory, so failing to make a file loses no
        // text.
        return nullptr;
    }
}

void SpillFiles::CatchUp() {
    for (const std::weak_ptr<BodyFile> &held : mFiles)
        if (std::shared_ptr<BodyFile> file = held.lock())
            file->CatchUp();
}

HeldLines::~HeldLines() {
    if (mFile)
        mFile->Remove();
}

void HeldLines::WriteLine(std::string_view line) {
    if (!mFile && mSpills && mText.size() + line.size() + 2 > mNextTry) {
        // Where no file can be made the lines stay in memory, and a file is
        // tried again once they have doubled.
        mFile = mSpills->Create();
        if (!mFile) {
            // If 1000 bytes found no file, the next try comes when the total passes 2000, so
            // failed tries stay few.
            mNextTry = 2 * (mText.size() + line.size() + 2);
        } else {
            // The held lines must reach the sink before the new one to keep their order. Each goes
            // without its CR LF, which the sink adds again.
            FileSink &sink = *mFile->Sink();
            std::string_view text = mText;
            for (std::size_t end; (end = text.find("\r\n")) != std::string_view::npos;
                 text.remove_prefix(end + 2))
                sink.WriteLine(text.substr(0, end));
            // Swapping with an empty string gives the memory back, where clear would normally keep
            // the capacity.
            std::string().swap(mText);
        }
    }
    if (!mFile) {
        mText.append(line);
        mText.append("\r\n");
        return;
    }
    mFile->Sink()->WriteLine(line);
}

void HeldLines::ReadFile(const std::function<void(std::string_view)> &each) const {
    mFile->Sink()->ReadBack(each);
}

} // namespace OutputKelo::Impl

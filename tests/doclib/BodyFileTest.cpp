#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/mount.h>
#include <unistd.h>

#include "DocLibTest.h"
#include "RtfCheck.h"
#include "TempDir.h"

using namespace DocLibTest;
namespace fs = std::filesystem;

namespace {

constexpr std::int32_t DiskFull = 61;

// A disk of 2 MB of its own, held in memory, mounted for the test, so that it
// can be filled and emptied at will. Mounting takes rights a test may lack.
class SmallDisk {
public:
    explicit SmallDisk(fs::path at) : mPath(std::move(at)) {
        fs::create_directories(mPath);
        mMounted = ::mount("tmpfs", mPath.c_str(), "tmpfs", 0, "size=2m") == 0;
    }
    ~SmallDisk() {
        if (mMounted)
            ::umount2(mPath.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool Mounted() const { return mMounted; }
    const fs::path &Path() const { return mPath; }
    // Writes one file until the disk takes no more, in ever smaller pieces.
    void Fill() {
        int fd = ::open((mPath / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(64 * 1024, 'x');
        for (std::size_t size = block.size(); size > 0; size /= 2) {
            while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
            }
        }
        ::close(fd);
    }
    void Empty() { fs::remove(mPath / "filler"); }

private:
    fs::path mPath;
    bool mMounted = false;
};

// The texts of the lines a document holds, without the wrap's line ends.
std::string Text(const std::string &path) {
    std::string rtf = TestSupport::ReadAll(path);
    auto problems = TestSupport::RtfProblems(rtf);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    return WithoutLineEnds(rtf);
}

// Every line from 0 to lines - 1 stands in the text once, in order.
void ExpectLines(const std::string &text, int lines) {
    std::size_t at = 0;
    for (int i = 0; i < lines; ++i) {
        std::size_t found = text.find("{line " + std::to_string(i) + ".", at);
        ASSERT_NE(found, std::string::npos) << "line " << i;
        at = found + 1;
    }
    EXPECT_EQ(text.find("{line " + std::to_string(lines) + "."), std::string::npos);
    EXPECT_EQ(text.find("{line 0.", 1 + text.find("{line 0.")), std::string::npos);
}

} // namespace

// A write the full disk refuses loses nothing: the call that meets the full
// disk, and Finish, raise "Disk full" and change nothing, and the same call
// and Finish succeed once there is room; a Finish whose own end the disk
// refuses keeps the whole body for the next.
TEST(BodyFile, AFullDiskIsReportedAndTheSameCallSucceedsOnceThereIsRoom) {
    TestSupport::TempDir dir;
    SmallDisk disk(dir.Path() / "disk");
    if (!disk.Mounted())
        GTEST_SKIP() << "no right to mount a file system here";
    auto doc = Impl::Document::Create(FixedClock());
    doc->TempPath(disk.Path().string());
    doc->Filename(dir / "Listing.rtf");
    auto section = doc->AddSection();
    int lines = 0;
    auto addLine = [&] {
        section->AddParagraph()->AddTextItem("line " + std::to_string(lines) + "." +
                                             std::string(60, 'x'));
        ++lines;
    };
    disk.Fill();
    Kelo::ErrorInfo error;
    for (bool refused = false; !refused && lines < 100000;) {
        try {
            addLine();
        } catch (const Kelo::ErrorInfo &caught) {
            error = caught;
            refused = true;
        }
    }
    ASSERT_EQ(error.Number, DiskFull) << error.Description;
    EXPECT_EQ(ErrorOf(addLine).Number, DiskFull);
    EXPECT_EQ(ErrorOf([&] { doc->Finish(); }).Number, DiskFull);
    EXPECT_FALSE(doc->Finished());

    disk.Empty();
    addLine();
    // Lines that wait in memory until the end; the disk is full again when
    // Finish writes them.
    for (int i = 0; i < 200; ++i)
        addLine();
    disk.Fill();
    EXPECT_EQ(ErrorOf([&] { doc->Finish(); }).Number, DiskFull);
    EXPECT_FALSE(doc->Finished());
    disk.Empty();
    doc->Finish();
    ExpectLines(Text(doc->ActualFileName()), lines);
    EXPECT_FALSE(fs::exists(doc->BodyFileName()));
    EXPECT_EQ(TestSupport::Listing(disk.Path()), std::set<std::string>{});
}

// The body is held open while it is written and read back through that hold,
// so its folder may go meanwhile: removed, removed and made anew (where a
// later document takes the same name), or renamed.
TEST(BodyFile, TheBodySurvivesItsFolderGoing) {
    const char *const ways[] = {"removed", "made anew", "renamed"};
    for (std::string way : ways) {
        SCOPED_TRACE(way);
        TestSupport::TempDir dir;
        fs::path temp = dir.Path() / "temp";
        fs::create_directories(temp);
        auto doc = Impl::Document::Create(FixedClock());
        doc->TempPath(temp.string());
        doc->Filename(dir / "Listing.rtf");
        auto section = doc->AddSection();
        int lines = 0;
        auto addLines = [&](int count) {
            for (int i = 0; i < count; ++i, ++lines)
                section->AddParagraph()->AddTextItem("line " + std::to_string(lines) + ".");
        };
        addLines(2000);
        std::shared_ptr<Impl::Document> later;
        if (way == "renamed") {
            fs::rename(temp, dir.Path() / "moved");
        } else {
            fs::remove_all(temp);
            if (way == "made anew") {
                fs::create_directories(temp);
                later = Impl::Document::Create(FixedClock());
                later->TempPath(temp.string());
                later->Filename(dir / "Later.rtf");
                later->AddSection()->AddParagraph()->AddTextItem("the later one");
                EXPECT_EQ(later->BodyFileName(), doc->BodyFileName());
            }
        }
        addLines(2000);
        doc->Finish();
        ExpectLines(Text(doc->ActualFileName()), lines);
        if (later) {
            // The name the first body had is the later one's now: it stays.
            EXPECT_TRUE(fs::exists(later->BodyFileName()));
            later->Finish();
            EXPECT_NE(Text(later->ActualFileName()).find("{the later one}"), std::string::npos);
        }
    }
}

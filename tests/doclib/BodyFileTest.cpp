#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DocLibTest.h"
#include "FileReplacement.h"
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

// A document whose body and held rows go into the folder temp.
std::shared_ptr<Impl::Document> NewDocument(const fs::path &temp, const std::string &output) {
    auto doc = Impl::Document::Create(FixedClock());
    doc->TempPath(temp.string());
    doc->Filename(output);
    return doc;
}

// A document with its temporary files on a small disk of its own, to which
// the tests add numbered lines: a line counts once the document has taken it.
struct DocumentOnASmallDisk {
    TestSupport::TempDir Dir;
    SmallDisk Disk{Dir.Path() / "disk"};
    std::shared_ptr<Impl::Document> Doc = NewDocument(Disk.Path(), Dir / "Listing.rtf");
    std::shared_ptr<Section> Body = Doc->AddSection();
    int Lines = 0;

    template <class Container> void AddLine(Container &to) {
        to.AddParagraph()->AddTextItem("line " + std::to_string(Lines) + "." +
                                       std::string(60, 'x'));
        ++Lines;
    }

    // Fills the disk and adds lines until it refuses one, or until there are
    // most lines in all; the error of the refusal.
    Kelo::ErrorInfo FirstRefusal(const std::function<void()> &addLine, int most) {
        Disk.Fill();
        while (Lines < most) {
            try {
                addLine();
            } catch (const Kelo::ErrorInfo &caught) {
                return caught;
            }
        }
        return {};
    }

    // The call the full disk refused, and Finish, raise "Disk full" and leave
    // the document unfinished; once there is room, the same call succeeds.
    void ExpectRefusedUntilThereIsRoom(const std::function<void()> &addLine) {
        EXPECT_EQ(ErrorOf(addLine).Number, DiskFull);
        EXPECT_EQ(ErrorOf([&] { Doc->Finish(); }).Number, DiskFull);
        EXPECT_FALSE(Doc->Finished());
        Disk.Empty();
        addLine();
    }

    // Finishes with room on the disk: every line stands in the output once,
    // and the disk is left empty.
    void ExpectEveryLineOnceThereIsRoom() {
        Disk.Empty();
        Doc->Finish();
        ExpectLines(Text(Doc->ActualFileName()), Lines);
        EXPECT_FALSE(fs::exists(Doc->BodyFileName()));
        EXPECT_EQ(TestSupport::Listing(Disk.Path()), std::set<std::string>{});
    }
};

} // namespace

// A write the full disk refuses loses nothing: the call that meets the full
// disk, and Finish, raise "Disk full" and change nothing, and the same call
// and Finish succeed once there is room; a Finish whose own end the disk
// refuses keeps the whole body for the next.
TEST(BodyFile, AFullDiskIsReportedAndTheSameCallSucceedsOnceThereIsRoom) {
    DocumentOnASmallDisk on;
    if (!on.Disk.Mounted())
        GTEST_SKIP() << "no right to mount a file system here";
    auto addLine = [&] { on.AddLine(*on.Body); };
    const Kelo::ErrorInfo error = on.FirstRefusal(addLine, 100000);
    ASSERT_EQ(error.Number, DiskFull) << error.Description;
    on.ExpectRefusedUntilThereIsRoom(addLine);

    // Lines that wait in memory until the end; the disk is full again when
    // Finish writes them.
    for (int i = 0; i < 200; ++i)
        addLine();
    on.Disk.Fill();
    EXPECT_EQ(ErrorOf([&] { on.Doc->Finish(); }).Number, DiskFull);
    EXPECT_FALSE(on.Doc->Finished());
    on.ExpectEveryLineOnceThereIsRoom();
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
        auto doc = NewDocument(temp, dir / "Listing.rtf");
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
                later = NewDocument(temp, dir / "Later.rtf");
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

// A row too large for memory goes to a file of its own beside the body and
// is handled as the body is: where the disk is full, the call that meets it
// raises "Disk full" naming that file and changes nothing, Finish refuses
// too, and the same call succeeds once there is room. Finish reports a
// document finished only with every line of it in the output.
TEST(BodyFile, ARowBeyondMemoryOnAFullDiskLosesNothing) {
    DocumentOnASmallDisk on;
    if (!on.Disk.Mounted())
        GTEST_SKIP() << "no right to mount a file system here";
    std::shared_ptr<Cell> cell;
    auto addLine = [&] { on.AddLine(*cell); };
    auto addLargeRow = [&] {
        cell = on.Body->AddTable()->AddCell();
        for (int i = 0; i < 4000; ++i)
            addLine();
    };

    addLargeRow();
    const Kelo::ErrorInfo error = on.FirstRefusal(addLine, 30000);
    ASSERT_EQ(error.Number, DiskFull) << error.Description;
    EXPECT_NE(error.Description.find((on.Disk.Path() / "~ok").string()), std::string::npos)
        << error.Description;
    on.ExpectRefusedUntilThereIsRoom(addLine);

    // A second large row whose last lines wait in memory when the disk
    // fills: Finish either meets the full disk and keeps them all for the
    // next, or makes room as it moves the row into the body; it never
    // reports a document finished with less.
    addLargeRow();
    on.Disk.Fill();
    try {
        on.Doc->Finish();
    } catch (const Kelo::ErrorInfo &caught) {
        EXPECT_EQ(caught.Number, DiskFull) << caught.Description;
        EXPECT_FALSE(on.Doc->Finished());
    }
    on.ExpectEveryLineOnceThereIsRoom();
}

namespace {

// The library's temporary files in a folder: "~ok<n>.tmp".
std::set<std::string> LibraryFiles(const fs::path &folder) {
    std::set<std::string> names;
    for (const std::string &name : TestSupport::Listing(folder))
        if (name.rfind("~ok", 0) == 0 && name.ends_with(".tmp") && name.size() > 7 &&
            name.find_first_not_of("0123456789", 3) == name.size() - 4)
            names.insert(name);
    return names;
}

// A program of its own that builds a document and, where stop says, tells
// the test and waits to be killed.
class Client {
public:
    enum Stop { AtWork, WritingTheOutput };

    Client(const fs::path &temp, const fs::path &output, Stop stop) {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        mPid = ::fork();
        if (mPid == 0) {
            ::close(ends[0]);
            Run(temp, output, stop, ends[1]);
            ::_exit(1);
        }
        ::close(ends[1]);
        char stopped = 0;
        EXPECT_EQ(::read(ends[0], &stopped, 1), 1) << "the client ended before its stop";
        ::close(ends[0]);
    }
    ~Client() { Kill(); }
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    void Kill() {
        if (mPid <= 0)
            return;
        ::kill(mPid, SIGKILL);
        ::waitpid(mPid, nullptr, 0);
        mPid = -1;
    }

private:
    static void Run(const fs::path &temp, const fs::path &output, Stop stop, int tell) {
        auto stopHere = [tell] {
            const char stopped = 1;
            if (::write(tell, &stopped, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        };
        try {
            auto doc = NewDocument(temp, output.string());
            auto section = doc->AddSection();
            section->AddParagraph()->AddTextItem("before the row");
            // A row beyond memory, held in a file of its own.
            auto cell = section->AddTable()->AddCell();
            for (int i = 0; i < 4000; ++i)
                cell->AddParagraph()->AddTextItem(std::string(80, 'x'));
            if (stop == AtWork)
                stopHere();
            Kelo::SetFileOperationHook(stopHere);
            doc->Finish();
        } catch (...) {
        }
    }

    pid_t mPid = -1;
};

} // namespace

// A document marks its files in use while it lives; a document started later
// removes those a killed program left (its body, its held row, its output
// half written), and nothing else: not the files of a document at work in
// another process or in this one, not a link of the library's naming nor
// what it points at, not a file of another name.
TEST(BodyFile, FilesOfAKilledProgramGoWhenTheNextDocumentStarts) {
    TestSupport::TempDir dir;
    const fs::path temp = dir.Path() / "temp";
    const fs::path out = dir.Path() / "out";
    fs::create_directories(temp);
    fs::create_directories(out);

    Client(temp, out / "A.rtf", Client::AtWork).Kill();
    EXPECT_EQ(LibraryFiles(temp).size(), 2u) << "a body and a held row";

    Client(temp, out / "B.rtf", Client::WritingTheOutput).Kill();
    EXPECT_EQ(LibraryFiles(out).size(), 1u) << "an output file half written";
    // B's start removed what A left; B's body is left now.
    EXPECT_EQ(LibraryFiles(temp).size(), 1u);

    Client alive(temp, out / "C.rtf", Client::AtWork);
    // C's start removed what B left in the folder; C's body and row are there.
    EXPECT_EQ(LibraryFiles(temp).size(), 2u);

    TestSupport::WriteAll(dir.Path() / "precious.txt", "keep me");
    fs::create_symlink(dir.Path() / "precious.txt", temp / "~ok900.tmp");
    TestSupport::WriteAll(temp / "~okay.tmp", "not ours");
    const std::set<std::string> before = TestSupport::Listing(temp);

    auto doc = NewDocument(temp, (out / "D.rtf").string());
    doc->AddSection()->AddParagraph()->AddTextItem("fresh");
    std::set<std::string> withD = before;
    withD.insert(fs::path(doc->BodyFileName()).filename().string());
    EXPECT_EQ(TestSupport::Listing(temp), withD);
    doc->Finish();
    EXPECT_EQ(TestSupport::Listing(temp), before);
    EXPECT_EQ(TestSupport::Listing(out), std::set<std::string>{"D.rtf"});
    EXPECT_EQ(TestSupport::ReadAll((dir.Path() / "precious.txt").string()), "keep me");

    // Once C is killed, its files go too.
    alive.Kill();
    auto next = Impl::Document::Create(FixedClock());
    next->TempPath(temp.string());
    next->AddSection();
    EXPECT_EQ(TestSupport::Listing(temp),
              (std::set<std::string>{"~ok900.tmp", "~okay.tmp",
                                     fs::path(next->BodyFileName()).filename().string()}));
}

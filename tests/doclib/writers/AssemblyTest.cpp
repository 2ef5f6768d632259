/*
 * Follows a document from its first section to the finished file on disk. Adding a section opens a
 * body file in the temporary folder; Finish puts the header and its tables in front of that body,
 * writes the output and removes the body file. The tests pin the order of the header, how both
 * files are named, and what state a document is left in when either file cannot be written. Most
 * of them share a fixture that points TEMP at a folder of its own, so counting the entries there
 * shows what was left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "DocLibTest.h"
#include "RtfCheck.h"
#include "TempDir.h"
#include "writers/EmitInfo.h"

using namespace DocLibTest;
namespace fs = std::filesystem;

namespace {

// A document whose files go into a temporary folder.
struct FileDocument {
    // The order of these members matters: the folder must exist before TEMP can name it, and TEMP
    // must be set before the document is used. On destruction the document goes first, while its
    // folder is still there to remove a body file from.
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp{"TEMP", dir.Path().string()};
    std::shared_ptr<Impl::Document> doc = Impl::Document::Create(FixedClock());

    // Finishes the document, reads back the file it really wrote and checks its structure. The
    // check does not stop the test, so the caller still gets the text to compare.
    std::string Finished() {
        doc->Finish();
        std::string rtf = TestSupport::ReadAll(doc->ActualFileName());
        auto problems = TestSupport::RtfProblems(rtf);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        return rtf;
    }
};

// Both times come from the fixed clock, 1 May 2024 at 13:05:09, so creation and revision are
// equal.
const char *const Info = "{\\info{\\creatim\\yr2024\\mo5\\dy1\\hr13\\min5\\sec9}"
                         "{\\revtim\\yr2024\\mo5\\dy1\\hr13\\min5\\sec9}{\\version1}}";

} // namespace

TEST(Assembly, FontAndColourTablesComeFirst) {
    FileDocument f;
    auto arial = f.doc->Fonts()->Add("Arial");
    arial->Family(okSwiss);
    f.doc->DefaultFontName("Arial");
    auto p = f.doc->AddSection()->AddParagraph();
    // The lowest byte of a colour is red, so 255 becomes \red255\green0\blue0.
    p->FontFormat()->Color(255);
    p->AddTextItem("red");
    std::string rtf = f.Finished();
    // Only the start is compared. The colour table has to stand ahead of the text, although the
    // colour is used only in the text that follows it.
    const std::string head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                             "{\\colortbl\\red255\\green0\\blue0;}{\\info{\\creatim";
    EXPECT_EQ(rtf.substr(0, head.size()), head);
}

TEST(Assembly, FontTableEntries) {
    FileDocument f;
    auto arial = f.doc->Fonts()->Add("Arial");
    arial->Family(okSwiss);
    arial->AltName("Helvetica");
    // Braces delimit groups in RTF, so those in a font name must come out escaped; a bare one
    // would end the font's entry early.
    f.doc->Fonts()->Add("Odd {name}")->Family(okTech);
    // Fonts are numbered in the order they are added. Two are in the table already, so R becomes
    // \f2 and N becomes \f6.
    const std::pair<const char *, okFontFamily> more[] = {
        {"R", okRoman}, {"M", okModern}, {"S", okScript}, {"D", okDecor}, {"N", okNil}};
    for (auto [name, family] : more)
        f.doc->Fonts()->Add(name)->Family(family);
    // Line ends may fall inside the tables, so they are taken out before the search.
    std::string rtf = WithoutLineEnds(f.Finished());
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fswiss{\\*\\falt Helvetica}Arial;}"
                       "{\\f1\\ftech Odd \\{name\\};}{\\f2\\froman R;}{\\f3\\fmodern M;}"
                       "{\\f4\\fscript S;}{\\f5\\fdecor D;}{\\f6\\fnil N;}}"),
              std::string::npos)
        << rtf;
}

TEST(Assembly, ColoursInTheOrderOfFirstUse) {
    FileDocument f;
    auto p = f.doc->AddSection()->AddParagraph();
    p->AddTextItem("black");
    // The third byte is blue, so this is \blue255. It gets entry 1, as the paragraph's own black
    // already holds entry 0.
    p->AddTextItem("blue")->FontFormat()->Color(0xFF0000);
    // The three colour bytes are zero, but the top byte is not. Entries are told apart by the
    // whole value, so this one gets entry 2 although its written words equal those of entry 0.
    p->AddTextItem("black again")->FontFormat()->Color(0x12000000);
    std::string rtf = WithoutLineEnds(f.Finished());
    EXPECT_NE(rtf.find("{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;"
                       "\\red0\\green0\\blue0;}"),
              std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("{\\cf1 blue}{\\cf2 black again}"), std::string::npos);
}

TEST(Assembly, ADocumentWithoutSectionsIsComplete) {
    FileDocument f;
    std::string rtf = f.Finished();
    // The info group follows the code page directly: with no fonts and no colours, neither the
    // tables nor the \deff word is written.
    const std::string head = std::string("{\\rtf1\\ansi\\ansicpg1252") + Info;
    EXPECT_EQ(rtf.substr(0, head.size()), head);
    EXPECT_NE(rtf.find("\\deftab720"), std::string::npos);
    EXPECT_EQ(rtf.find("fonttbl"), std::string::npos);
    EXPECT_EQ(rtf.find("colortbl"), std::string::npos);
    EXPECT_EQ(rtf.find("deff"), std::string::npos);
    EXPECT_TRUE(f.doc->Finished());
    // A second Finish does nothing; no section can follow.
    f.doc->Finish();
    EXPECT_RAISES(f.doc->AddSection(), okErrTargetEmitted, Emitted("Document"));
}

TEST(Assembly, TheBodyFileGoesWhenTheOutputIsComplete) {
    FileDocument f;
    f.doc->AddSection()->AddParagraph()->AddTextItem("Hello");
    std::string body = f.doc->BodyFileName();
    EXPECT_EQ(body, f.dir / "~ok1.tmp");
    EXPECT_TRUE(fs::exists(body));
    f.Finished();
    EXPECT_FALSE(fs::exists(body));
    // With no Filename set, the output lands in the TEMP folder under a numbered default name.
    EXPECT_EQ(f.doc->ActualFileName(), f.dir / "OutputKelo1.rtf");
}

TEST(Assembly, BodyFilesOfTwoDocumentsAndTheirFolder) {
    FileDocument f;
    auto second = Impl::Document::Create(FixedClock());
    // Adding the section is what claims the body's name, so the order of these two calls decides
    // which document gets number 1.
    f.doc->AddSection();
    second->AddSection();
    EXPECT_EQ(f.doc->BodyFileName(), f.dir / "~ok1.tmp");
    EXPECT_EQ(second->BodyFileName(), f.dir / "~ok2.tmp");

    fs::create_directory(f.dir / "work");
    auto third = Impl::Document::Create(FixedClock());
    // The numbers start again at 1 in another folder, and the trailing slash is not doubled in the
    // resulting path.
    third->TempPath(f.dir / "work/");
    third->AddSection();
    EXPECT_EQ(third->BodyFileName(), f.dir / "work/~ok1.tmp");
}

// A document dropped without Finish takes its body with it; one dropped after
// Finish leaves alone the body of a later document that took the same name.
TEST(Assembly, ADocumentReleasedBeforeFinishTakesItsBodyWithIt) {
    FileDocument f;
    auto p = f.doc->AddSection()->AddParagraph();
    p->AddTextItem("unfinished");
    std::string body = f.doc->BodyFileName();
    EXPECT_TRUE(fs::exists(body));
    // The paragraph is still held through p at this point, yet the body goes with the document.
    f.doc.reset();
    EXPECT_FALSE(fs::exists(body));

    auto finished = Impl::Document::Create(FixedClock());
    finished->AddSection();
    finished->Finish();
    auto later = Impl::Document::Create(FixedClock());
    later->AddSection();
    // The name is free again because the finished document removed its own body. From here on the
    // file belongs to the later document, which is why releasing the finished one must not delete
    // it.
    EXPECT_EQ(later->BodyFileName(), body);
    finished.reset();
    EXPECT_TRUE(fs::exists(body));
    later->Finish();
    // The two entries are the outputs of the finished and the later document; the one dropped
    // early leaves nothing.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir.Path()), fs::directory_iterator()), 2);
}

TEST(Assembly, AMissingBodyFolderIsReportedAndTriedAgain) {
    FileDocument f;
    f.doc->TempPath(f.dir / "missing");
    // The first section is what opens the body file, so a bad folder shows up here and not when
    // the path is set.
    Kelo::ErrorInfo error = ErrorOf([&] { f.doc->AddSection(); });
    EXPECT_EQ(error.Number, Kelo::errFileNotFound);
    EXPECT_FALSE(f.doc->Emitted());
    // Nothing is frozen yet: the folder can be corrected.
    f.doc->TempPath(f.dir.Path().string());
    f.doc->AddSection()->AddParagraph()->AddTextItem("again");
    EXPECT_NE(f.Finished().find("{again}"), std::string::npos);
}

TEST(Assembly, DefaultOutputNamesTakeTheNextNumber) {
    FileDocument f;
    // A default name never replaces an existing file but moves to the next number, unlike a name
    // set through Filename, which does replace one.
    TestSupport::WriteAll(f.dir / "OutputKelo1.rtf", "old");
    EXPECT_TRUE(f.Finished().size() > 3);
    EXPECT_EQ(f.doc->ActualFileName(), f.dir / "OutputKelo2.rtf");
    EXPECT_EQ(TestSupport::ReadAll(f.dir / "OutputKelo1.rtf"), "old");
}

TEST(Assembly, AnExistingFileIsReplacedAndKeepsItsPermissions) {
    FileDocument f;
    std::string target = f.dir / "Code.rtf";
    TestSupport::WriteAll(target, "old");
    ::chmod(target.c_str(), 0640);
    f.doc->Filename(target);
    f.Finished();
    EXPECT_EQ(f.doc->ActualFileName(), target);
    EXPECT_EQ(TestSupport::ReadAll(target).substr(0, 6), "{\\rtf1");
    struct stat info {};
    ::stat(target.c_str(), &info);
    // The mask drops the file type bits that st_mode also carries. Mode 0640 differs from the 0644
    // a new file gets under the common umask 022, so a replacement that lost the old mode would be
    // noticed.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // Only the output remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir.Path()), fs::directory_iterator()), 1);
}

TEST(Assembly, AFileThatCannotBeReplacedGetsANumber) {
    // The number goes in front of an .rtf extension, so Code.rtf becomes Code1.rtf. With no
    // extension or a different one it goes at the very end, as in a.html1.
    struct Row {
        const char *filename;
        const char *blocked;
        const char *actual;
    } rows[] = {
        {"Code.rtf", "Code.rtf", "Code1.rtf"},
        {"Report", "Report", "Report1"},
        {"a.html", "a.html", "a.html1"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.filename);
        FileDocument f;
        // A read-only file, or a folder in the way.
        std::string blocked = f.dir / row.blocked;
        TestSupport::WriteAll(blocked, "keep");
        ::chmod(blocked.c_str(), 0444);
        f.doc->Filename(f.dir / row.filename);
        f.Finished();
        EXPECT_EQ(f.doc->ActualFileName(), f.dir / row.actual);
        EXPECT_EQ(TestSupport::ReadAll(blocked), "keep");
    }
    FileDocument f;
    // One folder has something in it and the other is empty. Neither may be removed to make room,
    // so numbering passes both and ends at Code2.rtf.
    fs::create_directories(f.dir / "Code.rtf/inside");
    fs::create_directories(f.dir / "Code1.rtf");
    f.doc->Filename(f.dir / "Code.rtf");
    f.Finished();
    EXPECT_EQ(f.doc->ActualFileName(), f.dir / "Code2.rtf");
}

TEST(Assembly, AShortFileNameIsWritten) {
    FileDocument f;
    // Given a null buffer, getcwd allocates one, which has to be freed below.
    char *previous = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(f.dir.Path().c_str()), 0);
    f.doc->Filename("ab");
    Kelo::ErrorInfo error;
    // The working directory belongs to the whole process. An error is therefore caught and kept
    // until the directory is restored, and checked only afterwards; if nothing is raised, its
    // number stays 0.
    try {
        f.doc->Finish();
    } catch (const Kelo::ErrorInfo &raised) {
        error = raised;
    }
    EXPECT_EQ(::chdir(previous), 0);
    std::free(previous);
    EXPECT_EQ(error.Number, 0) << error.Description;
    // The relative name is reported as given, not turned into a full path.
    EXPECT_EQ(f.doc->ActualFileName(), "ab");
    EXPECT_EQ(TestSupport::RtfProblems(TestSupport::ReadAll(f.dir / "ab")),
              std::vector<std::string>());
}

// A Finish that cannot write its output file keeps the body, names the file
// the client asked for and leaves no other file; the name can then be
// corrected, and the next Finish writes the whole document. No content can
// follow a Finish, failed or not.
TEST(Assembly, AFailedFinishKeepsTheBodyForTheNext) {
    FileDocument f;
    // This folder is never created, so opening the output fails while the body, which lies in
    // TEMP, is unaffected.
    std::string folder = f.dir / "out";
    f.doc->Filename(folder + "/Listing.rtf");
    auto p = f.doc->AddSection()->AddParagraph();
    p->AddTextItem("text");
    std::string body = f.doc->BodyFileName();
    // The second round shows that a failed attempt changes nothing for the next: same error, same
    // body, still not finished.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        Kelo::ErrorInfo error = ErrorOf([&] { f.doc->Finish(); });
        EXPECT_EQ(error.Number, Kelo::errFileNotFound);
        EXPECT_EQ(error.Description, "File not found: " + folder + "/Listing.rtf");
        EXPECT_FALSE(f.doc->Finished());
        EXPECT_EQ(f.doc->ActualFileName(), "");
        EXPECT_TRUE(fs::exists(body));
        // The single entry is the body file.
        EXPECT_EQ(std::distance(fs::directory_iterator(f.dir.Path()), fs::directory_iterator()), 1);
    }
    // The failed Finish has already closed the document to content and page settings. Filename
    // alone is still accepted below, and after a successful Finish it is refused too.
    EXPECT_RAISES(f.doc->AddSection(), okErrTargetEmitted, Emitted("Document"));
    EXPECT_RAISES(p->AddTextItem("lost"), okErrTargetEmitted, Emitted("Paragraph"));
    EXPECT_RAISES(f.doc->MarginTop(1), okErrTargetEmitted, Emitted("Document"));

    f.doc->Filename(f.dir / "Listing.rtf");
    std::string rtf = f.Finished();
    EXPECT_EQ(f.doc->ActualFileName(), f.dir / "Listing.rtf");
    EXPECT_NE(rtf.find("{text}"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");
    EXPECT_FALSE(fs::exists(body));
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir.Path()), fs::directory_iterator()), 1);
    EXPECT_RAISES(f.doc->Filename("late.rtf"), okErrTargetEmitted, Emitted("Document"));
}

// A Finish that fails before the prologue (the body's folder is missing)
// leaves the document as it was: the folder can be corrected, content added,
// and the file is whole.
TEST(Assembly, AFinishWithoutABodyFolderCanBeTriedAgain) {
    FileDocument f;
    f.doc->TempPath(f.dir / "missing");
    // Here the body could not even be opened, so the document does not count as emitted and still
    // takes sections, in contrast to a Finish that fails on its output file.
    EXPECT_EQ(ErrorOf([&] { f.doc->Finish(); }).Number, Kelo::errFileNotFound);
    EXPECT_FALSE(f.doc->Emitted());
    f.doc->TempPath(f.dir.Path().string());
    f.doc->AddSection()->AddParagraph()->AddTextItem("after");
    std::string rtf = f.Finished();
    EXPECT_NE(rtf.find("{after}"), std::string::npos) << rtf;
}

// The date words come from the calendar day and the time of day of the value,
// to the nearest second: day zero, a date before it, a time that rounds up
// into the next day.
TEST(Assembly, DateWords) {
    // Day 0 is 30 December 1899, and the fraction counts forward from the start of the day even
    // for negative values: -1.5 lies half a day after day -2, which is noon on the 28th. 45413 is
    // 1 May 2024; 86399.6 seconds round up to 86400, which carries into 2 May at midnight.
    struct Row {
        double value;
        const char *words;
    } rows[] = {
        {0, "\\yr1899\\mo12\\dy30\\hr0\\min0\\sec0"},
        {-1.5, "\\yr1899\\mo12\\dy28\\hr12\\min0\\sec0"},
        {45413.0 + 86399.6 / 86400, "\\yr2024\\mo5\\dy2\\hr0\\min0\\sec0"},
        {0.75, "\\yr1899\\mo12\\dy30\\hr18\\min0\\sec0"},
    };
    for (const Row &row : rows) {
        CapturedDocument doc;
        Impl::StringSink sink;
        doc->Writer().Sink(&sink);
        Impl::EmitDateTime(doc.Doc(), Kelo::Date{row.value});
        // The writer buffers its output, so it must be flushed before the sink is read. The sink
        // is then detached because it is declared after the document and so is destroyed before
        // it.
        doc->Writer().FlushOutput();
        doc->Writer().Sink(nullptr);
        EXPECT_EQ(sink.Text(), std::string(row.words) + "\r\n") << row.value;
    }
}

// Time and peak memory of a listing-like document streamed through the
// library: 1,000, 10,000 and 100,000 paragraphs in Courier New, a new section
// every 5,000 lines, finished into an RTF file. BM_StreamListing writes one
// run per line; BM_StreamFullListing writes what a listing uses besides: a
// header and footer with fields per section, a right tab and three runs per
// line, a bookmark pair and a footnote every 100 lines; BM_StreamStyledListing
// applies the print run's styles to every line and run; BM_StreamTablesAndLists
// adds to the plain lines a table of three rows of four cells, with borders
// and shading, on every page (every 60 lines), and puts every tenth line in a
// list of two levels, every third of those drawn in another list's format;
// BM_StreamShapesListing adds to the full listing, on every page, a text-box
// shape and a 200 KiB JPEG picture in a frame;
// BM_StreamLongTable follows the plain lines (1,000 or 200,000) with one
// table of 1,000 rows of four cells, with the row's borders on every side;
// BM_EmbedLargePicture embeds one JPEG of 0 or 50 MiB in a short document;
// BM_PictureRow puts 0 or 50 JPEGs of 700 KiB in line in the cells of one
// table row, which the library holds until the row ends;
// BM_ParagraphsAgainstPython streams 1,000,000 paragraphs of two runs each,
// a line of code and an italic coloured comment, under a header with page
// fields, and has a short Python loop write the same text as RTF by hand, a
// formatted string per paragraph, turn about; it reports the library's wall
// and processor time as ratios of Python's (each at most 1.5).
// Each size is built in a process of its own (this program started again with
// --build-document=, --build-full-listing=, --build-styled-listing=,
// --build-tables=, --build-shapes-listing=, --build-long-table=,
// --build-large-picture=, --build-picture-row= or --build-paragraphs=<n>), so
// its peak resident size (ru_maxrss) is its own. The library streams, so the
// peak at 100,000 lines should stay within 2 MiB of the peak at 1,000, the
// time should grow linearly, and the 50 MiB picture, like the row of 50
// pictures, should add less than 2 MiB to the peak.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "OutputKelo/OutputKelo.h"
#include "StreamedListing.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;

constexpr const char *BuildOption = "--build-document=";
constexpr const char *FullListingOption = "--build-full-listing=";
constexpr const char *StyledListingOption = "--build-styled-listing=";
constexpr const char *TablesOption = "--build-tables=";
constexpr const char *ShapesOption = "--build-shapes-listing=";
constexpr const char *PictureOption = "--build-large-picture=";
constexpr const char *LongTableOption = "--build-long-table=";
constexpr const char *PictureRowOption = "--build-picture-row=";
constexpr const char *ParagraphsOption = "--build-paragraphs=";
constexpr int LongTableRows = 1000;
constexpr int LinesPerSection = 5000;
constexpr int LinesPerPage = 60;

// A line of code as a listing shows it.
std::string CodeLine(int n) {
    return "    If Total(" + std::to_string(n) + ") > Limit Then Total(" + std::to_string(n) +
           ") = Limit ' keep it in range";
}

// A table of three rows of four cells, boxed, the first row shaded.
void AddPageTable(OutputKelo::Section &section, int page) {
    for (int r = 0; r < 3; ++r) {
        auto row = section.AddTable();
        row->Borders()->Items(OutputKelo::okTBorderBottom)->Style(OutputKelo::okBSSingle);
        for (int c = 0; c < 4; ++c) {
            auto cell = row->AddCell();
            cell->Width(1.5);
            for (int side = OutputKelo::okCBorderTop; side <= OutputKelo::okCBorderBottom; ++side)
                cell->Borders()
                    ->Items(static_cast<OutputKelo::okCellBorder>(side))
                    ->Style(OutputKelo::okBSSingle);
            if (r == 0) {
                cell->Background()->Texture(OutputKelo::okTextureShaded);
                cell->Background()->Shading(20);
            }
            cell->AddParagraph()->AddTextItem("Page " + std::to_string(page) + " cell " +
                                              std::to_string(r * 4 + c + 1));
        }
    }
}

// One run per line; with tables, a table on every page and every tenth line
// in a list.
void StreamPlainLines(OutputKelo::Document &doc, int lines, bool withTables = false) {
    doc.Fonts()->Add("Courier New")->Family(OutputKelo::okModern);
    doc.DefaultFontName("Courier New");
    if (withTables) {
        doc.Lists()->Add("Steps")->Levels(2)->Style(OutputKelo::okLNSLetterLower);
        doc.Lists()->Add("Bullets")->Levels(1)->Style(OutputKelo::okLNSBullet);
    }
    std::shared_ptr<OutputKelo::Section> section;
    for (int line = 0; line < lines; ++line) {
        if (line % LinesPerSection == 0)
            section = doc.AddSection();
        if (withTables && line % LinesPerPage == 0)
            AddPageTable(*section, line / LinesPerPage + 1);
        auto paragraph = section->AddParagraph();
        paragraph->FontFormat()->Size(9);
        if (withTables && line % 10 == 0) {
            paragraph->Format()->ListName("Steps");
            paragraph->Format()->ListLevel(line % 20 == 0 ? 1 : 2);
            if (line % 30 == 0)
                paragraph->Format()->ListFormatName("Bullets");
        }
        paragraph->AddTextItem(CodeLine(line));
    }
}

// One table of LongTableRows rows after the lines; each row is held until
// it ends, so the rows leave nothing behind.
void AddLongTable(OutputKelo::Section &section) {
    for (int r = 0; r < LongTableRows; ++r) {
        auto row = section.AddTable();
        for (int side = OutputKelo::okTBorderTop; side <= OutputKelo::okTBorderVertical; ++side)
            row->Borders()
                ->Items(static_cast<OutputKelo::okTableBorder>(side))
                ->Style(OutputKelo::okBSSingle);
        for (int c = 0; c < 4; ++c) {
            auto cell = row->AddCell();
            cell->Width(1.5);
            cell->AddParagraph()->AddTextItem("Row " + std::to_string(r + 1) + " cell " +
                                              std::to_string(c + 1));
        }
    }
}

// The print run's five paragraph styles and two text styles applied to every
// line and run: each line takes "Normal" (or "Procedure" every 20th line) and
// is written as a literal run styled "Literals" and a comment run styled
// "Comments".
void StreamStyledLines(OutputKelo::Document &doc, int lines) {
    doc.Fonts()->Add("Courier New")->Family(OutputKelo::okModern);
    doc.DefaultFontName("Courier New");
    for (const char *name : {"Footers", "Headers Bottom", "Headers Top", "Normal", "Procedure"})
        doc.ParagraphStyles()->Add(name)->FontFormat()->Size(9);
    auto procedure = doc.ParagraphStyles()->Items("Procedure");
    procedure->BasedOn("Normal");
    procedure->Format()->Align(OutputKelo::okAlignRight);
    procedure->TabStops()->Add(7.5, OutputKelo::okTabRight);
    auto comments = doc.TextStyles()->Add("Comments");
    comments->FontFormat()->Size(9);
    comments->FontFormat()->Italic(true);
    comments->FontFormat()->Color(0x008000);
    auto literals = doc.TextStyles()->Add("Literals");
    literals->FontFormat()->Size(9);
    literals->Background()->Texture(OutputKelo::okTextureSolid);
    literals->Background()->Color(0x00FFFF);
    std::shared_ptr<OutputKelo::Section> section;
    for (int line = 0; line < lines; ++line) {
        if (line % LinesPerSection == 0)
            section = doc.AddSection();
        auto paragraph = section->AddParagraph();
        paragraph->StyleName(line % 20 == 0 ? "Procedure" : "Normal");
        std::string code = CodeLine(line);
        std::size_t comment = code.find('\'');
        paragraph->AddTextItem(code.substr(0, comment))->StyleName("Literals");
        paragraph->AddTextItem(code.substr(comment))->StyleName("Comments");
    }
}

// A JPEG file of about the size given: a frame header, then data that the
// library embeds without decoding.
std::string WriteJpeg(const fs::path &folder, std::uintmax_t bytes) {
    static const unsigned char Head[] = {
        0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J',  'F',  'I',  'F',  0x00, 0x01, 0x01, 0x01,
        0x00, 0x60, 0x00, 0x60, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x02, 0x00, 0x03,
        0x00, 0x03, 0x01, 0x11, 0x00, 0x02, 0x11, 0x00, 0x03, 0x11, 0x00, 0xFF, 0xDA, 0x00,
        0x0C, 0x03, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x00, 0x3F, 0x00};
    std::string path = (folder / ("picture" + std::to_string(bytes) + ".jpg")).string();
    std::FILE *file = std::fopen(path.c_str(), "wb");
    std::fwrite(Head, 1, sizeof Head, file);
    std::string block(64 * 1024, '\x5A');
    for (std::uintmax_t written = sizeof Head; written < bytes; written += block.size())
        std::fwrite(block.data(), 1, std::min<std::uintmax_t>(block.size(), bytes - written), file);
    std::fputs("\xFF\xD9", file);
    std::fclose(file);
    return path;
}

// The full listing with a text box and a picture on every page.
void StreamShapesListing(OutputKelo::Document &doc, int lines, const std::string &jpeg) {
    TestSupport::StreamListing(doc, lines, [&](int line) {
        if (line % LinesPerPage != LinesPerPage - 1)
            return;
        auto paragraph = doc.CurrentSection()->AddParagraph();
        auto box = paragraph->AddShape(OutputKelo::okSKTextBox);
        box->Left(5);
        box->Width(2);
        box->Height(0.5);
        box->AddParagraph()->AddTextItem("Checked up to line " + std::to_string(line));
        auto frame = paragraph->AddShape(OutputKelo::okSKPictureFrame);
        frame->Left(5);
        frame->Top(1);
        frame->Fill()->Picture(jpeg);
    });
}

// A short document with one picture of the size given in MiB in line; none
// for 0.
void StreamLargePicture(OutputKelo::Document &doc, int mebibytes, const fs::path &folder) {
    auto paragraph = doc.AddSection()->AddParagraph();
    paragraph->AddTextItem("A large picture:");
    if (mebibytes == 0)
        return;
    auto picture = paragraph->AddShape(OutputKelo::okSKPictureFrame);
    picture->InLine(true);
    picture->Fill()->Picture(WriteJpeg(folder, static_cast<std::uintmax_t>(mebibytes) << 20));
}

// One table row of as many cells as pictures, each cell holding the JPEG in
// line; none for 0.
void StreamPictureRow(OutputKelo::Document &doc, int pictures, const std::string &jpeg) {
    auto section = doc.AddSection();
    section->AddParagraph()->AddTextItem("A row of pictures:");
    if (pictures == 0)
        return;
    auto row = section->AddTable();
    for (int i = 0; i < pictures; ++i) {
        auto cell = row->AddCell();
        cell->Width(0.1);
        auto picture = cell->AddParagraph()->AddShape(OutputKelo::okSKPictureFrame);
        picture->InLine(true);
        picture->Fill()->Picture(jpeg);
    }
}

// Paragraphs of two runs, a line of code and its comment in italics and
// colour, under a header with the page and the number of pages.
void StreamParagraphs(OutputKelo::Document &doc, int paragraphs) {
    auto section = doc.AddSection();
    auto header = section->AddHeader(OutputKelo::okHeader)->AddParagraph();
    header->AddTextItem("Page ");
    header->AddField("PAGE");
    header->AddTextItem(" of ");
    header->AddField("NUMPAGES");
    for (int i = 0; i < paragraphs; ++i) {
        std::string n = std::to_string(i);
        auto paragraph = section->AddParagraph();
        paragraph->AddTextItem("    x = x + " + n);
        auto comment = paragraph->AddTextItem("  ' comment " + n)->FontFormat();
        comment->Italic(true);
        comment->Color(0x008000);
    }
}

// Builds and finishes the document of the option's kind in folder; returns
// the seconds it took.
double BuildDocument(int lines, const char *option, const fs::path &folder) {
    // The pictures are written before the clock starts.
    std::string jpeg = option == ShapesOption       ? WriteJpeg(folder, 200 * 1024)
                       : option == PictureRowOption ? WriteJpeg(folder, 700 * 1024)
                                                    : std::string();
    auto start = std::chrono::steady_clock::now();
    auto doc = OutputKelo::CreateObject("OutputKelo.Document");
    doc->TempPath(folder.string());
    doc->Filename((folder / "Listing.rtf").string());
    if (option == FullListingOption)
        TestSupport::StreamListing(*doc, lines);
    else if (option == StyledListingOption)
        StreamStyledLines(*doc, lines);
    else if (option == TablesOption)
        StreamPlainLines(*doc, lines, true);
    else if (option == ShapesOption)
        StreamShapesListing(*doc, lines, jpeg);
    else if (option == PictureOption)
        StreamLargePicture(*doc, lines, folder);
    else if (option == PictureRowOption)
        StreamPictureRow(*doc, lines, jpeg);
    else if (option == ParagraphsOption)
        StreamParagraphs(*doc, lines);
    else if (option == LongTableOption) {
        StreamPlainLines(*doc, lines);
        AddLongTable(*doc->CurrentSection());
    } else
        StreamPlainLines(*doc, lines);
    doc->Finish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The child's side: build, print the seconds and the file's size, exit.
int RunChild(int lines, const char *option) {
    char pattern[] = "/tmp/bench_Document.XXXXXX";
    if (!::mkdtemp(pattern))
        return 2;
    fs::path folder = pattern;
    double seconds = BuildDocument(lines, option, folder);
    auto bytes = fs::file_size(folder / "Listing.rtf");
    fs::remove_all(folder);
    std::printf("%.9f %llu\n", seconds, static_cast<unsigned long long>(bytes));
    return 0;
}

struct ChildResult {
    // As the child timed its build.
    double Seconds = 0;
    // The whole process: from its start to its end, and its processor time.
    double WallSeconds = 0;
    double ProcessorSeconds = 0;
    double Bytes = 0;
    long MaxRssKiB = 0;
    bool Ok = false;
};

// Processor seconds, user and system, of a usage record.
double ProcessorSeconds(const rusage &usage) {
    auto seconds = [](const timeval &t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Starts this program again to build a document of the given size.
ChildResult RunInChild(int lines, const char *option) {
    ChildResult result;
    int out[2];
    if (::pipe(out) != 0)
        return result;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::string argument = option + std::to_string(lines);
        char *argv[] = {const_cast<char *>("bench_Document"), argument.data(), nullptr};
        ::execv("/proc/self/exe", argv);
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid)
        return result;
    result.WallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.ProcessorSeconds = ProcessorSeconds(usage);
    result.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::sscanf(text.c_str(), "%lf %lf", &result.Seconds, &result.Bytes);
    result.MaxRssKiB = usage.ru_maxrss;
    return result;
}

void StreamInChildren(benchmark::State &state, const char *option) {
    int lines = static_cast<int>(state.range(0));
    long peak = 0;
    double bytes = 0;
    for (auto _ : state) {
        ChildResult child = RunInChild(lines, option);
        if (!child.Ok) {
            state.SkipWithError("the child process failed");
            return;
        }
        state.SetIterationTime(child.Seconds);
        peak = std::max(peak, child.MaxRssKiB);
        bytes = child.Bytes;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["maxrss_KiB"] = static_cast<double>(peak);
    state.counters["paragraphs"] = lines;
    state.counters["time_per_paragraph"] = benchmark::Counter(
        static_cast<double>(lines),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StreamListing(benchmark::State &state) { StreamInChildren(state, BuildOption); }

void BM_StreamFullListing(benchmark::State &state) { StreamInChildren(state, FullListingOption); }
void BM_StreamStyledListing(benchmark::State &state) {
    StreamInChildren(state, StyledListingOption);
}

void BM_StreamTablesAndLists(benchmark::State &state) { StreamInChildren(state, TablesOption); }
void BM_StreamShapesListing(benchmark::State &state) { StreamInChildren(state, ShapesOption); }

// The argument is the picture's size in MiB; 0 embeds none.
void BM_EmbedLargePicture(benchmark::State &state) { StreamInChildren(state, PictureOption); }

// The argument is the number of pictures in the row.
void BM_PictureRow(benchmark::State &state) { StreamInChildren(state, PictureRowOption); }

// The argument is the number of lines before the table.
void BM_StreamLongTable(benchmark::State &state) { StreamInChildren(state, LongTableOption); }

// Each size three times, timed by the child.
void ListingSizes(benchmark::internal::Benchmark *benchmark) {
    benchmark->Arg(1000)
        ->Arg(10000)
        ->Arg(100000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

BENCHMARK(BM_StreamListing)->Apply(ListingSizes);
BENCHMARK(BM_StreamFullListing)->Apply(ListingSizes);
BENCHMARK(BM_StreamStyledListing)->Apply(ListingSizes);
BENCHMARK(BM_StreamTablesAndLists)->Apply(ListingSizes);
BENCHMARK(BM_StreamShapesListing)->Apply(ListingSizes);
BENCHMARK(BM_StreamLongTable)
    ->Arg(1000)
    ->Arg(200000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_PictureRow)
    ->Arg(0)
    ->Arg(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_EmbedLargePicture)
    ->Arg(0)
    ->Arg(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The anchor of BM_ParagraphsAgainstPython: a short Python loop that writes
// the same head and header by hand, then each paragraph as one formatted
// string.
const char *const PythonLoop = R"(import sys
n = int(sys.argv[2])
with open(sys.argv[1], "w", newline="") as f:
    w = f.write
    w("{\\rtf1\\ansi\\ansicpg1252{\\colortbl\\red0\\green0\\blue0;\\red0\\green128\\blue0;}\r\n")
    w("\\sectd{\\header\\pard\\plain{Page }{\\field{\\*\\fldinst{PAGE }}{\\fldrslt{1}}}")
    w("{ of }{\\field{\\*\\fldinst{NUMPAGES }}{\\fldrslt{1}}}}\r\n")
    for i in range(n):
        w("\\pard\\plain{    x = x + %d}{\\i\\cf1  ' comment %d}\\par\r\n" % (i, i))
    w("}\r\n")
)";

// The interpreter python3 names, found once so that no launcher in front of
// it is timed; empty when there is none.
std::string PythonInterpreter() {
    std::FILE *pipe = ::popen("python3 -c 'import sys; print(sys.executable)' 2>/dev/null", "r");
    if (!pipe)
        return {};
    char path[4096] = {};
    bool read = std::fgets(path, sizeof path, pipe) != nullptr;
    ::pclose(pipe);
    std::string text = read ? path : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Runs the Python loop for paragraphs into file; the child's wall and
// processor seconds and peak size, or Ok false.
ChildResult RunPython(const std::string &python, const std::string &file, int paragraphs) {
    ChildResult result;
    std::string count = std::to_string(paragraphs);
    const char *argv[] = {python.c_str(), "-c", PythonLoop, file.c_str(), count.c_str(), nullptr};
    auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (::posix_spawn(&pid, python.c_str(), nullptr, nullptr, const_cast<char *const *>(argv),
                      environ) != 0)
        return result;
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return result;
    result.WallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.ProcessorSeconds = ProcessorSeconds(usage);
    result.MaxRssKiB = usage.ru_maxrss;
    result.Bytes = static_cast<double>(fs::file_size(file));
    return result;
}

// The library and the Python loop, turn about, each as a process of its own
// timed whole, start included.
void BM_ParagraphsAgainstPython(benchmark::State &state) {
    const int paragraphs = static_cast<int>(state.range(0));
    const std::string python = PythonInterpreter();
    char pattern[] = "/tmp/bench_Document.XXXXXX";
    if (python.empty() || !::mkdtemp(pattern)) {
        state.SkipWithError("no python3 or no folder");
        return;
    }
    fs::path folder = pattern;
    ChildResult library;
    ChildResult anchor;
    for (auto _ : state) {
        ChildResult took = RunInChild(paragraphs, ParagraphsOption);
        ChildResult loop = RunPython(python, (folder / "Python.rtf").string(), paragraphs);
        if (!took.Ok || !loop.Ok) {
            state.SkipWithError("a child process failed");
            break;
        }
        library.WallSeconds += took.WallSeconds;
        library.ProcessorSeconds += took.ProcessorSeconds;
        library.MaxRssKiB = std::max(library.MaxRssKiB, took.MaxRssKiB);
        library.Bytes = took.Bytes;
        anchor.WallSeconds += loop.WallSeconds;
        anchor.ProcessorSeconds += loop.ProcessorSeconds;
        anchor.Bytes = loop.Bytes;
        state.SetIterationTime(took.WallSeconds);
    }
    fs::remove_all(folder);
    auto perIteration = [&](double seconds) {
        return seconds / static_cast<double>(state.iterations());
    };
    state.counters["library_s"] = perIteration(library.WallSeconds);
    state.counters["python_s"] = perIteration(anchor.WallSeconds);
    state.counters["ratio"] = anchor.WallSeconds > 0 ? library.WallSeconds / anchor.WallSeconds : 0;
    // The same in processor time, which other work on the machine bends less.
    state.counters["library_cpu_s"] = perIteration(library.ProcessorSeconds);
    state.counters["python_cpu_s"] = perIteration(anchor.ProcessorSeconds);
    state.counters["cpu_ratio"] =
        anchor.ProcessorSeconds > 0 ? library.ProcessorSeconds / anchor.ProcessorSeconds : 0;
    state.counters["maxrss_KiB"] = static_cast<double>(library.MaxRssKiB);
    state.counters["library_bytes"] = library.Bytes;
    state.counters["python_bytes"] = anchor.Bytes;
}

BENCHMARK(BM_ParagraphsAgainstPython)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        for (const char *option :
             {BuildOption, FullListingOption, StyledListingOption, TablesOption, ShapesOption,
              PictureOption, LongTableOption, PictureRowOption, ParagraphsOption})
            if (std::strncmp(argv[i], option, std::strlen(option)) == 0)
                return RunChild(std::atoi(argv[i] + std::strlen(option)), option);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

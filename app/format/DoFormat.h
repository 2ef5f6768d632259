#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "format/FileFacts.h"
#include "format/LineWriter.h"

namespace Sorvane {

struct RawText;

class FormatLines;
class FormatOptions;
class PassProgress;
class Progress;

// The reformatter's engine: one per project. A run reads a source file into
// logical lines, runs the formatting passes over them in their fixed order,
// writes the result and puts it in place.
//
// Source files are bytes: every byte the run does not mean to change is
// written back unchanged. Each line keeps its own end (CR LF, LF or CR); the
// lines the passes add or split get the end most lines of the file have, CR
// LF in a file without any. A UTF-8 mark before the first line stays there,
// and the run reads and writes the lines as if it were not. UTF-16 text
// (errUtf16Source) and bytes holding a NUL (errNulSource) are refused and
// left as they are.
class DoFormat {
public:
    // Formats fileName by options. With outName empty
    // the file is replaced in place, after a backup when the options ask for
    // one; otherwise the result goes to outName, replacing what was there, and
    // fileName is left alone. Returns the name of the file that now holds the
    // result.
    //
    // An in-place result larger than MaxFileSize, which the project would
    // then refuse to open, is not written: the source keeps its bytes, no
    // backup is made, and the run raises errResultTooLarge.
    //
    // A run of a file longer than 500 lines starts the reporter when nobody has
    // started it. A cancel, or any failure, leaves the source file exactly as it
    // was and no temporary file behind; the error comes back unchanged.
    std::string Process(const std::string &fileName, const std::string &outName,
                        const FormatOptions &options, Progress &progress);
    // The same, reporting to nobody.
    std::string Process(const std::string &fileName, const std::string &outName,
                        const FormatOptions &options);

    // The run in memory: the bytes of a source file in, the formatted bytes out.
    static std::string FormatText(const std::string &source, const FormatOptions &options,
                                  PassProgress &progress);
    // The same, a file of more than sectionLines physical lines (none: 0)
    // formatted in sections of at least that many where the options allow.
    static std::string FormatText(const std::string &source, const FormatOptions &options,
                                  PassProgress &progress, std::size_t sectionLines);
    // The formatting passes, in the one order they run in. A pass without work
    // for the options is passed over. The lines are a whole file.
    static void RunPasses(FormatLines &lines, const FormatOptions &options, PassProgress &progress);
    // The same over lines that are part of a file, whose facts are given.
    static void RunPasses(FormatLines &lines, const FormatOptions &options, PassProgress &progress,
                          const FileFacts &facts);
    // What the passes must know of the whole file under these options when
    // they are given only some of its lines.
    static FileNeeds Needs(const FormatOptions &options);
    // The walks over the lines that a run with these options makes: the
    // reader's, each pass's and the writer's.
    static std::int32_t CountSweeps(const FormatOptions &options);

private:
    // The lines read from a file through the passes and on to writer.
    static void FormatRaw(RawText &raw, const FormatOptions &options, PassProgress &progress,
                          LineWriter &writer, std::size_t sectionLines);
    // The formatted text of bytes, handed to sink in blocks as it is made,
    // the progress fed as the run goes.
    static void Formatted(const std::string &bytes, const std::string &fileName,
                          const FormatOptions &options, Progress *progress,
                          const LineWriter::Sink &sink);
    std::string Run(const std::string &fileName, const std::string &outName,
                    const FormatOptions &options, Progress *progress);
};

} // namespace Sorvane

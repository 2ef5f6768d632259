#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OutputKelo::Impl {

// Where finished lines of RTF go: the body file, the output file, or a string.
class OutputSink {
public:
    virtual ~OutputSink();
    // Writes one line and its CR LF.
    virtual void WriteLine(std::string_view line) = 0;
};

// Lines collected in memory.
class StringSink : public OutputSink {
public:
    void WriteLine(std::string_view line) override;
    // Every line written, each ended by CR LF.
    const std::string &Text() const { return mText; }
    void Clear() { mText.clear(); }

private:
    std::string mText;
};

// Lines that go nowhere.
class DiscardSink : public OutputSink {
public:
    void WriteLine(std::string_view) override {}
};

class BodyFile;

// Where held lines go once they outgrow memory: temporary files of the
// library in the document's temporary folder. Each is known while it lives,
// so that what its disk refused is written, or reported naming the file,
// when the body's is.
class SpillFiles {
public:
    explicit SpillFiles(std::string folder) : mFolder(std::move(folder)) {}
    // A new file; nullptr where none can be made.
    std::shared_ptr<BodyFile> Create();
    // Writes what each live file refused earlier; raises the system's error,
    // naming the file and keeping it all, while one still refuses.
    void CatchUp();

private:
    std::string mFolder;
    std::vector<std::weak_ptr<BodyFile>> mFiles;
};

// Lines held back, each ended by CR LF: in memory up to MemoryLimit bytes,
// then in a temporary file of the library, so that a large hold (a table row
// full of pictures) does not grow the process. Writing never raises: what the
// file's disk refuses waits in memory until there is room (see SpillFiles).
// The file goes with the object. Without a place for files the lines stay in
// memory.
class HeldLines : public OutputSink {
public:
    static constexpr std::size_t MemoryLimit = 256 * 1024;

    explicit HeldLines(std::shared_ptr<SpillFiles> spills = nullptr) : mSpills(std::move(spills)) {}
    ~HeldLines() override;
    HeldLines(const HeldLines &) = delete;
    HeldLines &operator=(const HeldLines &) = delete;

    void WriteLine(std::string_view line) override;
    // Whether the lines went to the file; the text in memory is then empty.
    bool Spilled() const { return mFile != nullptr; }
    const std::string &Text() const { return mText; }
    // Every byte written, in order, in pieces of any size.
    template <class Each> void ReadBack(Each each) const {
        if (!mFile) {
            each(std::string_view(mText));
            return;
        }
        ReadFile([&each](std::string_view piece) { each(piece); });
    }

private:
    void ReadFile(const std::function<void(std::string_view)> &each) const;

    std::string mText;
    std::shared_ptr<SpillFiles> mSpills;
    std::shared_ptr<BodyFile> mFile;
    // Where no file could be made, the size at which one is tried again.
    std::size_t mNextTry = MemoryLimit;
};

// Output written but held back: whole lines, each ended by CR LF, then the
// unfinished last one; and whether its last control word still awaits its
// delimiter. Where the lines went to a file, Lines holds them and Text only
// the unfinished line.
struct HeldOutput {
    std::string Text;
    bool DelimiterPending = false;
    std::shared_ptr<const HeldLines> Lines;
};

// The writer core every writer of the library goes through, and the only code
// that writes RTF's own characters: the backslash of a control word, braces,
// the ";" that ends a table entry, the escapes of plain text and the blank
// that ends a control word before text. Control words, text and braces are
// collected in a line buffer; once the buffer holds 128 characters it goes to
// the sink as one line, so no line ever breaks inside a word. Text arrives as
// UTF-8 and leaves as printable ASCII: characters of Windows-1252 beyond
// ASCII, and control characters other than the line ends, as \'hh, any other
// character as \uN?.
class RtfWriter {
public:
    RtfWriter() = default;
    explicit RtfWriter(OutputSink *sink) : mSink(sink) {}

    void Sink(OutputSink *sink) { mSink = sink; }
    OutputSink *Sink() const { return mSink; }

    // A backslash and the word; the word carries its value ("fs24").
    void EmitControlWord(std::string_view word);
    // The word followed by the decimal form of the value.
    void EmitControlWord(std::string_view word, std::int64_t value);
    // Control words as EmitControlWord writes them, each with its backslash
    // in front (\plain\fs24): the lines end where they would have ended
    // word by word, and a run of words that fits the line goes on in one piece.
    void EmitControlWords(std::string_view words);
    // Plain text, escaped and encoded, after one blank when a control word
    // needs its delimiter.
    void EmitText(std::string_view text);
    // Plain text that names an entry of a table (a style's name): escaped and
    // encoded as EmitText, with ";" written as \'3b, so that it cannot end
    // the entry early.
    void EmitEntryName(std::string_view text);
    // A fragment that is already RTF (a text run's), encoded but not escaped,
    // after one blank when a control word needs its delimiter.
    void EmitFragment(std::string_view rtf);
    // A line break as text: it starts what follows on a new line when the
    // buffer is flushed, and disappears when the line is wrapped.
    void EmitLineBreak();
    // The ";" that ends an entry of the font or colour table; it ends a
    // control word by itself.
    void EndEntry();
    void OpenGroup();
    // "{" with a destination and the words that belong to it ("footnote",
    // "ftnalt"), as one piece: the wrap never puts a line end among them, so
    // a reader that looks at what follows the destination finds its words.
    void OpenGroup(std::initializer_list<std::string_view> words);
    // "{\*": a control word always follows.
    void OpenDestination();
    void CloseGroup();
    // The value a toggle word carries: 1 for on, 0 for off.
    static int RtfFlag(bool value) { return value ? 1 : 0; }

    void AppendOutput(std::string_view text);
    // Holds back everything written from now on, in lines as the sink would
    // have had them, until the matching EndHold; holds nest. What is held
    // goes later after a control word, so it starts as after one.
    void BeginHold();
    // Ends the innermost hold and gives back what it held.
    HeldOutput EndHold();
    // What write writes, held back (see BeginHold); a write that fails ends
    // the hold before the error goes on.
    template <class Write> HeldOutput Hold(Write write) {
        BeginHold();
        try {
            write();
        } catch (...) {
            EndHold();
            throw;
        }
        return EndHold();
    }
    // Output held earlier, written where the writer stands now; every line
    // break it held stays where it was.
    void EmitHeld(const HeldOutput &held);
    // Writes what the buffer holds as one line, unchanged.
    void FlushOutput();
    // Holds that outgrow memory go to files in folder from now on.
    void SpillFolder(const std::string &folder);
    // Writes what the disk of a held file refused earlier; raises the
    // system's error, naming the file, while it still refuses.
    void CatchUpSpills();
    // Forgets the buffer and the pending delimiter.
    void Reset();

    const std::string &LineBuffer() const { return mLineBuffer; }

private:
    void WrapOutputLine();

    // Where finished lines go: the innermost hold, or the sink.
    OutputSink *Target() { return mHolds.empty() ? mSink : mHolds.back().Lines.get(); }
    void WriteLine(std::string_view line);
    // Held text from start on, where the writer stands: each line end in it
    // ends the line here.
    void EmitHeldText(std::string_view text);

    // An open hold: the lines it took, and the unfinished line and delimiter
    // state of the output around it, given back when it ends.
    struct Holding {
        std::shared_ptr<HeldLines> Lines;
        std::string OuterLine;
        bool OuterDelimiterPending;
    };

    OutputSink *mSink = nullptr;
    std::shared_ptr<SpillFiles> mSpills;
    std::string mLineBuffer;
    bool mDelimiterPending = false;
    std::vector<Holding> mHolds;
};

// UTF-8 text as the ASCII an RTF file holds (see RtfWriter).
std::string EncodeRtfCharacters(std::string_view text);
// The same, with the number of characters a reader counts in the result:
// one for each escape (\'hh, or \uN with its fallback) and each other
// character, none for line ends. A list's level text states its length so.
std::string EncodeRtfCharacters(std::string_view text, std::int32_t &characters);

// Plain text to RTF text, in one pass: "\" doubled; tab to "\tab "; CR LF
// with one blank after it, CR LF, and a lone CR or LF to "\line "; "{" and
// "}" escaped. Everything else passes unchanged.
std::string EscapeRtfText(std::string_view text);
// The same, appended to out.
void AppendRtfText(std::string &out, std::string_view text);

// Text in which every character is an escape: a character of Windows-1252
// as \'HH (upper-case digits), any other as \uN?; the text of a shape's text
// effect is written so.
std::string EscapeEveryCharacter(std::string_view text);

// A control word as a piece of an RTF fragment: a backslash in front when it
// lacks one, and one blank after it when it ends in a control word (letters
// and an optional number) that text could run into; a control symbol such as
// \~ ends by itself. A word of nothing but a backslash gives nothing.
std::string ControlWordFragment(std::string_view word);

} // namespace OutputKelo::Impl

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RtfWriter.h"

using namespace OutputKelo::Impl;

namespace {

struct Writer {
    StringSink sink;
    RtfWriter w{&sink};
    std::string Flushed() {
        w.FlushOutput();
        return sink.Text();
    }
};

} // namespace

TEST(RtfWriter, AControlWordIsDelimitedOnlyBeforeText) {
    Writer t;
    t.w.EmitControlWord("b");
    t.w.EmitText("x");
    t.w.EmitControlWord("b");
    t.w.OpenGroup();
    t.w.EmitText("y");
    t.w.CloseGroup();
    t.w.EmitControlWord("fs", 24);
    t.w.EmitControlWord("fi", -360);
    t.w.OpenDestination();
    t.w.EmitControlWord("falt");
    t.w.EmitText("z");
    EXPECT_EQ(t.Flushed(), "\\b x\\b{y}\\fs24\\fi-360{\\*\\falt z\r\n");
}

TEST(RtfWriter, LinesBreakOnceTheBufferHolds128Characters) {
    Writer t;
    // 127 characters stay in the buffer.
    t.w.AppendOutput(std::string(127, 'a'));
    EXPECT_EQ(t.sink.Text(), "");
    // The word that reaches 128 ends the line, and the next text needs no blank.
    t.w.EmitControlWord("b");
    EXPECT_EQ(t.sink.Text(), std::string(127, 'a') + "\\b\r\n");
    t.w.EmitText("next");
    EXPECT_EQ(t.Flushed(), std::string(127, 'a') + "\\b\r\nnext\r\n");
}

// Words written together end their lines, and delimit what follows, as the
// same words written one by one, wherever the line stands when they come and
// however many lines they fill.
TEST(RtfWriter, WordsTogetherWrapAsWordsOneByOne) {
    const std::string words = "\\plain\\fs24\\cf0\\sb0\\sa0\\sl240\\slmult1";
    const std::string many = words + words + words + words + words + "\\li-1440";
    for (const std::string &run : {words, many, std::string("\\b")}) {
        for (std::size_t before = 0; before <= 140; ++before) {
            Writer together;
            Writer oneByOne;
            together.w.AppendOutput(std::string(before, 'a'));
            oneByOne.w.AppendOutput(std::string(before, 'a'));
            together.w.EmitControlWords(run);
            for (std::size_t at = 0; at < run.size();) {
                std::size_t next = std::min(run.find('\\', at + 1), run.size());
                oneByOne.w.EmitControlWord(run.substr(at + 1, next - at - 1));
                at = next;
            }
            EXPECT_EQ(together.sink.Text(), oneByOne.sink.Text()) << before;
            together.w.EmitText("x");
            oneByOne.w.EmitText("x");
            EXPECT_EQ(together.Flushed(), oneByOne.Flushed()) << before;
        }
    }
}

TEST(RtfWriter, OneLongAppendIsNeverSplit) {
    Writer t;
    t.w.EmitText(std::string(300, 'x'));
    EXPECT_EQ(t.sink.Text(), std::string(300, 'x') + "\r\n");
}

TEST(RtfWriter, LineBreaksAsTextSurviveOnlyAFlush) {
    Writer t;
    t.w.EmitControlWord("a");
    t.w.EmitLineBreak();
    t.w.EmitLineBreak();
    t.w.EmitControlWord("c");
    EXPECT_EQ(t.Flushed(), "\\a \r\n\r\n\\c\r\n");

    Writer wrapped;
    wrapped.w.EmitControlWord("a");
    wrapped.w.EmitLineBreak();
    wrapped.w.EmitLineBreak();
    wrapped.w.AppendOutput(std::string(130, 'y'));
    EXPECT_EQ(wrapped.sink.Text(), "\\a " + std::string(130, 'y') + "\r\n");
}

TEST(RtfWriter, TextLeavesAsAscii) {
    struct Case {
        const char *utf8;
        const char *rtf;
    } cases[] = {
        {"plain", "plain"},
        {"\xC3\xA9t\xC3\xA9", "\\'e9t\\'e9"},                       // é: Windows-1252
        {"\xE2\x82\xAC", "\\'80"},                                  // €: Windows-1252 0x80
        {"\xE2\x80\x94", "\\'97"},                                  // em dash
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\\u26085\\'3f\\u26412\\'3f"}, // 日本
        {"\xEF\xBC\xA1", "\\u-223\\'3f"},                           // fullwidth A, above 32767
        {"\xF0\x9F\x98\x80", "\\u-10179\\'3f\\u-8704\\'3f"},        // an emoji: a surrogate pair
        {"\xC2\x81", "\\'81"},       // U+0081: the byte the code page leaves without a character
        {"\xCE\xA9", "\\u937\\'3f"}, // Omega: not in Windows-1252
        {"a\xE9z", "a\\'e9z"},       // not UTF-8: taken as Windows-1252
        {"\xE2\x82", "\\'e2\\'82"},  // a sequence cut short
        {"a\x0C\x01\x7F"
         "b",
         "a\\'0c\\'01\\'7fb"}, // control characters
        {"x\r\n", "x\r\n"},    // line ends stay
    };
    for (const auto &c : cases)
        EXPECT_EQ(EncodeRtfCharacters(c.utf8), c.rtf) << c.rtf;
}

// A hold beyond a modest size goes to a file and comes back as the writer
// would have written it straight away; a small one stays in memory.
TEST(RtfWriter, ALargeHoldGoesToAFileAndComesBackWhole) {
    for (int paragraphs : {10, 5000}) {
        SCOPED_TRACE(paragraphs);
        auto write = [paragraphs](RtfWriter &w) {
            for (int i = 0; i < paragraphs; ++i) {
                w.EmitControlWord("par");
                w.EmitText(std::string(100, 'x') + std::to_string(i));
            }
        };
        Writer straight;
        write(straight.w);
        Writer held;
        HeldOutput output = held.w.Hold([&] { write(held.w); });
        EXPECT_EQ(held.sink.Text(), "");
        EXPECT_EQ(output.Lines != nullptr, paragraphs > 10);
        held.w.EmitHeld(output);
        EXPECT_EQ(held.Flushed(), straight.Flushed());
    }
}

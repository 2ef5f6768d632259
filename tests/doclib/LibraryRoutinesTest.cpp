/*
 * Checks the helper routines on plain values, without a document: range tests, RTF escaping and
 * raw-text checks, free file names, unit conversion and rounding. Most tests call a routine and
 * compare its result. Failing calls go through ErrorOf, which hands back the raised error for
 * field checks, or EXPECT_RAISES, which takes the number and description together. The cases
 * cluster at limits, such as rounding ties, the ends of the 16-bit range and products just short
 * of a whole number.
 */
#include <gtest/gtest.h>

#include "DocLibTest.h"
#include "LibraryRoutines.h"
#include "TempDir.h"

using namespace DocLibTest;
using namespace OutputKelo::Impl;

TEST(LibraryRoutines, InRangeTakesTheBoundsInEitherOrder) {
    EXPECT_TRUE(InRange(5, 9, 1));
    EXPECT_TRUE(InRange(5, 1, 9));
    EXPECT_TRUE(InRange(1, 1, 1));
    EXPECT_FALSE(InRange(0, 1, 9));
    EXPECT_FALSE(InRange(10, 9, 1));
}

TEST(LibraryRoutines, ValidateRangeNamesTheProperty) {
    ValidateRange(3, 1, 3, "Section.Break");
    Kelo::ErrorInfo error = ErrorOf([] { ValidateRange(4, 1, 3, "PageBorders.Loation"); });
    EXPECT_EQ(error.Number, okErrPropertyOutOfRange);
    EXPECT_EQ(error.Description, "Property PageBorders.Loation set to out of range value.");
    EXPECT_EQ(error.Source, "OutputKelo");
    EXPECT_EQ(error.HelpFile, "OutputKelo.chm");
}

// Only \bin itself makes a reader skip bytes: a longer word that starts so
// is a word of its own, which readers pass over.
TEST(LibraryRoutines, RawRtfRefusesBinOnly) {
    EXPECT_RAISES(ValidateRawRtf("\\bin12 ", "X"), okErrPropertyOutOfRange, OutOfRange("X"));
    EXPECT_RAISES(ValidateRawRtf("\\bin", "X"), okErrPropertyOutOfRange, OutOfRange("X"));
    // Three near misses pass here: two longer words that start with bin, then an escaped backslash
    // followed by the plain text bin.
    ValidateRawRtf("\\binary\\binfsxn2\\\\bin", "X");
    EXPECT_FALSE(IsControlWordOrSymbol("bin5"));
    EXPECT_TRUE(IsControlWordOrSymbol("binfsxn2"));
}

TEST(LibraryRoutines, EscapeRtfText) {
    // CR LF counts as one break and takes one following blank with it, while LF CR counts as two
    // and keeps the blank. The blank after \line or \tab in the results only ends the control
    // word.
    struct Case {
        const char *text;
        const char *escaped;
    } cases[] = {
        {"a{b}\\c", "a\\{b\\}\\\\c"},
        {"\\{", "\\\\\\{"},
        {"Code.bas\t", "Code.bas\\tab "},
        {"x\r\n y", "x\\line y"},
        {"x\r\ny", "x\\line y"},
        {"x\ny", "x\\line y"},
        {"x\ry", "x\\line y"},
        {"x\n\r y", "x\\line \\line  y"},
        {"x\r\r\n  y\r", "x\\line \\line  y\\line "},
        {"a;b\t{", "a;b\\tab \\{"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EscapeRtfText(c.text), c.escaped) << c.text;
}

TEST(LibraryRoutines, UniqueFileNameTakesTheFirstFreeNumber) {
    TestSupport::TempDir dir;
    std::string folder = dir.Path().string() + "/";
    EXPECT_EQ(UniqueFileName(folder, "~ok", "tmp"), dir / "~ok1.tmp");
    TestSupport::WriteAll(dir / "~ok1.tmp", "");
    // The folder may lack its final slash and the extension may bring its own dot; the name comes
    // out in the same form. An empty extension still leaves the dot.
    EXPECT_EQ(UniqueFileName(dir.Path().string(), "~ok", ".tmp"), dir / "~ok2.tmp");
    EXPECT_EQ(UniqueFileName(dir.Path().string(), "x", ""), dir / "x1.");
}

TEST(LibraryRoutines, HimetricConversions) {
    EXPECT_EQ(InchesToHimetric(0.5), 1270);
    EXPECT_EQ(TwipsToHimetric(1440), 2540);
    // 2540 / 1440 is about 1.76, which rounds up to 2.
    EXPECT_EQ(TwipsToHimetric(1), 2);
    EXPECT_EQ(HimetricToPixels(2540), 96);
}

TEST(LibraryRoutines, WholeNumbersRoundHalfToEvenAndOverflow) {
    EXPECT_EQ(RoundToInteger(2.5), 2);
    EXPECT_EQ(RoundToInteger(3.5), 4);
    // The tie goes to the even -32768, which still fits 16 bits. At the other end 32767.5 goes to
    // 32768, one too many, and overflows.
    EXPECT_EQ(RoundToInteger(-32768.5), -32768);
    EXPECT_EQ(ErrorOf([] { RoundToInteger(32767.5); }).Number, Kelo::errOverflow);
    EXPECT_EQ(ErrorOf([] { NarrowToInteger(33120); }).Number, Kelo::errOverflow);
    EXPECT_EQ(RoundDown(-249.8), -250);
    EXPECT_EQ(RoundDown(10.75 * 2), 21);
    EXPECT_EQ(ErrorOf([] { RoundDown(3e9); }).Number, Kelo::errOverflow);
}

// A decimal value whose binary product falls just short of a whole number or a
// half still gives the number it stands for.
TEST(LibraryRoutines, DecimalValuesRoundToWhatTheyMean) {
    // These two guards prove that the binary products really fall short; without that, the checks
    // below would pass with a plain floor too.
    ASSERT_LT(2.05 * 240, 492.0);
    ASSERT_LT(0.29 * 100, 29.0);
    EXPECT_EQ(RoundDown(2.05 * 240), 492);
    EXPECT_EQ(RoundDown(0.29 * 100), 29);
    EXPECT_EQ(RoundDown(4.35 * 20), 87);
    EXPECT_EQ(RoundDown(491.9999), 491);
    EXPECT_EQ(RoundToLong(0.35 * 1440), 504);
    EXPECT_EQ(RoundToLong(2.5 - 1e-14), 2);
    // Taken as it stands, this value is nearest to 3. It counts as the tie 3.5 and so goes to the
    // even 4.
    EXPECT_EQ(RoundToLong(3.5 - 1e-14), 4);
    EXPECT_EQ(RoundToLong(2.4999), 2);
    EXPECT_EQ(RoundToInteger(12.5), 12);
    EXPECT_EQ(RoundToInteger(-13.5), -14);
}

/*
 * Checks how picture files are measured, redrawn and written into the RTF output. Some tests call
 * the header readers and the redraw functions directly; the others go through PictureWritten,
 * which emits a file inside a pict group and returns the captured text. Those tests compare the
 * start of that text with the expected control words and count the hex digits after them. Files
 * are built in a TempDir or taken from the fixture folder. The readers state sizes in hundredths
 * of a millimetre, while the goal sizes in the output are twips, so one inch is 2540 in the first
 * and 1440 in the second.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DocLibTest.h"
#include "PictureFiles.h"
#include "Pictures/BitmapRedraw.h"
#include "Pictures/PictureHeaders.h"
#include "TempDir.h"
#include "writers/EmitPicture.h"

using namespace DocLibTest;
using TestSupport::TempDir;
using TestSupport::WriteAll;

namespace {

std::string Fixture(const std::string &name) {
    return std::string(SORVANE_PICTURES_DIR) + "/" + name;
}

// The words and digits a picture file prepared and emitted writes.
std::string PictureWritten(CapturedDocument &doc, const std::string &file, std::int32_t width = 0,
                           std::int32_t height = 0) {
    // The section is added before the capture starts, so nothing it writes gets into the returned
    // text. A width and height of 0 ask for no scaling, and the group then carries no picscalex or
    // picscaley.
    doc->AddSection();
    return doc.Written([&] {
        Impl::RtfWriter &w = doc->Writer();
        w.OpenGroup();
        w.EmitControlWord("pict");
        try {
            Impl::PreparedPicture(file).Emit(doc.Doc(), width, height);
        } catch (...) {
            // The file the document check reads stays a valid one.
            w.EmitControlWord("picw0");
            w.EmitControlWord("pich0");
            w.CloseGroup();
            throw;
        }
        w.CloseGroup();
    });
}

// Counts what follows the first blank, leaving out the blank itself and the closing brace. For
// "{\pict AB}" the size is 10 and the blank is at 6, so 10 - 6 - 2 gives 2. The count is right
// only if the control words hold no earlier blank and the text has no line ends.
std::size_t HexDigits(const std::string &written) {
    std::size_t blank = written.find(' ');
    return blank == std::string::npos ? 0 : written.size() - blank - 2;
}

// Matches any name that starts with ~OKGC, whoever made it, so a test that plants such a file must
// remove it before asking.
bool NoTemporaryMetafile(const TempDir &dir) {
    for (const auto &entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind("~OKGC", 0) == 0)
            return false;
    return true;
}

} // namespace

TEST(PictureHeaders, ReadTheSizeEachFormatStates) {
    TempDir dir;
    WriteAll(dir / "a.bmp", TestSupport::BitmapFile(100, 50));
    WriteAll(dir / "a.wmf", TestSupport::PlaceableMetafile(1440, 720, 1440));
    WriteAll(dir / "a.emf", TestSupport::EnhancedMetafile(5080, 2540));
    Impl::BitmapLayout bitmap = Impl::ReadBmpLayout(dir / "a.bmp");
    EXPECT_EQ(bitmap.Width, 100);
    EXPECT_EQ(bitmap.Height, 50);
    // A row of 100 pixels at 3 bytes is 300 bytes, already a multiple of 4, so no padding is
    // added.
    EXPECT_EQ(bitmap.BitsSize, 300u * 50);
    auto wmf = Impl::ReadWmfSize(dir / "a.wmf");
    // 1440 units at 1440 to the inch is one inch, hence 2540; the height of 720 is half an inch,
    // hence 1270.
    EXPECT_EQ(wmf.Width, 2540);
    EXPECT_EQ(wmf.Height, 1270);
    auto emf = Impl::ReadEmfSize(dir / "a.emf");
    EXPECT_EQ(emf.Width, 5080);
    EXPECT_EQ(emf.Height, 2540);
    auto png = Impl::ReadPngSize(Fixture("tiles.png"));
    EXPECT_EQ(png.Width, 1270);
    EXPECT_EQ(png.Height, 635);
    auto jpeg = Impl::ReadJpegSize(Fixture("photo.jpg"));
    EXPECT_EQ(jpeg.Width, 2540);
    EXPECT_EQ(jpeg.Height, 1270);

    // Without its JFIF marker a JPEG is taken at 96 dpi, as the screen shows it.
    std::string photo = TestSupport::ReadAll(Fixture("photo.jpg"));
    // The segment length sits big-endian in bytes 4 and 5 and counts its own two bytes but not the
    // marker. With a length of 16, app0 is 18 and the copy resumes at byte 20, just past the
    // segment. This relies on the fixture having that segment directly after its two opening
    // bytes.
    std::size_t app0 = 2 + 2 +
                       ((std::size_t{static_cast<unsigned char>(photo[4])} << 8) |
                        static_cast<unsigned char>(photo[5])) -
                       2;
    WriteAll(dir / "bare.jpg", photo.substr(0, 2) + photo.substr(app0 + 2));
    auto bare = Impl::ReadJpegSize(dir / "bare.jpg");
    EXPECT_EQ(bare.Width, 2540);
}

// A redrawn picture reads back through the metafile reader at its own size.
TEST(PictureHeaders, RedrawnPicturesAreMetafilesOfTheirSize) {
    TempDir dir;
    // At 96 dpi, 96 by 48 pixels are 1 by 0.5 inch, so every colour depth must give 2540 by 1270.
    for (int bits : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(bits);
        WriteAll(dir / "a.bmp", TestSupport::BitmapFile(96, 48, bits, bits == 8));
        auto size = Impl::RedrawBitmap(dir / "a.bmp", dir / "a.emf");
        EXPECT_EQ(size.Width, 2540);
        EXPECT_EQ(size.Height, 1270);
        auto back = Impl::ReadEmfSize(dir / "a.emf");
        EXPECT_EQ(back.Width, 2540);
        EXPECT_EQ(back.Height, 1270);
    }
    auto gif = Impl::RedrawGif(Fixture("badge.gif"), dir / "g.emf");
    EXPECT_EQ(gif.Width, 1270);
    EXPECT_EQ(Impl::ReadEmfSize(dir / "g.emf").Height, 1270);
    // The transparent corner is white; the blue square and the green
    // diamond keep their colours (the DIB runs bottom-up, in blue, green, red).
    std::string emf = TestSupport::ReadAll(dir / "g.emf");
    // The pixels start at byte 208. A row of 48 pixels takes 144 bytes, a multiple of 4, so rows
    // follow each other without padding. Because the rows run bottom-up, pixel(0, 0) is read from
    // row 47, at 208 + 47 * 144 = 6976.
    std::size_t bits = 88 + 80 + 40;
    std::size_t stride = 48 * 3;
    auto pixel = [&](std::size_t x, std::size_t y) {
        return emf.substr(bits + (47 - y) * stride + x * 3, 3);
    };
    EXPECT_EQ(pixel(0, 0), std::string("\xFF\xFF\xFF"));
    // The explicit length keeps the zero bytes; without it the string would end at the first of
    // them and hold one byte.
    EXPECT_EQ(pixel(5, 5), std::string("\xFF\x00\x00", 3));
    EXPECT_EQ(pixel(24, 24), std::string("\x00\xA0\x00", 3));
}

TEST(PictureHeaders, DamagedFilesAreInvalidPictures) {
    TempDir dir;
    std::string bitmap = TestSupport::BitmapFile(10, 10);
    std::string hugeBitmap = bitmap;
    // Bytes 18 to 21 are the little-endian width. The 10 becomes 0x7F00007F, which is still
    // positive as a signed number, so the case tests an oversized width and not a negative one.
    hugeBitmap[18] = '\x7F'; // width beyond what the file holds
    hugeBitmap[21] = '\x7F';
    std::string photo = TestSupport::ReadAll(Fixture("photo.jpg"));
    std::string gif = TestSupport::ReadAll(Fixture("badge.gif"));
    // Keeps the 13 bytes of header and screen descriptor and 12 bytes of colour table, then ends
    // the file with the trailer byte, so no image ever comes.
    std::string noImage = gif.substr(0, 13 + 12) + ";";
    std::string hugeGif = gif;
    // Bytes 6 to 9 are the screen width and height, 16 bits each, so both become 65535.
    hugeGif[6] = hugeGif[7] = hugeGif[8] = hugeGif[9] = '\xFF';
    struct Case {
        const char *name;
        std::string bytes;
    };
    for (const Case &c :
         {Case{"empty.jpg", ""}, Case{"cut.jpg", photo.substr(0, 30)}, Case{"empty.bmp", ""},
          Case{"cut.bmp", bitmap.substr(0, 60)}, Case{"huge.bmp", hugeBitmap},
          Case{"plain.wmf", std::string(40, 'x')}, Case{"short.emf", "\x01\x00"},
          Case{"empty.gif", ""}, Case{"noimage.gif", noImage}, Case{"huge.gif", hugeGif},
          Case{"cut.gif", gif.substr(0, 40)}, Case{"empty.png", ""},
          Case{"cut.png", TestSupport::ReadAll(Fixture("tiles.png")).substr(0, 20)},
          Case{"jpeg.png", photo}}) {
        SCOPED_TRACE(c.name);
        WriteAll(dir / c.name, c.bytes);
        CapturedDocument doc;
        // The redraw puts its temporary file into TEMP. Pointing that at this directory lets the
        // check below notice a file left behind by a failed picture.
        TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
        EXPECT_RAISES(PictureWritten(doc, dir / c.name), Kelo::errInvalidPicture,
                      "Invalid picture");
        EXPECT_TRUE(NoTemporaryMetafile(dir));
    }
}

// The match needs the dot and lower case, and an empty string stands for an unsupported name.
TEST(EmitPicture, TypeFromTheExactExtension) {
    EXPECT_EQ(Impl::PictureTypeFromName("photo.jpg"), "JPG");
    EXPECT_EQ(Impl::PictureTypeFromName("photo.jpeg"), "JPG");
    EXPECT_EQ(Impl::PictureTypeFromName("photojpeg"), "");
    EXPECT_EQ(Impl::PictureTypeFromName("photo.JPG"), "");
    EXPECT_EQ(Impl::PictureTypeFromName("a.bmp"), "BMP");
    EXPECT_EQ(Impl::PictureTypeFromName("a.gif"), "GIF");
    EXPECT_EQ(Impl::PictureTypeFromName("a.emf"), "EMF");
    EXPECT_EQ(Impl::PictureTypeFromName("a.wmf"), "WMF");
    EXPECT_EQ(Impl::PictureTypeFromName("a.png"), "PNG");
    EXPECT_EQ(Impl::PictureTypeFromName("a.PNG"), "");
}

TEST(EmitPicture, MissingAndUnsupportedFiles) {
    TempDir dir;
    std::string jpeg = TestSupport::ReadAll(Fixture("photo.jpg"));
    WriteAll(dir / "photo.JPG", jpeg);
    WriteAll(dir / "photo.tif", jpeg);
    WriteAll(dir / "with blanks.jpeg", jpeg);
    std::filesystem::create_directory(dir / "folder.jpg");
    // An empty name, an absent file and a directory with a picture's extension all give the same
    // error.
    for (const std::string &name : {std::string(), dir / "missing.jpg", dir / "folder.jpg"}) {
        CapturedDocument doc;
        EXPECT_RAISES(PictureWritten(doc, name), okErrPictureFileNotFound,
                      "Picture '" + name + "' not found.");
    }
    // Both files exist and hold a good JPEG, so only the extension can cause the error.
    for (const std::string &name : {dir / "photo.JPG", dir / "photo.tif"}) {
        CapturedDocument doc;
        EXPECT_RAISES(PictureWritten(doc, name), okErrUnsupportedFileType,
                      "Unsupported File Type: " + name);
    }
    CapturedDocument doc;
    std::string written = PictureWritten(doc, dir / "with blanks.jpeg");
    EXPECT_EQ(
        written.rfind("{\\pict\\jpegblip\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 FFD8", 0),
        0u)
        << written;
    // The file is written whole, two digits to a byte.
    EXPECT_EQ(HexDigits(written), jpeg.size() * 2);

    CapturedDocument pngDoc;
    std::string png = PictureWritten(pngDoc, Fixture("tiles.png"));
    EXPECT_EQ(
        png.rfind("{\\pict\\pngblip\\picw1270\\pich635\\picwgoal720\\pichgoal360 89504E47", 0), 0u)
        << png;
    EXPECT_EQ(HexDigits(png), TestSupport::ReadAll(Fixture("tiles.png")).size() * 2);
}

TEST(EmitPicture, ScaledToTheSizeAsked) {
    TempDir dir;
    // 10 bytes after the placeable header, the first of them 10.
    std::string wmf = TestSupport::PlaceableMetafile(1440, 2880, 1440).substr(0, 22) + "\x0A" +
                      std::string(9, '\x01');
    WriteAll(dir / "a.wmf", wmf);
    CapturedDocument doc;
    std::string written = PictureWritten(doc, dir / "a.wmf", 2880, 1440);
    // The goals keep the picture's own size, 1440 by 2880 twips, and the size asked for shows only
    // in the percentages: 2880 / 1440 is 200 and 1440 / 2880 is 50. The data starts at 0A because
    // the 22 bytes of the placeable header are left out.
    EXPECT_EQ(written.rfind("{\\pict\\wmetafile8\\picw2540\\pich5080\\picwgoal1440\\pichgoal2880"
                            "\\picscalex200\\picscaley50 0A",
                            0),
              0u)
        << written;
    EXPECT_EQ(HexDigits(written), 20u);

    // A placeable metafile of 1,000 bytes writes 978 of them.
    WriteAll(dir / "b.wmf", TestSupport::PlaceableMetafile(100, 100, 1440, 1000));
    CapturedDocument big;
    EXPECT_EQ(HexDigits(PictureWritten(big, dir / "b.wmf")), 1956u);
}

// A bitmap is redrawn into the first free ~OKGC name in TEMP, which is gone
// afterwards, also when the picture cannot be written.
TEST(EmitPicture, BitmapsGoThroughATemporaryMetafile) {
    TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    WriteAll(dir / "a.bmp", TestSupport::BitmapFile(100, 50));
    WriteAll(dir / "~OKGC1.tmp", "taken");
    CapturedDocument doc;
    std::string written = PictureWritten(doc, dir / "a.bmp", 1500, 750);
    // At 96 dpi, 100 pixels are 1500 twips, or 2645.8 hundredths of a millimetre, rounded to 2646.
    // The size asked for equals the picture's own, yet the scale words are still written, at 100.
    EXPECT_EQ(written.rfind("{\\pict\\emfblip\\picw2646\\pich1323\\picwgoal1500\\pichgoal750"
                            "\\picscalex100\\picscaley100 01000000",
                            0),
              0u)
        << written;
    EXPECT_EQ(HexDigits(written), (88 + 80 + 40 + 300 * 50 + 20) * 2u);
    EXPECT_TRUE(std::filesystem::exists(dir / "~OKGC1.tmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "~OKGC2.tmp"));
    // The planted file has to go first, or NoTemporaryMetafile would report it after the GIF is
    // written. TEMP still points at this directory here.
    std::filesystem::remove(dir / "~OKGC1.tmp");

    CapturedDocument gif;
    EXPECT_NE(PictureWritten(gif, Fixture("badge.gif")).find("\\emfblip"), std::string::npos);
    EXPECT_TRUE(NoTemporaryMetafile(dir));
}

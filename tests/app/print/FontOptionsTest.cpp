/*
 * Checks the font settings of a print run: which colours and sizes they accept, which effects
 * exclude each other, when a change reaches the project, and how they go to and from an INI
 * section. Each test builds a fresh Fixture, writes through setters, CopyFrom or ReadFromFile,
 * then compares the getters and the number of changes counted. Setters report real changes and
 * CopyFrom reports regardless, while reading from a file reports nothing.
 */
#include <string>

#include <gtest/gtest.h>

#include "INI.h"
#include "ProjectTestSupport.h"
#include "print/FontOptions.h"

using Sorvane::FontOptions;

namespace {

// Project stands first because members are initialised in order and Changes dereferences it.
struct Fixture {
    std::shared_ptr<Sorvane::Project> Project = std::make_shared<Sorvane::Project>();
    FontOptions Font;
    TestSupport::ChangeCounter Changes{*Project};
    Fixture() {
        Font.Init(Project->ChangeListener());
        Font.Reset();
        // Cleared last, so that nothing reported during set-up counts and each test starts from
        // zero.
        Changes.Clear();
    }
};

// The braced rows below fill the flags by position, so a reordered field would change their
// meaning without an error; {} means all off.
struct Effects {
    bool Shadow, Outline, Emboss, Engrave, Smallcaps, AllCaps;
    bool operator==(const Effects &) const = default;
};

Effects EffectsOf(const FontOptions &f) {
    return {f.Shadow(), f.Outline(), f.Emboss(), f.Engrave(), f.Smallcaps(), f.AllCaps()};
}

} // namespace

TEST(FontOptions, ColoursOutsideTheTableBecomeBlackOrWhite) {
    struct Case {
        std::int32_t Written, Color, BackColor;
    };
    // Each value goes to both setters, since the fallbacks differ: 0x123456 gives 0 as the text
    // colour but 0xFFFFFF as the background, while 0x8484 is kept by both.
    const Case cases[] = {
        {0x123456, 0, 0xFFFFFF},        {0x8484, 0x8484, 0x8484},
        {0x8080, 0, 0xFFFFFF}, // dark yellow is &H8484 in this table
        {0xFF0000, 0xFF0000, 0xFF0000}, {-1, 0, 0xFFFFFF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Written);
        Fixture f;
        f.Font.Color(c.Written);
        f.Font.BackColor(c.Written);
        EXPECT_EQ(f.Font.Color(), c.Color);
        EXPECT_EQ(f.Font.BackColor(), c.BackColor);
    }
    // A colour that normalises to the stored one is no change.
    Fixture f;
    // The fixture's colour is already 0 and 0x123456 normalises to 0, so the comparison has to
    // come after normalising.
    f.Font.Color(0x123456);
    EXPECT_EQ(f.Changes.Count(), 0);
}

TEST(FontOptions, SwitchingAnEffectOnSwitchesOffWhatItExcludes) {
    using Write = void (*)(FontOptions &);
    struct Case {
        const char *Name;
        std::vector<Write> Writes;
        Effects Expected;
    };
    const Case cases[] = {
        {"all caps over small caps",
         {[](FontOptions &f) { f.Smallcaps(true); }, [](FontOptions &f) { f.AllCaps(true); }},
         {false, false, false, false, false, true}},
        {"switching off clears nothing else",
         {[](FontOptions &f) { f.Smallcaps(true); }, [](FontOptions &f) { f.AllCaps(true); },
          [](FontOptions &f) { f.AllCaps(false); }},
         {false, false, false, false, false, false}},
        {"emboss over shadow and outline",
         {[](FontOptions &f) { f.Shadow(true); }, [](FontOptions &f) { f.Outline(true); },
          [](FontOptions &f) { f.Emboss(true); }},
         {false, false, true, false, false, false}},
        {"shadow over emboss",
         {[](FontOptions &f) { f.Emboss(true); }, [](FontOptions &f) { f.Shadow(true); }},
         {true, false, false, false, false, false}},
        {"shadow and outline together",
         {[](FontOptions &f) { f.Shadow(true); }, [](FontOptions &f) { f.Outline(true); }},
         {true, true, false, false, false, false}},
        {"engrave over emboss",
         {[](FontOptions &f) { f.Emboss(true); }, [](FontOptions &f) { f.Engrave(true); }},
         {false, false, false, true, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Fixture f;
        // Order matters, as the later of two excluding effects wins.
        for (Write write : c.Writes)
            write(f.Font);
        EXPECT_EQ(EffectsOf(f.Font), c.Expected);
        // One report per write, however many flags it clears: Emboss after Shadow and Outline
        // changes three flags but brings the count to 3, not 5.
        EXPECT_EQ(f.Changes.Count(), static_cast<int>(c.Writes.size()));
    }
}

TEST(FontOptions, OnlyARealChangeMarksTheProject) {
    Fixture f;
    // These three equal the defaults, so the setters must stay silent.
    f.Font.Name("Courier New");
    f.Font.Size(10);
    f.Font.Bold(false);
    EXPECT_EQ(f.Changes.Count(), 0);
    // Names compare by case, so this counts as a change although only the capitals differ.
    f.Font.Name("COURIER NEW");
    f.Font.Underline(12); // any whole number is kept
    EXPECT_EQ(f.Changes.Count(), 2);
    EXPECT_EQ(f.Font.Underline(), 12);

    // A copy always reports, even when nothing differs.
    FontOptions same;
    same.CopyFrom(f.Font);
    // Drops the two earlier reports, leaving only the one from CopyFrom.
    f.Changes.Clear();
    f.Font.CopyFrom(same);
    EXPECT_EQ(f.Changes.Count(), 1);
}

TEST(FontOptions, SaveWritesTheFourteenKeysInOrder) {
    Fixture f;
    Kelo::INI ini;
    ini.CreateNew();
    f.Font.Save("Headers Top", ini);
    // The section name is the given name plus " Font". Colours are written in decimal, 16777215
    // being 0xFFFFFF, and flags as 0.
    EXPECT_EQ(ini.SaveText(), "[Headers Top Font]\r\nName=Courier New\r\nBold=0\r\nItalic=0\r\n"
                              "Underline=0\r\nColor=0\r\nBack Color=16777215\r\n"
                              "Strikethrough=0\r\nShadow=0\r\nOutline=0\r\nEmboss=0\r\n"
                              "Engrave=0\r\nSmall Caps=0\r\nAll Caps=0\r\nSize=10\r\n");
}

// What a hand-edited document holds is brought into the writers' range, so a
// print run never meets a value the options could not hold.
TEST(FontOptions, ReadFromFileNormalisesWhatItReads) {
    struct Case {
        const char *Keys;
        std::int32_t Color, BackColor;
        double Size;
        Effects Expected;
    };
    // 1193046 is 0x123456 in decimal, so it falls back as in the setter test. Sizes that are zero,
    // negative, too large for a double or not a number come out as 10. With both caps keys set All
    // Caps stays, and Emboss beats Shadow and Outline.
    const Case cases[] = {
        {"Color=1193046\r\nBack Color=1193046\r\n", 0, 0xFFFFFF, 10, {}},
        {"Color=255\r\nBack Color=32768\r\nSize=8.5\r\n", 255, 32768, 8.5, {}},
        {"Size=0\r\n", 0, 0xFFFFFF, 10, {}},
        {"Size=-4\r\n", 0, 0xFFFFFF, 10, {}},
        {"Size=1e999\r\n", 0, 0xFFFFFF, 10, {}},
        {"Size=big\r\n", 0, 0xFFFFFF, 10, {}},
        {"Small Caps=1\r\nAll Caps=1\r\n",
         0,
         0xFFFFFF,
         10,
         {false, false, false, false, false, true}},
        {"Shadow=1\r\nOutline=1\r\nEmboss=1\r\n",
         0,
         0xFFFFFF,
         10,
         {false, false, true, false, false, false}},
        {"Shadow=1\r\nOutline=1\r\n", 0, 0xFFFFFF, 10, {true, true, false, false, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Keys);
        Fixture f;
        Kelo::INI ini;
        ini.OpenText(std::string("[Normal Font]\r\n") + c.Keys);
        f.Font.ReadFromFile("Normal", ini);
        EXPECT_EQ(f.Font.Color(), c.Color);
        EXPECT_EQ(f.Font.BackColor(), c.BackColor);
        EXPECT_EQ(f.Font.Size(), c.Size);
        EXPECT_EQ(EffectsOf(f.Font), c.Expected);
        // Loading is no edit, even where the values read differ from the defaults.
        EXPECT_EQ(f.Changes.Count(), 0);
    }
}

TEST(FontOptions, ReadFromFileKeepsWhatTheSectionLacks) {
    Fixture f;
    // Neither value is a default, so a reset during reading would show.
    f.Font.Name("Arial");
    f.Font.Italic(true);
    Kelo::INI ini;
    // Name stands only in the other section, which comes first, so a lookup that ignored section
    // bounds would return Times.
    ini.OpenText("[Other Font]\r\nName=Times\r\n[Normal Font]\r\nBold=1\r\nUnderline=3\r\n");
    f.Font.ReadFromFile("Normal", ini);
    EXPECT_EQ(f.Font.Name(), "Arial");
    EXPECT_TRUE(f.Font.Italic());
    EXPECT_TRUE(f.Font.Bold());
    EXPECT_EQ(f.Font.Underline(), 3);
}

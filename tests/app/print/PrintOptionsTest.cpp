/*
 * Checks how the print options take their defaults, adjust what is written to them, report changes
 * and travel through an INI text. A Fixture ties the options to a project's change listener, and a
 * ChangeCounter on that same project shows which writes count as changes. Loading follows the same
 * rules as direct writes, so a loaded line spacing is snapped as well. The last test changes the
 * numeric locale of the whole process and puts it back before it checks anything.
 */
#include <clocale>
#include <string>

#include <gtest/gtest.h>

#include "INI.h"
#include "ProjectTestSupport.h"
#include "print/PrintOptions.h"

using Sorvane::PrintOptions;

namespace {

// Project comes before Options because members are built in that order and destroyed in reverse:
// the listener's owner exists before Init runs and outlives the options that were given the
// listener.
struct Fixture {
    std::shared_ptr<Sorvane::Project> Project = std::make_shared<Sorvane::Project>();
    PrintOptions Options;
    Fixture() { Options.Init(Project->ChangeListener()); }
};

} // namespace

TEST(PrintOptions, InitGivesDefaultsAndTheSevenStyles) {
    Fixture f;
    const PrintOptions &o = f.Options;
    EXPECT_EQ(o.MarginLeft(), 0.5);
    EXPECT_EQ(o.MarginRight(), 0.5);
    EXPECT_EQ(o.MarginTop(), 0.5);
    EXPECT_EQ(o.MarginBottom(), 0.5);
    EXPECT_EQ(o.PaperWidth(), 8.5);
    EXPECT_EQ(o.PaperHeight(), 11);
    EXPECT_TRUE(o.KeepProceduresTogether());
    EXPECT_FALSE(o.Format());
    EXPECT_EQ(o.LineSpacing(), 1);
    EXPECT_EQ(o.LineNumbering(), Sorvane::plnNone);
    EXPECT_EQ(o.ProcedureSeparator(), Sorvane::ppsLine);

    // Font is a reference, so a row looks at the style inside the fixture's options and not at a
    // copy.
    struct Style {
        const Sorvane::FontOptions &Font;
        const char *Name;
        double Size;
        std::int32_t Color;
        bool Bold, Italic;
    };
    const Style styles[] = {
        {o.NormalFont(), "Courier New", 10, 0, false, false},
        {o.CommentsFont(), "Courier New", 10, 0x8000, false, true},
        {o.LiteralsFont(), "Courier New", 10, 0xFF, true, false},
        {o.ProcedureFont(), "Courier New", 12, 0, false, false},
        {o.HeadersTopFont(), "Arial", 14, 0, true, false},
        {o.HeadersBottomFont(), "Arial", 10, 0, true, false},
        {o.FootersFont(), "Arial", 10, 0, true, false},
    };
    for (const Style &s : styles) {
        // Gives for example "Courier New10.000000". The first three rows share that trace, so only
        // the compared values tell them apart in a failure.
        SCOPED_TRACE(s.Name + std::to_string(s.Size));
        EXPECT_EQ(s.Font.Name(), s.Name);
        EXPECT_EQ(s.Font.Size(), s.Size);
        EXPECT_EQ(s.Font.Color(), s.Color);
        EXPECT_EQ(s.Font.BackColor(), 0xFFFFFF);
        EXPECT_EQ(s.Font.Bold(), s.Bold);
        EXPECT_EQ(s.Font.Italic(), s.Italic);
        EXPECT_EQ(s.Font.Underline(), 0);
    }
    // A style getter hands out the style itself.
    EXPECT_EQ(&f.Options.NormalFont(), &f.Options.NormalFont());
}

// A value between two allowed ones goes up, not to the nearest: 3.0001 gives 4. Anything below 1
// gives 1, and anything above 5 gives 5.
TEST(PrintOptions, LineSpacingIsRaisedToAnAllowedValue) {
    const std::pair<double, double> cases[] = {{0, 1},   {-2, 1},     {1.2, 1.5}, {1.5, 1.5},
                                               {2.5, 3}, {3.0001, 4}, {4, 4},     {4.0001, 5},
                                               {4.5, 5}, {100, 5}};
    Fixture f;
    // One fixture serves all the rows, so each write starts from the value the row before it
    // stored; the result may depend on the written value alone.
    for (const auto &[written, stored] : cases) {
        SCOPED_TRACE(written);
        f.Options.LineSpacing(written);
        EXPECT_EQ(f.Options.LineSpacing(), stored);
    }
}

TEST(PrintOptions, WritersMarkTheProjectOnlyOnARealChange) {
    Fixture f;
    TestSupport::ChangeCounter changes(*f.Project);
    f.Options.LineSpacing(1.5);
    EXPECT_EQ(changes.Count(), 1);
    f.Options.LineSpacing(1.2); // snaps to the 1.5 already stored
    // 0.5 and true are the defaults set by Init, so these two writes change nothing and must not
    // be counted.
    f.Options.MarginLeft(0.5);
    f.Options.KeepProceduresTogether(true);
    EXPECT_EQ(changes.Count(), 1);
    // Unlike the line spacing, these two are stored as written, with no snapping; both differ from
    // their defaults, which lifts the count from 1 to 3.
    f.Options.LineNumbering(7);
    f.Options.ProcedureSeparator(-1);
    EXPECT_EQ(changes.Count(), 3);
    EXPECT_EQ(f.Options.LineNumbering(), 7);
    EXPECT_EQ(f.Options.ProcedureSeparator(), -1);
    // A change made through a style reaches the same project.
    f.Options.NormalFont().Size(11);
    EXPECT_EQ(changes.Count(), 4);
}

TEST(PrintOptions, ResetKeepsTheThreeStoredOnlySeparators) {
    Fixture f;
    // Three different values, so that a mix-up between the separators would show.
    f.Options.ModuleSeparator(7);
    f.Options.ProjectSeparator(-1);
    f.Options.ProjectGroupSeparator(3);
    // The margin and the colour are moved off their defaults first; otherwise the checks after
    // Reset would pass even if it did nothing.
    f.Options.MarginTop(2);
    f.Options.CommentsFont().Color(0xFF);
    f.Options.Reset();
    EXPECT_EQ(f.Options.ModuleSeparator(), 7);
    EXPECT_EQ(f.Options.ProjectSeparator(), -1);
    EXPECT_EQ(f.Options.ProjectGroupSeparator(), 3);
    EXPECT_EQ(f.Options.MarginTop(), 0.5);
    EXPECT_EQ(f.Options.CommentsFont().Color(), 0x8000);
}

TEST(PrintOptions, LoadReadsThroughTheWriters) {
    Fixture f;
    Kelo::INI ini;
    ini.OpenText("[print]\r\n"
                 "Margin Left=abc\r\n"
                 "Margin Right=0.75\r\n"
                 "Margin Top=1e999\r\n"
                 "Line Spacing=2.2\r\n"
                 "Keep Procedures Together=-1\r\n"
                 "Format=5\r\n"
                 "Module Separator=4\r\n"
                 "[Normal Font]\r\nSize=9\r\n");
    // Created after the options' Init and just before Load, so the count covers nothing but what
    // Load changes.
    TestSupport::ChangeCounter changes(*f.Project);
    f.Options.Load(ini);
    EXPECT_EQ(f.Options.MarginLeft(), 0.5); // not a number
    EXPECT_EQ(f.Options.MarginRight(), 0.75);
    EXPECT_EQ(f.Options.MarginTop(), 0.5); // beyond any number
    EXPECT_EQ(f.Options.LineSpacing(), 3); // snapped
    // A flag is not simply "anything but zero": -1 loads as false, while the 5 given for Format
    // loads as true.
    EXPECT_FALSE(f.Options.KeepProceduresTogether());
    EXPECT_TRUE(f.Options.Format());
    EXPECT_EQ(f.Options.ModuleSeparator(), 4);
    EXPECT_EQ(f.Options.NormalFont().Size(), 9);
    EXPECT_EQ(f.Options.PaperWidth(), 8.5); // missing: the default
    EXPECT_GT(changes.Count(), 0);
}

// Comparing the two saved texts covers many keys at once: a margin that Load missed would be saved
// again as 0.5 and differ from the first text. A key that Save left out would be absent from both,
// so two values are also checked directly.
TEST(PrintOptions, SaveAndLoadKeepEveryValue) {
    Fixture source;
    PrintOptions &o = source.Options;
    o.MarginLeft(0.25);
    o.MarginRight(1.125);
    o.MarginTop(0.1);
    o.MarginBottom(2);
    o.PaperWidth(8.27);
    o.PaperHeight(11.69);
    o.KeepProceduresTogether(false);
    o.Format(true);
    o.ProcedureSeparator(Sorvane::ppsNewPage);
    o.ModuleSeparator(5);
    o.ProjectSeparator(6);
    o.ProjectGroupSeparator(7);
    o.LineNumbering(Sorvane::plnContinuous);
    o.LineSpacing(2);
    o.FootersFont().Underline(Sorvane::puWave);
    o.LiteralsFont().BackColor(0xC0C0C0);

    Kelo::INI ini;
    ini.CreateNew();
    o.Save(ini);
    Fixture target;
    target.Options.Load(ini);
    Kelo::INI again;
    again.CreateNew();
    target.Options.Save(again);
    EXPECT_EQ(again.SaveText(), ini.SaveText());
    // An exact comparison: 8.27 has no exact binary form, so the text must carry enough digits to
    // give back the same double.
    EXPECT_EQ(target.Options.PaperWidth(), 8.27);
    EXPECT_EQ(target.Options.FootersFont().Underline(), Sorvane::puWave);
}

TEST(PrintOptions, NumbersAreWrittenAndReadWithADotWhateverTheLocale) {
    const char *previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string that the pointer
    // refers to.
    const std::string saved = previous ? previous : "C";
    bool switched = false;
    // Systems spell these names differently. setlocale returns null and changes nothing for a name
    // it does not have, so the skip below has no locale to restore.
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            switched = true;
            break;
        }
    if (!switched)
        GTEST_SKIP() << "no locale with a decimal comma installed";

    Fixture f;
    Kelo::INI ini;
    ini.CreateNew();
    f.Options.MarginLeft(0.25);
    f.Options.Save(ini);
    const std::string text = ini.SaveText();
    Fixture g;
    g.Options.Load(ini);
    // Both Save and Load have run under the comma locale by now. Restoring it before the checks
    // keeps the setting from reaching other tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_NE(text.find("\r\nMargin Left=0.25\r\nMargin Right=0.5\r\n"), std::string::npos);
    EXPECT_EQ(g.Options.MarginLeft(), 0.25);
}

/*
 * Checks the arithmetic that places the progress panel's controls, using plain numbers and no
 * window. One set of control sizes goes through ProgressLayout with and without the main row. The
 * resulting full panel size is centred by CenterPanel, and the offsets from that are among the
 * twips turned into pixels.
 */
#include <gtest/gtest.h>

#include "ProgressLayout.h"

using namespace Sorvane;

namespace {

// Labels 195 high, bars 4000 x 300, the button 1215 x 375.
ProgressDesign Design() {
    return {{4000, 195}, {4000, 300}, {4000, 195}, {4000, 300}, {1215, 375}};
}

} // namespace

TEST(ProgressLayout, MainRowAboveSubRow) {
    const ProgressPlaces p = ProgressLayout(Design(), true);
    EXPECT_TRUE(p.MainVisible);
    EXPECT_EQ(p.MainLabel.Left, 60);
    EXPECT_EQ(p.MainLabel.Top, 60);
    EXPECT_EQ(p.MainBar.Left, 60);
    // Each top adds the height above it and a gap of 60: 60 + 195 + 60 = 315.
    EXPECT_EQ(p.MainBar.Top, 315);
    EXPECT_EQ(p.SubLabel.Left, 60);
    EXPECT_EQ(p.SubLabel.Top, 675);
    EXPECT_EQ(p.SubBar.Left, 60);
    EXPECT_EQ(p.SubBar.Top, 930);
    EXPECT_EQ(p.CancelButton.Left, 2845);
    EXPECT_EQ(p.CancelButton.Top, 1290);
    // The far edges get 120: 60 + 4000 + 120 wide, 1290 + 375 + 120 high.
    EXPECT_EQ(p.Panel.Width, 4180);
    EXPECT_EQ(p.Panel.Height, 1785);
}

TEST(ProgressLayout, WithoutMainLevelSubRowTakesItsPlace) {
    const ProgressPlaces p = ProgressLayout(Design(), false);
    EXPECT_FALSE(p.MainVisible);
    EXPECT_EQ(p.SubLabel.Top, 60);
    EXPECT_EQ(p.SubBar.Top, 315);
    EXPECT_EQ(p.CancelButton.Top, 675);
    EXPECT_EQ(p.CancelButton.Left, 2845);
    EXPECT_EQ(p.Panel.Width, 4180);
    EXPECT_EQ(p.Panel.Height, 1170);
}

TEST(ProgressLayout, CancelRightAlignedWithTheSubBarWhateverItsWidth) {
    ProgressDesign design = Design();
    design.SubBar.Width = 3000;
    EXPECT_EQ(ProgressLayout(design, true).CancelButton.Left, 60 + 3000 - 1215);
    // The panel follows the main bar only.
    EXPECT_EQ(ProgressLayout(design, true).Panel.Width, 4180);
}

TEST(ProgressLayout, CentredInTheClientEvenWhenItDoesNotFit) {
    const TwipPoint inside = CenterPanel({7500, 5000}, {4180, 1785});
    EXPECT_EQ(inside.Left, 1660);
    EXPECT_EQ(inside.Top, 1607.5);
    const TwipPoint smaller = CenterPanel({3000, 1000}, {4180, 1785});
    // Not clamped to 0: (3000 - 4180) / 2 = -590, an equal overhang on both sides.
    EXPECT_EQ(smaller.Left, -590);
    EXPECT_EQ(smaller.Top, -392.5);
}

TEST(ProgressLayout, PixelsAreNearestHalvesAwayFromZero) {
    const struct {
        double Twips;
        int Pixels;
    } rows[] = {
        {1660, 111}, {1607.5, 107}, {7.5, 1},    {22.5, 2}, {-7.5, -1},
        {-22.5, -2}, {-392.5, -26}, {-590, -39}, {0, 0},    {14.9, 1},
    };
    // At 15 twips a pixel, -22.5 is -1.5 pixels and gives -2.
    for (const auto &row : rows)
        EXPECT_EQ(TwipsToPixels(row.Twips), row.Pixels) << row.Twips;
    // 1660 twips gave 111 pixels, so a round trip can shift a position.
    EXPECT_EQ(PixelsToTwips(111), 1665);
}

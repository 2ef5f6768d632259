/*
 * Works out in twips where a progress panel's controls go, and converts between twips and pixels.
 * Each top edge is built from the one above it, so the order of the assignments matters; no widget
 * is touched and no state is kept.
 */
#include "ProgressLayout.h"

#include <cmath>

namespace Sorvane {

namespace {

// Between rows and to the panel's left and top edges.
constexpr double Gap = 60;
// Added to the main bar's width for the panel's width.
constexpr double ExtraWidth = 180;
// Below the Cancel button.
constexpr double BottomMargin = 120;

} // namespace

ProgressPlaces ProgressLayout(const ProgressDesign &design, bool hasMainRow) {
    ProgressPlaces places;
    places.MainLabel = {Gap, Gap};
    places.MainBar = {Gap, places.MainLabel.Top + design.MainLabel.Height + Gap};
    places.SubLabel.Left = Gap;
    places.SubBar.Left = Gap;
    places.CancelButton.Left = places.SubBar.Left + design.SubBar.Width - design.CancelButton.Width;
    // The extra 180 is the left gap of 60 plus 120 to the right of the main bar.
    places.Panel.Width = design.MainBar.Width + ExtraWidth;

    places.MainVisible = hasMainRow;
    if (hasMainRow) {
        places.SubLabel.Top = places.MainBar.Top + design.MainBar.Height + Gap;
        places.SubBar.Top = places.SubLabel.Top + design.SubLabel.Height + Gap;
    } else {
        places.SubLabel.Top = places.MainLabel.Top;
        // This top came from the main label's height; the sub label's own height plays no part
        // here.
        places.SubBar.Top = places.MainBar.Top;
    }

    places.CancelButton.Top = places.SubBar.Top + design.SubBar.Height + Gap;
    places.Panel.Height = places.CancelButton.Top + design.CancelButton.Height + BottomMargin;
    return places;
}

TwipPoint CenterPanel(const TwipSize &client, const TwipSize &panel) {
    return {client.Width / 2 - panel.Width / 2, client.Height / 2 - panel.Height / 2};
}

// 22.5 twips are 1.5 pixels and give 2; -22.5 gives -2.
int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }

double PixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

} // namespace Sorvane

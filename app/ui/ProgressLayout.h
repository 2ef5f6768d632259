#pragma once

namespace Sorvane {

// Lengths in twips (1/1440 inch), as the panel is designed.
struct TwipSize {
    double Width = 0;
    double Height = 0;
};

struct TwipPoint {
    double Left = 0;
    double Top = 0;
};

// The design sizes of the progress panel's five controls; the layout reads
// them and moves the controls, never resizes them.
struct ProgressDesign {
    TwipSize MainLabel;
    TwipSize MainBar;
    TwipSize SubLabel;
    TwipSize SubBar;
    TwipSize CancelButton;
};

// Where each control goes, whether the main row shows, and the panel's size.
struct ProgressPlaces {
    TwipPoint MainLabel;
    TwipPoint MainBar;
    TwipPoint SubLabel;
    TwipPoint SubBar;
    TwipPoint CancelButton;
    bool MainVisible = true;
    TwipSize Panel;
};

// Lays the panel out for a run with or without a main level (files): the
// rows stack from the top with a gap of 60, the Cancel button right-aligned
// under the sub bar. Without a main level the sub row takes the main row's
// place and the panel is shorter by that row.
ProgressPlaces ProgressLayout(const ProgressDesign &design, bool hasMainRow);

// The panel's top-left corner that centres it in the client area; negative
// when the client is smaller than the panel.
TwipPoint CenterPanel(const TwipSize &client, const TwipSize &panel);

// The window works at 15 twips to the pixel; a pixel value is rounded to the
// nearest whole pixel, halves away from zero.
inline constexpr double TwipsPerPixel = 15.0;
int TwipsToPixels(double twips);
double PixelsToTwips(int pixels);

} // namespace Sorvane

#pragma once

#include <string>
#include <vector>

namespace Sorvane {

class PrintOptions;

// The room a block of the listing takes on a page and the room a page has,
// both in rows of code. Reckoned so that a block said to fit does fit: every
// block is taken at its tallest (wrapped lines counted generously, the
// largest of the code fonts) and the page at its smallest (the header and
// footer, a long path wrapped, taken from the page).
class ListingRows {
public:
    // spaceWidth: one blank of the "Normal" font, in inches; gutter: the
    // width the line numbers take before the code, in inches.
    ListingRows(const PrintOptions &options, const std::string &fileName, double spaceWidth,
                double gutter);

    double PageRows() const { return mPageRows; }
    // The rows of a block: its heading (none when empty) and its lines.
    double BlockRows(const std::string &heading, const std::vector<std::string> &lines) const;

private:
    // The rows a text of the given length takes across the width, its
    // characters charWidth inches wide, rows after the first indent inches in.
    static double TextRows(std::size_t length, double charWidth, double width, double indent = 0);
    double LineRows(const std::string &line) const;

    double mPageRows = 0;
    // One code row, in points.
    double mRowHeight = 0;
    // The widest character of the code fonts and the text width, in inches.
    double mCharWidth = 0;
    double mWidth = 0;
    double mHeadingCharWidth = 0;
    double mHeadingRowHeight = 0;
};

} // namespace Sorvane

#include "print/ListingRows.h"

#include <algorithm>
#include <cmath>

#include "Paths.h"
#include "print/FontOptions.h"
#include "print/PrintOptions.h"

namespace Sorvane {

namespace {

constexpr double PointsPerInch = 72;
// A row of text is at most this many times its font size tall at single
// spacing; the fixed-pitch fonts the listing maps to take 1.13 to 1.17.
constexpr double RowFactor = 1.2;
// The most an average character of a proportional font takes, in ems.
constexpr double CharEms = 0.6;
// A rule with its distance from the text, in points.
constexpr double RulePoints = 4;
// A tab moves on by at most this many characters.
constexpr std::size_t TabChars = 8;
// Word wrapping leaves the end of a row empty when a word moves on; a
// wrapped row is taken to hold only this part of what fits.
constexpr double WrappedFill = 0.75;
// The heading of a procedure as the page header shows it, in characters.
constexpr std::size_t HeaderHeadingChars = 40;

double EmWidth(double size) { return CharEms * size / PointsPerInch; }

} // namespace

ListingRows::ListingRows(const PrintOptions &options, const std::string &fileName,
                         double spaceWidth, double gutter) {
    double codeSize = std::max({options.NormalFont().Size(), options.CommentsFont().Size(),
                                options.LiteralsFont().Size()});
    double normalSize = options.NormalFont().Size();
    // A blank of a fixed-pitch font is as wide as any character; a
    // proportional font's widest are wider, so take the larger of the two.
    mCharWidth =
        std::max(normalSize > 0 ? spaceWidth * codeSize / normalSize : 0.0, EmWidth(codeSize));
    double textWidth = options.PaperWidth() - options.MarginLeft() - options.MarginRight();
    mWidth = std::max(textWidth - gutter, mCharWidth);
    mRowHeight = codeSize * RowFactor * options.LineSpacing();
    double headingSize = options.ProcedureFont().Size();
    mHeadingCharWidth = EmWidth(headingSize);
    mHeadingRowHeight = headingSize * RowFactor * options.LineSpacing();

    double headerTop = options.HeadersTopFont().Size();
    double headerBottom = options.HeadersBottomFont().Size();
    double footer = options.FootersFont().Size();
    double takenByHeaders =
        TextRows(Kelo::GetFileName(fileName).size() + HeaderHeadingChars, EmWidth(headerTop),
                 textWidth) *
            headerTop * RowFactor +
        TextRows(fileName.size(), EmWidth(headerBottom), textWidth) * headerBottom * RowFactor +
        footer * RowFactor + 2 * RulePoints;
    double body =
        (options.PaperHeight() - options.MarginTop() - options.MarginBottom()) * PointsPerInch -
        takenByHeaders;
    mPageRows = mRowHeight > 0 ? std::floor(std::max(body, 0.0) / mRowHeight) : 0;
}

double ListingRows::TextRows(std::size_t length, double charWidth, double width, double indent) {
    if (width <= 0 || static_cast<double>(length) * charWidth <= width)
        return 1;
    double first = std::max(1.0, std::floor(width / charWidth) * WrappedFill);
    double next = std::max(1.0, std::floor((width - indent) / charWidth) * WrappedFill);
    return 1 + std::ceil(std::max(0.0, static_cast<double>(length) - first) / next);
}

double ListingRows::LineRows(const std::string &line) const {
    std::size_t length =
        line.size() +
        static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) * (TabChars - 1);
    // A wrapped line goes on under its code, at most half the width in.
    std::size_t blanks = std::min(line.find_first_not_of(' '), line.size());
    double indent = std::min(static_cast<double>(blanks) * mCharWidth, mWidth / 2);
    return TextRows(length, mCharWidth, mWidth, indent);
}

double ListingRows::BlockRows(const std::string &heading,
                              const std::vector<std::string> &lines) const {
    double rows = 0;
    if (!heading.empty() && mRowHeight > 0)
        rows +=
            (TextRows(heading.size(), mHeadingCharWidth, mWidth) * mHeadingRowHeight + RulePoints) /
            mRowHeight;
    for (const std::string &line : lines)
        rows += LineRows(line);
    return rows;
}

} // namespace Sorvane

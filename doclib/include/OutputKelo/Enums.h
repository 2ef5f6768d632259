/*
 * Supplies the numbers that cross the interface for every setting with a fixed list of choices,
 * such as a cell's Merge or a document's ViewKind. The enumerations are unscoped, so their members
 * land directly in the OutputKelo namespace and each name must stay unique across all of them. A
 * member converts to an integer by itself, but an integer or another enumeration needs a cast to
 * become one. The fixed 32-bit type lets a cast carry any number as far as the setter's range
 * check. Lists that look alike often number their choices differently, so translate between them
 * by name.
 */
#pragma once

#include <cstdint>

// The library's enumerations. Every member starts at 1; a setter accepts any
// value of the underlying type and refuses one outside its range with
// okErrPropertyOutOfRange.
namespace OutputKelo {

// An OLE colour: red in the low byte, then green, then blue (&HFF red,
// &HFF0000 blue).
using OleColor = std::uint32_t;

// Selects how a length is converted on its way in and out; the stored twips do not depend on it.
// An inch is 1440 twips and a point 20, so a width set as 2 in inches reads back as 144 once the
// mode is okPoints.
enum okScaleMode : std::int32_t { okInches = 1, okTwips = 2, okPoints = 3 };

// The order of calls matters for Document: a page set to 12240 by 15840 twips and then changed to
// landscape becomes 15840 by 12240, while sizes set after the change stay as given.
enum okOrientation : std::int32_t { okPortrait = 1, okLandscape = 2 };

enum okViewKind : std::int32_t {
    okViewNone = 1,
    okViewPageLayout = 2,
    okViewOutline = 3,
    okViewMasterDocument = 4,
    okViewNormal = 5,
    okViewOnlineLayout = 6,
};

enum okZoomKind : std::int32_t { okZoomPercent = 1, okZoomFullPage = 2, okZoomBestFit = 3 };

// Not interchangeable with okEndnoteLocation, although both run from 1 to 2: there the choice is
// between the section and the document.
enum okFootnoteLocation : std::int32_t { okFLBeneathText = 1, okFLBottomOfPage = 2 };

enum okEndnoteLocation : std::int32_t { okELSection = 1, okELDocument = 2 };

// Endnotes use this type as well, through Document::EndnoteRestart. Page is 1 and section 2 here,
// the reverse of okLineNumberingRestart.
enum okFootnoteRestart : std::int32_t { okFRPage = 1, okFRSection = 2, okFRContinuous = 3 };

// Shared by footnotes and endnotes. Letters come before Roman numerals, unlike in
// okPageNumberingFormat: 2 is lower-case letters here and lower-case Roman there.
enum okFootnoteFormat : std::int32_t {
    okFFDecimal = 1,
    okFFLetterLower = 2,
    okFFLetterUpper = 3,
    okFFRomanLower = 4,
    okFFRomanUpper = 5,
};

enum okSectionBreak : std::int32_t {
    okSBKNone = 1,
    okSBKColumn = 2,
    okSBKPage = 3,
    okSBKEven = 4,
    okSBKOdd = 5,
};

enum okLineNumberingRestart : std::int32_t {
    okLNRSection = 1,
    okLNRPage = 2,
    okLNRContinuous = 3,
};

// Has no page choice, so continuous is 2 here but 3 in the line numbering and footnote lists.
enum okPageNumberingRestart : std::int32_t { okPNRSection = 1, okPNRContinuous = 2 };

enum okPageNumberingFormat : std::int32_t {
    okPNDecimal = 1,
    okPNRomanLower = 2,
    okPNRomanUpper = 3,
    okPNLetterLower = 4,
    okPNLetterUpper = 5,
};

enum okVerticalAlign : std::int32_t {
    okVertTop = 1,
    okVertBottom = 2,
    okVertCenter = 3,
    okVertJustify = 4,
};

// The values are ordinals, not bit flags: okPgBorderTop | okPgBorderLeft gives 3, which is
// okPgBorderRight. The same holds for the cell, table and paragraph sides below.
enum okPageBorder : std::int32_t {
    okPgBorderTop = 1,
    okPgBorderLeft = 2,
    okPgBorderRight = 3,
    okPgBorderBottom = 4,
};

enum okPageBorderLocation : std::int32_t {
    okPBLSection = 1,
    okPBLFirstPage = 2,
    okPBLAllButFirst = 3,
};

// The line styles shared by every border of the library.
enum okBorderStyle : std::int32_t {
    okBSNone = 1,
    okBSSingle = 2,
    okBSShadow = 3,
    okBSDouble = 4,
    okBSDot = 5,
    okBSDash = 6,
    okBSDashSmall = 7,
    okBSDashDot = 8,
    okBSDashDotDot = 9,
    okBSTriple = 10,
    // The values 11 to 19 form three groups of three, by gap and then by line order: thin-thick,
    // thick-thin, thin-thick-thin. The thick-thin line with the medium gap is 11 + 3 * 1 + 1 = 15.
    // A style inserted among them would break this pattern and the numbers clients already hold.
    okBSThinThickSmallGap = 11,
    okBSThickThinSmallGap = 12,
    okBSThinThickThinSmallGap = 13,
    okBSThinThickMediumGap = 14,
    okBSThickThinMediumGap = 15,
    okBSThinThickThinMediumGap = 16,
    okBSThinThickLargeGap = 17,
    okBSThickThinLargeGap = 18,
    okBSThinThickThinLargeGap = 19,
    okBSWavy = 20,
    okBSWavyDouble = 21,
    okBSDashDotStripe = 22,
    okBSEmboss = 23,
    okBSEngrave = 24,
};

// Right comes before centre, as in okTabAlign and okListNumberAlign; okTableAlign has centre at 2
// and right at 3.
enum okParagraphAlign : std::int32_t {
    okAlignLeft = 1,
    okAlignRight = 2,
    okAlignCenter = 3,
    okAlignJustify = 4,
};

enum okLineSpacingStyle : std::int32_t {
    okSpacingMultiple = 1,
    okSpacingAtLeast = 2,
    okSpacingExactly = 3,
};

// No underline is 1, not 0, so a plain truth test on the value succeeds even for okUnderlineNone;
// compare with the member instead. This applies to every list here that has a None member.
enum okUnderlineStyle : std::int32_t {
    okUnderlineNone = 1,
    okUnderlineSingle = 2,
    okUnderlineDotted = 3,
    okUnderlineDouble = 4,
    okUnderlineWord = 5,
    okUnderlineThick = 6,
    okUnderlineDashDot = 7,
    okUnderlineDashDotDot = 8,
    okUnderlineWave = 9,
};

enum okTextAnimation : std::int32_t {
    okTxAnimNone = 1,
    okTxAnimBlinking = 2,
    okTxAnimLasVegas = 3,
    okTxAnimMarqueeBlack = 4,
    okTxAnimMarqueeRed = 5,
    okTxAnimShimmer = 6,
    okTxAnimSparkle = 7,
};

// These members carry no prefix for their group, unlike most others, so short names such as
// okRoman and okScript are taken for the whole namespace.
enum okFontFamily : std::int32_t {
    okNil = 1,
    okRoman = 2,
    okSwiss = 3,
    okModern = 4,
    okScript = 5,
    okDecor = 6,
    okTech = 7,
};

enum okTexture : std::int32_t {
    okTextureNone = 1,
    okTextureCross = 2,
    okTextureDarkCross = 3,
    okTextureDarkDiagonalCross = 4,
    okTextureDarkDiagonalDown = 5,
    okTextureDarkDiagonalUp = 6,
    okTextureDarkHorizontal = 7,
    okTextureDarkVertical = 8,
    okTextureDiagonalCross = 9,
    okTextureDiagonalDown = 10,
    okTextureDiagonalUp = 11,
    okTextureHorizontal = 12,
    okTextureSolid = 13,
    okTextureVertical = 14,
    okTextureShaded = 15,
};

enum okTableAlign : std::int32_t { okTALeft = 1, okTACenter = 2, okTARight = 3 };

// The sides of a table row; horizontal lines lie between rows, vertical ones
// between cells.
enum okTableBorder : std::int32_t {
    okTBorderTop = 1,
    okTBorderLeft = 2,
    okTBorderRight = 3,
    okTBorderBottom = 4,
    // The values 1 to 4 name the same sides in the page, cell, table and paragraph lists, but 5
    // and 6 do not carry over: okParagraphBorder uses them for Between and Outside, and a cell has
    // no such sides.
    okTBorderHorizontal = 5,
    okTBorderVertical = 6,
};

// The First members open a merged stretch and the last two continue one. Both directions have a
// value of their own, because the others cannot be combined: 2 | 3 is 3, okMergeFirstVertical, and
// 2 + 3 is 5, okMergeHorizontal.
enum okCellMerge : std::int32_t {
    okMergeNone = 1,
    okMergeFirstHorizontal = 2,
    okMergeFirstVertical = 3,
    okMergeFirstBoth = 4,
    okMergeHorizontal = 5,
    okMergeVertical = 6,
};

// Matches the first three values of okVerticalAlign; its fourth, justify, has no counterpart for a
// cell.
enum okCellVerticalAlign : std::int32_t { okCVATop = 1, okCVABottom = 2, okCVACenter = 3 };

// Cell::Orientation can also return 0, which is no member, while nothing has been set. A switch
// over these values must treat 0 like okReadNormal.
enum okCellOrientation : std::int32_t { okReadNormal = 1, okReadRight = 2, okReadLeft = 3 };

// The index of CellBorders::Items, where a value outside these four raises an error instead of
// returning an empty pointer.
enum okCellBorder : std::int32_t {
    okCBorderTop = 1,
    okCBorderLeft = 2,
    okCBorderRight = 3,
    okCBorderBottom = 4,
};

// Upper case precedes lower case here, the reverse of okFootnoteFormat. Bullets are one of the
// styles, so the same setting tells a bulleted level from a numbered one.
enum okListNumberStyle : std::int32_t {
    okLNSCardinal = 1,
    okLNSDecimal = 2,
    okLNSLetterUpper = 3,
    okLNSLetterLower = 4,
    okLNSRomanUpper = 5,
    okLNSRomanLower = 6,
    okLNSOrdinal = 7,
    okLNSOrdinalText = 8,
    okLNSDecimalLeadingZero = 9,
    okLNSBullet = 10,
};

enum okListNumberAlign : std::int32_t { okLNALeft = 1, okLNARight = 2, okLNACenter = 3 };

// What follows a list number.
enum okListNumberFollow : std::int32_t { okLNFNothing = 1, okLNFSpace = 2, okLNFTab = 3 };

// Shapes number the same references differently: margin, page, column are 1, 2, 3 here but 3, 1, 2
// in okShapeReferenceX. The vertical pair differs in the same way, with paragraph in place of
// column.
enum okFrameReferenceX : std::int32_t { okFRHMargin = 1, okFRHPage = 2, okFRHColumn = 3 };

enum okFrameOrientationX : std::int32_t {
    okFOHNone = 1,
    okFOHCenter = 2,
    okFOHLeft = 3,
    okFOHRight = 4,
    okFOHInside = 5,
    okFOHOutside = 6,
};

enum okFrameReferenceY : std::int32_t { okFRVMargin = 1, okFRVPage = 2, okFRVParagraph = 3 };

// The two axes share few numbers: 5 is okFOVBottom here and okFOHInside in okFrameOrientationX.
enum okFrameOrientationY : std::int32_t {
    okFOVNone = 1,
    okFOVInLine = 2,
    okFOVTop = 3,
    okFOVCenter = 4,
    okFOVBottom = 5,
    okFOVInside = 6,
    okFOVOutside = 7,
};

// No wrapping is 1 for a frame and 3 for a shape in okShapeWrap.
enum okFrameWrap : std::int32_t { okWrapNone = 1, okWrapTopBottom = 2, okWrapAround = 3 };

enum okPropertyDataType : std::int32_t {
    okTypeInteger = 1,
    okTypeReal = 2,
    okTypeDate = 3,
    okTypeBoolean = 4,
    okTypeText = 5,
};

enum okViewer : std::int32_t {
    // A request to try the others in turn. Since Preview and PrintOut return the viewer used, a
    // caller learns from the result which one was chosen.
    okViewerAuto = 1,
    okViewerWord97 = 2,
    okViewerWord2000 = 3,
    // Can show a file but not print it, so it is of use to Preview only.
    okViewerWordView97 = 4,
};

// Parity does not separate headers from footers: okHeaderRight is 4 and okFooterLeft is 5. Test
// for the members by name.
enum okHeaderKind : std::int32_t {
    okHeader = 1,
    okFooter = 2,
    okHeaderLeft = 3,
    okHeaderRight = 4,
    okFooterLeft = 5,
    okFooterRight = 6,
    okHeaderFirst = 7,
    okFooterFirst = 8,
};

enum okFieldCapitalization : std::int32_t {
    okFldCapNormal = 1,
    okFldCapUpper = 2,
    okFldCapFirst = 3,
    okFldCapTitle = 4,
    okFldCapLower = 5,
};

enum okFieldNumberFormat : std::int32_t {
    okFldNumNormal = 1,
    okFldNumAlpha = 2,
    okFldNumDecimal = 3,
    okFldNumCardinalText = 4,
    okFldNumDollarText = 5,
    okFldNumHex = 6,
    // The ordinal in words precedes the ordinal in figures here; okListNumberStyle has them the
    // other way round, at 8 and 7.
    okFldNumOrdinalText = 7,
    okFldNumOrdinal = 8,
    okFldNumRoman = 9,
};

// The sides of a paragraph's borders: Between runs between consecutive
// bordered paragraphs, Outside is the bar beside the paragraph.
enum okParagraphBorder : std::int32_t {
    okPBorderTop = 1,
    okPBorderLeft = 2,
    okPBorderRight = 3,
    okPBorderBottom = 4,
    okPBorderBetween = 5,
    okPBorderOutside = 6,
};

enum okTabAlign : std::int32_t {
    okTabLeft = 1,
    okTabRight = 2,
    okTabCenter = 3,
    okTabDecimal = 4,
    okTabBar = 5,
};

enum okTabLeader : std::int32_t {
    okTabLeaderNone = 1,
    okTabLeaderDots = 2,
    okTabLeaderHyphens = 3,
    okTabLeaderUnderline = 4,
};

// The drawing format's shape types; the value is written unchanged. The two
// misspelt names are kept as published.
enum okShapeKind : std::int32_t {
    okSKRectangle = 1,
    okSKRoundRectangle = 2,
    okSKEllipse = 3,
    okSKDiamond = 4,
    okSKIsoscelesTriangle = 5,
    okSKRightTriangle = 6,
    okSKParallelogram = 7,
    okSKTrapezoid = 8,
    okSKHexagon = 9,
    okSKOctagon = 10,
    okSKPlusSign = 11,
    okSKStar = 12,
    okSKArrow = 13,
    okSKThickArrow = 14,
    okSKHomePlate = 15,
    okSKCube = 16,
    okSKBalloon = 17,
    okSKSeal = 18,
    okSKArc = 19,
    okSKLine = 20,
    okSKPlaque = 21,
    okSKCan = 22,
    okSKDonut = 23,
    okSKTextSimple = 24,
    okSKTextOctagon = 25,
    okSKTextHexagon = 26,
    okSKTextCurve = 27,
    okSKTextWave = 28,
    okSKTextRing = 29,
    okSKTextOnCurve = 30,
    okSKTextOnRing = 31,
    // The numbering jumps from 31 to 41, and 32 to 40 have no name. The callouts 41 to 52 come in
    // threes: plain, accent, border, accent with border.
    okSKCallout1 = 41,
    okSKCallout2 = 42,
    okSKCallout3 = 43,
    okSKAccentCallout1 = 44,
    okSKAccentCallout2 = 45,
    okSKAccentCallout3 = 46,
    okSKBorderCallout1 = 47,
    okSKBorderCallout2 = 48,
    okSKBorderCallout3 = 49,
    okSKAccentBorderCallout1 = 50,
    okSKAccentBorderCallout2 = 51,
    okSKAccentBorderCallout3 = 52,
    okSKRibbon = 53,
    okSKRibbon2 = 54,
    okSKChevron = 55,
    okSKPentagon = 56,
    okSKNoSmoking = 57,
    okSKSeal8 = 58,
    okSKSeal16 = 59,
    okSKSeal32 = 60,
    okSKWedgeRectCallout = 61,
    okSKWedgeRRectCallout = 62,
    okSKWedgeEllipseCallout = 63,
    okSKWave = 64,
    okSKFoldedCorner = 65,
    okSKLeftArrow = 66,
    okSKDownArrow = 67,
    okSKUpArrow = 68,
    okSKLeftRightArrow = 69,
    okSKUpDownArrow = 70,
    okSKIrregularSeal1 = 71,
    okSKIrregularSeal2 = 72,
    okSKLigntningBolt = 73,
    okSKHeart = 74,
    okSKPictureFrame = 75,
    okSKQuadArrow = 76,
    okSKLeftArrowCallout = 77,
    okSKRightArrowCallout = 78,
    okSKUpArrowCallout = 79,
    okSKDownArrowCallout = 80,
    okSKLeftRightArrowCallout = 81,
    okSKUpDownArrowCallout = 82,
    okSKQuadArrowCallout = 83,
    okSKBevel = 84,
    okSKLeftBracket = 85,
    okSKRightBracket = 86,
    okSKLeftBrace = 87,
    okSKRightBrace = 88,
    okSKLeftUpArrow = 89,
    okSKBentUpArrow = 90,
    okSKBentArrow = 91,
    // The number in a seal's name is not its value, and the seals are not in one run: 8, 16 and 32
    // are 58 to 60, 24 is 92 and 4 is 187.
    okSKSeal24 = 92,
    okSKStripedRightArrow = 93,
    okSKNotchedRightArrow = 94,
    okSKBlockArc = 95,
    okSKSmileyFace = 96,
    okSKVerticalScroll = 97,
    okSKHorzontalScroll = 98,
    okSKCircularArrow = 99,
    okSKNotchedCircularArrow = 100,
    okSKUTurnArrow = 101,
    okSKCurvedRightArrow = 102,
    okSKCurvedLeftArrow = 103,
    okSKCurvedUpArrow = 104,
    okSKCurvedDownArrow = 105,
    okSKCloudCallout = 106,
    okSKEllipseRibbon = 107,
    okSKEllipseRibbon2 = 108,
    okSKFlowChartProcess = 109,
    okSKFlowChartDecision = 110,
    okSKFlowChartInputOutput = 111,
    okSKFlowChartPredefinedProcess = 112,
    okSKFlowChartInternalStorage = 113,
    okSKFlowChartDocument = 114,
    okSKFlowChartMultiDocument = 115,
    okSKFlowChartTerminator = 116,
    okSKFlowChartPreparation = 117,
    okSKFlowChartManualInput = 118,
    okSKFlowChartManualOperation = 119,
    okSKFlowChartConnector = 120,
    okSKFlowChartPunchedCard = 121,
    okSKFlowChartPunchedTape = 122,
    okSKFlowChartSummingJunction = 123,
    okSKFlowChartOr = 124,
    okSKFlowChartCollate = 125,
    okSKFlowChartSort = 126,
    okSKFlowChartExtract = 127,
    okSKFlowChartMerge = 128,
    okSKFlowChartOfflineStorage = 129,
    okSKFlowChartOnlineStorage = 130,
    okSKFlowChartMagneticTape = 131,
    okSKFlowChartMagneticDisk = 132,
    okSKFlowChartMagneticDrum = 133,
    okSKFlowChartDisplay = 134,
    okSKFlowChartDelay = 135,
    // The okSKText names fill two runs, 24 to 31 and 136 to 175; okSKTextBox, at 202, lies outside
    // both.
    okSKTextPlainText = 136,
    okSKTextStop = 137,
    okSKTextTriangle = 138,
    okSKTextTriangleInverted = 139,
    okSKTextChevron = 140,
    okSKTextChevronInverted = 141,
    okSKTextRingInside = 142,
    okSKTextRingOutside = 143,
    okSKTextArchUpCurve = 144,
    okSKTextArchDownCurve = 145,
    okSKTextCircleCurve = 146,
    okSKTextButtonCurve = 147,
    okSKTextArchUpPour = 148,
    okSKTextArchDownPour = 149,
    okSKTextCirclePour = 150,
    okSKTextButtonPour = 151,
    okSKTextCurveUp = 152,
    okSKTextCurveDown = 153,
    okSKTextCascadeUp = 154,
    okSKTextCascadeDown = 155,
    okSKTextWave1 = 156,
    okSKTextWave2 = 157,
    okSKTextWave3 = 158,
    okSKTextWave4 = 159,
    okSKTextInflate = 160,
    okSKTextDeflate = 161,
    okSKTextInflateBottom = 162,
    okSKTextDeflateBottom = 163,
    okSKTextInflateTop = 164,
    okSKTextDeflateTop = 165,
    okSKTextDeflateInflate = 166,
    okSKTextDeflateInflateDeflate = 167,
    okSKTextFadeRight = 168,
    okSKTextFadeLeft = 169,
    okSKTextFadeUp = 170,
    okSKTextFadeDown = 171,
    okSKTextSlantUp = 172,
    okSKTextSlantDown = 173,
    okSKTextCanUp = 174,
    okSKTextCanDown = 175,
    // This member and the next belong with the flow chart shapes 109 to 135, so a test for that
    // range alone misses them.
    okSKFlowChartAlternateProcess = 176,
    okSKFlowChartOffPageConnector = 177,
    // The fourth form of each callout family from 41 to 52, in the same family order. A range test
    // on those twelve values leaves these four out.
    okSKCallout90 = 178,
    okSKAccentCallout90 = 179,
    okSKBorderCallout90 = 180,
    okSKAccentBorderCallout90 = 181,
    okSKLeftRightUpArrow = 182,
    okSKSun = 183,
    okSKMoon = 184,
    okSKBracketPair = 185,
    okSKBracePair = 186,
    okSKSeal4 = 187,
    okSKDoubleWave = 188,
    // The values 189 to 201 have no name. With the earlier gap, 22 of the numbers from 1 to 202
    // are unnamed, so lying in that range does not prove that a value is a member.
    okSKTextBox = 202,
};

enum okShapeReferenceX : std::int32_t {
    okSRXPage = 1,
    okSRXColumn = 2,
    okSRXMargin = 3,
};

enum okShapeReferenceY : std::int32_t {
    okSRYPage = 1,
    okSRYParagraph = 2,
    okSRYMargin = 3,
};

// Only 3 (none) and 5 (through) mean the same in okShapeTextWrap; 4 is tight wrapping here and
// top-and-bottom there.
enum okShapeWrap : std::int32_t {
    okSWTopBottom = 1,
    okSWAround = 2,
    okSWNone = 3,
    okSWTightly = 4,
    okSWThrough = 5,
};

enum okShapeWrapSides : std::int32_t {
    okSWSBoth = 1,
    okSWSLeft = 2,
    okSWSRight = 3,
    okSWSLargest = 4,
};

// Published for clients; no member takes it.
enum okShapeTextWrap : std::int32_t {
    okSTWSquare = 1,
    okSTWTight = 2,
    okSTWNone = 3,
    okSTWTopBottom = 4,
    okSTWThrough = 5,
};

enum okShapeFillStyle : std::int32_t {
    okSFSNone = 1,
    okSFSSolid = 2,
    okSFSPattern = 3,
    okSFSPicTile = 4,
    okSFSPicStretch = 5,
    okSFSShade = 6,
    okSFSShadeRect = 7,
};

// Numbered apart from okBorderStyle: a double line is 3 here, while 3 is the shadow style there
// and double is 4.
enum okShapeLineStyle : std::int32_t {
    okSLSNone = 1,
    okSLSSingle = 2,
    okSLSDouble = 3,
    okSLSThinThick = 4,
    okSLSThickThin = 5,
    okSLSThinThickThin = 6,
};

enum okShapeLineTexture : std::int32_t {
    okSLTNone = 1,
    okSLTPattern = 2,
    okSLTPicture = 3,
};

// The Win members do not map to the others by a fixed step: dash and dot are 2 and 3 with the
// suffix, but 7 and 6 without it.
enum okShapeLineDash : std::int32_t {
    okSLDSolid = 1,
    okSLDDashWin = 2,
    okSLDDotWin = 3,
    okSLDDashDotWin = 4,
    okSLDDashDotDotWin = 5,
    okSLDDot = 6,
    okSLDDash = 7,
    okSLDLongDash = 8,
    okSLDDashDot = 9,
    okSLDLongDashDot = 10,
    okSLDLongDashDotDot = 11,
};

// The arrow heads take 1 to 8: the two beyond the named ones are the reader's own.
enum okShapeLineArrow : std::int32_t {
    okSLANone = 1,
    okSLAArrow = 2,
    okSLAStealth = 3,
    okSLADiamond = 4,
    okSLAOval = 5,
    // The last named head, not the last accepted one: 7 and 8 need a cast to be set and can be
    // read back, so a switch over the names needs a default branch.
    okSLAOpen = 6,
};

enum okShapeLineArrowWidth : std::int32_t {
    okSLAWNarrow = 1,
    okSLAWMedium = 2,
    okSLAWWide = 3,
};

enum okShapeLineArrowLength : std::int32_t {
    okSLALShort = 1,
    okSLALMedium = 2,
    okSLALLong = 3,
};

enum okShapeShadowStyle : std::int32_t {
    okSSSNone = 1,
    okSSSSingle = 2,
    okSSSDouble = 3,
};

enum okShapeThreeDStyle : std::int32_t {
    okS3DNone = 1,
    okS3DFullDetail = 2,
    okS3DWireframe = 3,
    okS3DBoundingBox = 4,
};

enum okShapeTextFlow : std::int32_t {
    okSTFHorizontal = 1,
    okSTFTopToBottom = 2,
    okSTFBottomToTop = 3,
};

// Stretch comes first, which puts left at 3, where the other alignment lists have it at 1.
enum okWordArtAlign : std::int32_t {
    okWAStretch = 1,
    okWACenter = 2,
    okWALeft = 3,
    okWARight = 4,
    okWASpreadLetters = 5,
    okWASpreadWords = 6,
};

} // namespace OutputKelo

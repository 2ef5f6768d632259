#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ColorTable.h"
#include "OutputKelo/Document.h"
#include "RtfWriter.h"
#include "Variant.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

class Background;
class BodyFile;
class Fonts;
class FontFormat;
class Frame;
class Lists;
class ParagraphFormat;
class ParagraphStyle;
class ParagraphStyles;
class Properties;
class Section;
class ShapeFill;
class ShapeLine;
class ShapeShadow;
class ShapeTextFormat;
class ShapeThreeD;
class ShapeWordArt;
class TextBorder;
class TextStyles;

// A table row held until it ends: a reader takes a row from its whole
// definition, every cell's right edge included, before its cells, and a
// streamed row knows its last cell only at its end. So the definition's words
// and the cells' content are held, and the row is written whole when it ends.
struct RowDefinition {
    struct CellDefinition {
        // The cell's words before its right edge.
        HeldOutput Words;
        std::int16_t RightEdge = 0;
        // The sides the cell's own borders draw, top, left, right, bottom.
        std::array<bool, 4> OwnSides{};
    };
    // From \trowd to the row's own words before its borders.
    HeldOutput Row;
    // The line words (style, width, colour) of the row's borders in the order
    // top, left, right, bottom, inside horizontal, inside vertical; empty
    // where the row has none.
    std::array<HeldOutput, 6> BorderLines;
    // The row follows another row of its flow, so its top is an inside line.
    bool FollowsRow = false;
    std::vector<CellDefinition> Cells;
    // The writer holds the row's cells from the definition on.
    bool Holding = false;
    // Where the row's flow stood before the row.
    struct {
        bool AtContainerStart = true;
        bool LastWasTableRow = false;
    } Before;
};

// Where the writers stand in the body; they decide where paragraph marks fall.
struct WriterState {
    // No section has been written yet.
    bool AtFirstSection = true;
    // The next paragraph of the current container needs no paragraph mark first.
    bool AtContainerStart = true;
    // The last element of the current flow was a table row.
    bool LastWasTableRow = false;
    // The current cell has had no paragraph yet.
    bool FirstInCell = true;
    // The right edge of the current row's last cell, in twips.
    std::int16_t CellRightEdge = 0;
    // The definition of the current row of the current flow.
    RowDefinition Row;
    // A shape's start is written and its text group not yet opened.
    bool ShapeTextPending = false;
    // The shape being written is a picture in line.
    bool ShapeIsPicture = false;
    // The words after "pard" of a paragraph outside a table that has no
    // formatting of its own, by the style it names (nullptr: none). They are
    // the same for every such paragraph, as nothing they are made from can
    // change once the body is written, so they are made once (see
    // EmitParagraph).
    std::vector<std::pair<const ParagraphStyle *, std::string>> StyleStarts;

    // A header, note or shape opens a flow of its own inside the current one,
    // and on closing gives the enclosing flow back as it was: a header added
    // after body paragraphs, a note in the middle of a paragraph or a shape
    // must not merge the paragraphs around it, a note or shape with a table in
    // a cell must leave the cell and its row where they were, and a shape in a
    // note inside a shape's text must leave the outer shape's text as it was.
    void EnterContainer() {
        mEnclosing.push_back({AtContainerStart, LastWasTableRow, FirstInCell, CellRightEdge,
                              ShapeTextPending, ShapeIsPicture, std::move(Row)});
        Row = {};
        AtContainerStart = true;
        LastWasTableRow = false;
        ShapeTextPending = false;
        ShapeIsPicture = false;
    }
    void LeaveContainer() {
        if (mEnclosing.empty())
            return;
        const Flow &enclosing = mEnclosing.back();
        AtContainerStart = enclosing.AtContainerStart;
        LastWasTableRow = enclosing.LastWasTableRow;
        FirstInCell = enclosing.FirstInCell;
        CellRightEdge = enclosing.CellRightEdge;
        ShapeTextPending = enclosing.ShapeTextPending;
        ShapeIsPicture = enclosing.ShapeIsPicture;
        Row = std::move(mEnclosing.back().Row);
        mEnclosing.pop_back();
    }

private:
    struct Flow {
        bool AtContainerStart;
        bool LastWasTableRow;
        bool FirstInCell;
        std::int16_t CellRightEdge;
        bool ShapeTextPending;
        bool ShapeIsPicture;
        RowDefinition Row;
    };
    std::vector<Flow> mEnclosing;
};

// The document: its settings and units, its tables and default parts, the life
// cycle from the prologue to the finished file, and the writer state that every
// writer shares.
class Document final : public OutputKelo::Document, public ContentObject {
    struct Token {};

public:
    // A new document whose creation time is given (the time its information
    // group reports).
    static std::shared_ptr<Document> Create(Kelo::Date created);
    Document(Token, Kelo::Date created);
    ~Document() override;

    ObjectKind Kind() const override { return ObjectKind::Document; }
    OutputKelo::Object *Published() override { return this; }
    bool IsEmitted() const override { return mEmitted; }

    // The public interface.
    std::string ActualFileName() const override { return mActualFileName; }
    std::string ASCIIChar(std::uint8_t ascii) const override;
    std::int16_t VerMajor() const override { return 1; }
    std::int16_t VerMinor() const override { return 0; }
    std::int16_t VerRevision() const override { return 29; }
    bool Emitted() const override { return mEmitted; }
    bool Finished() const override { return mFinished; }
    std::shared_ptr<OutputKelo::Section> CurrentSection() const override;
    void Finish() override;
    double MarginTop() const override { return GetLength(mMarginTop); }
    void MarginTop(double value) override { SetLength(mMarginTop, value); }
    double MarginLeft() const override { return GetLength(mMarginLeft); }
    void MarginLeft(double value) override { SetLength(mMarginLeft, value); }
    double MarginRight() const override { return GetLength(mMarginRight); }
    void MarginRight(double value) override { SetLength(mMarginRight, value); }
    double MarginBottom() const override { return GetLength(mMarginBottom); }
    void MarginBottom(double value) override { SetLength(mMarginBottom, value); }
    void Caption(const std::string &value) override { Set(mCaption, value); }
    std::string Caption() const override { return mCaption; }
    void PageBorderAroundFooter(bool value) override { Set(mPageBorderAroundFooter, value); }
    bool PageBorderAroundFooter() const override { return mPageBorderAroundFooter; }
    void PageBorderAroundHeader(bool value) override { Set(mPageBorderAroundHeader, value); }
    bool PageBorderAroundHeader() const override { return mPageBorderAroundHeader; }
    void FacingPage(bool value) override { Set(mFacingPage, value); }
    bool FacingPage() const override { return mFacingPage; }
    void Gutter(double value) override { SetLength(mGutter, value); }
    double Gutter() const override { return GetLength(mGutter); }
    void HyphenAuto(bool value) override { Set(mHyphenAuto, value); }
    bool HyphenAuto() const override { return mHyphenAuto; }
    void HyphenCaps(bool value) override { Set(mHyphenCaps, value); }
    bool HyphenCaps() const override { return mHyphenCaps; }
    void HyphenConsecutiveLines(std::int32_t value) override {
        Set(mHyphenConsecutiveLines, value);
    }
    std::int32_t HyphenConsecutiveLines() const override { return mHyphenConsecutiveLines; }
    void HyphenHotZone(double value) override { SetLength(mHyphenHotZone, value); }
    double HyphenHotZone() const override { return GetLength(mHyphenHotZone); }
    void MarginMirror(bool value) override { Set(mMarginMirror, value); }
    bool MarginMirror() const override { return mMarginMirror; }
    void Orientation(okOrientation value) override;
    okOrientation Orientation() const override { return mOrientation; }
    void PageHeight(double value) override {
        SetLength(mPageHeight, value, {SizeRule::AboveZero, "Document.PageHeight"});
    }
    double PageHeight() const override { return GetLength(mPageHeight); }
    void PageNumberStart(std::int32_t value) override { SetInteger(mPageNumberStart, value); }
    std::int32_t PageNumberStart() const override { return mPageNumberStart; }
    void PageWidth(double value) override {
        SetLength(mPageWidth, value, {SizeRule::AboveZero, "Document.PageWidth"});
    }
    double PageWidth() const override { return GetLength(mPageWidth); }
    std::shared_ptr<OutputKelo::Section> AddSection() override;
    void TabWidth(double value) override {
        SetLength(mTabWidth, value, {SizeRule::AboveZero, "Document.TabWidth"});
    }
    double TabWidth() const override { return GetLength(mTabWidth); }
    void ViewKind(okViewKind value) override {
        SetEnum(mViewKind, value, okViewOnlineLayout, "DocumenmViewKind");
    }
    okViewKind ViewKind() const override { return mViewKind; }
    void WidowOrphanControl(bool value) override { Set(mWidowOrphanControl, value); }
    bool WidowOrphanControl() const override { return mWidowOrphanControl; }
    void ZoomKind(okZoomKind value) override {
        SetEnum(mZoomKind, value, okZoomBestFit, "DocumenmZoomKind");
    }
    okZoomKind ZoomKind() const override { return mZoomKind; }
    void ZoomScale(std::int32_t value) override { SetInteger(mZoomScale, value); }
    std::int32_t ZoomScale() const override { return mZoomScale; }
    void Filename(const std::string &value) override;
    std::string Filename() const override { return mFilename; }
    void DefaultFontName(const std::string &value) override;
    std::string DefaultFontName() const override { return mDefaultFontName; }
    std::shared_ptr<OutputKelo::Fonts> Fonts() const override;
    std::shared_ptr<OutputKelo::Lists> Lists() const override;
    okViewer Preview(okViewer program = okViewerAuto) override;
    okViewer PrintOut(okViewer program = okViewerAuto) override;
    void CheckPrinter() const override;
    void PrintTimeLimit(std::int32_t seconds) override;
    std::int32_t PrintTimeLimit() const override { return mPrintTimeLimit; }
    void OnPrintWait(std::function<void()> hook) override { mOnPrintWait = std::move(hook); }
    const std::function<void()> &PrintWaitHook() const { return mOnPrintWait; }
    std::shared_ptr<OutputKelo::Properties> Properties() const override;
    void ScaleMode(okScaleMode value) override;
    okScaleMode ScaleMode() const override { return mScaleMode; }
    std::shared_ptr<OutputKelo::ParagraphStyles> ParagraphStyles() const override;
    void TempPath(const std::string &value) override { Set(mTempPath, value); }
    std::string TempPath() const override { return mTempPath; }
    std::shared_ptr<OutputKelo::TextStyles> TextStyles() const override;
    std::string ViewerApp() const override { return mViewerApp; }
    std::int32_t ViewerTaskID() const override { return mViewerTaskID; }
    void EndnoteFormat(okFootnoteFormat value) override {
        SetEnum(mEndnoteFormat, value, okFFRomanUpper, "EndnoteFormat");
    }
    okFootnoteFormat EndnoteFormat() const override { return mEndnoteFormat; }
    void FootnoteFormat(okFootnoteFormat value) override {
        SetEnum(mFootnoteFormat, value, okFFRomanUpper, "FootnoteFormat");
    }
    okFootnoteFormat FootnoteFormat() const override { return mFootnoteFormat; }
    void FootnoteLocation(okFootnoteLocation value) override {
        SetEnum(mFootnoteLocation, value, okFLBottomOfPage, "FootnoteLocation");
    }
    okFootnoteLocation FootnoteLocation() const override { return mFootnoteLocation; }
    void EndnoteLocation(okEndnoteLocation value) override {
        SetEnum(mEndnoteLocation, value, okELDocument, "EndnoteLocation");
    }
    okEndnoteLocation EndnoteLocation() const override { return mEndnoteLocation; }
    void FootnoteRestart(okFootnoteRestart value) override {
        SetEnum(mFootnoteRestart, value, okFRContinuous, "FootnoteRestart");
    }
    okFootnoteRestart FootnoteRestart() const override { return mFootnoteRestart; }
    void FootnoteStartAt(std::int32_t value) override { SetInteger(mFootnoteStartAt, value); }
    std::int32_t FootnoteStartAt() const override { return mFootnoteStartAt; }
    void EndnoteRestart(okFootnoteRestart value) override {
        SetEnum(mEndnoteRestart, value, okFRContinuous, "EndnoteRestart");
    }
    okFootnoteRestart EndnoteRestart() const override { return mEndnoteRestart; }
    void EndnoteStartAt(std::int32_t value) override { SetInteger(mEndnoteStartAt, value); }
    std::int32_t EndnoteStartAt() const override { return mEndnoteStartAt; }

    // Lengths: the current ScaleMode's unit to whole twips (nearest, halves to
    // even; beyond 32 bits the overflow error 6) and back.
    std::int32_t ToTwips(double value) const;
    double FromTwips(std::int32_t twips) const;
    // ToTwips kept in 16 bits, as most lengths are stored.
    std::int16_t ToTwips16(double value) const;

    std::int32_t NextShapeID() { return ++mShapeIDCounter; }
    std::int32_t NextShapeIndex() const override { return mShapeIDCounter + 1; }
    std::int32_t NextListOverrideNumber() { return ++mListOverrideCounter; }

    // The colour's index in the colour table, registering it on first use.
    std::int32_t ColorIndex(OleColor color) { return mColors.ColorIndex(color); }
    const ColorTable &Colors() const { return mColors; }

    RtfWriter &Writer() { return mWriter; }
    WriterState &State() { return mState; }
    Impl::Fonts &FontTable() const { return *mFonts; }
    Impl::Lists &ListTable() const { return *mLists; }
    Impl::ParagraphStyles &ParagraphStyleTable() const { return *mParagraphStyles; }
    Impl::TextStyles &TextStyleTable() const { return *mTextStyles; }
    Impl::Properties &PropertyTable() const { return *mProperties; }
    // What the last viewer launch started: the office program, or the process
    // id of the key store's viewer.
    void ViewerStarted(std::string app, std::int32_t taskID) {
        mViewerApp = std::move(app);
        mViewerTaskID = taskID;
    }
    // The parts the writers use for an element that never created its own.
    Impl::FontFormat &DefaultFontFormat() const { return *mDefaultFontFormat; }
    // Made when first asked, once the document's settings are written and
    // can no longer change.
    Impl::ParagraphFormat &DefaultParagraphFormat();
    Impl::Background &DefaultBackground() const { return *mDefaultBackground; }
    Impl::TextBorder &DefaultTextBorder() const { return *mDefaultTextBorder; }
    Impl::Frame &DefaultFrame() const { return *mDefaultFrame; }
    Impl::ShapeFill &DefaultShapeFill() const { return *mDefaultShapeFill; }
    Impl::ShapeLine &DefaultShapeLine() const { return *mDefaultShapeLine; }
    Impl::ShapeShadow &DefaultShapeShadow() const { return *mDefaultShapeShadow; }
    Impl::ShapeTextFormat &DefaultShapeTextFormat() const { return *mDefaultShapeTextFormat; }
    Impl::ShapeThreeD &DefaultShapeThreeD() const { return *mDefaultShapeThreeD; }
    Impl::ShapeWordArt &DefaultShapeWordArt() const { return *mDefaultShapeWordArt; }
    Kelo::Date Created() const { return mCreated; }

    // TempPath, or the TEMP folder when it is empty.
    std::string GetTempFolder() const;
    // Writes the prologue into a new body file, once.
    void EnsureEmitted();
    // Writes what the body file, or a file of held lines, refused earlier (a
    // full disk); while it still refuses, raises the system's error. The first step of every call
    // that writes the body, so that a call refused so changes nothing and can be made again once
    // there is room.
    void CatchUpBody();
    // Sends the body to sink instead of a body file; call before the first
    // section. A document that captures its output cannot be finished.
    void CaptureOutput(OutputSink &sink);
    // The body file's path; empty before the prologue.
    std::string BodyFileName() const;

private:
    void Initialize();
    void CheckNotEmitted() const override;
    void SetInteger(std::int16_t &field, std::int32_t value);
    // Everything the prologue or a failed Finish leaves behind goes: the body
    // file and the writer's hold on it.
    void DropBody();

    // Defined with the assembly.
    void AssembleOutput();
    std::string ChooseOutputFile() const;
    void CloseBody();

    Kelo::Date mCreated;

    // Settings.
    std::int16_t mTabWidth = 720;
    std::int16_t mHyphenHotZone = 360;
    std::int32_t mHyphenConsecutiveLines = 0;
    bool mHyphenCaps = true;
    bool mHyphenAuto = false;
    std::int16_t mPageWidth = 12240;
    std::int16_t mPageHeight = 15840;
    std::int16_t mMarginTop = 720;
    std::int16_t mMarginLeft = 720;
    std::int16_t mMarginRight = 720;
    std::int16_t mMarginBottom = 720;
    bool mFacingPage = false;
    std::int16_t mGutter = 0;
    bool mMarginMirror = false;
    okOrientation mOrientation = okPortrait;
    std::int16_t mPageNumberStart = 1;
    bool mWidowOrphanControl = true;
    std::string mCaption;
    okViewKind mViewKind = okViewNone;
    okZoomKind mZoomKind = okZoomPercent;
    std::int16_t mZoomScale = 100;
    bool mPageBorderAroundHeader = true;
    bool mPageBorderAroundFooter = true;
    okFootnoteLocation mFootnoteLocation = okFLBottomOfPage;
    okEndnoteLocation mEndnoteLocation = okELSection;
    okFootnoteRestart mFootnoteRestart = okFRContinuous;
    okFootnoteRestart mEndnoteRestart = okFRContinuous;
    std::int16_t mFootnoteStartAt = 1;
    std::int16_t mEndnoteStartAt = 1;
    okFootnoteFormat mFootnoteFormat = okFFDecimal;
    okFootnoteFormat mEndnoteFormat = okFFDecimal;
    okScaleMode mScaleMode = okInches;
    std::string mFilename;
    std::string mTempPath;
    std::string mDefaultFontName;

    // Life cycle.
    bool mEmitted = false;
    bool mFinished = false;
    std::string mActualFileName;
    std::int32_t mListOverrideCounter = 10000;
    std::int32_t mShapeIDCounter = 0;
    std::string mViewerApp;
    std::int32_t mViewerTaskID = 0;
    std::int32_t mPrintTimeLimit = 120;
    std::function<void()> mOnPrintWait;

    // Tables, default parts and content.
    std::shared_ptr<Impl::Properties> mProperties;
    std::shared_ptr<Impl::Fonts> mFonts;
    std::shared_ptr<Impl::Lists> mLists;
    std::shared_ptr<Impl::ParagraphStyles> mParagraphStyles;
    std::shared_ptr<Impl::TextStyles> mTextStyles;
    std::shared_ptr<Impl::Background> mDefaultBackground;
    std::shared_ptr<Impl::FontFormat> mDefaultFontFormat;
    std::shared_ptr<Impl::ParagraphFormat> mDefaultParagraphFormat;
    std::shared_ptr<Impl::TextBorder> mDefaultTextBorder;
    std::shared_ptr<Impl::Frame> mDefaultFrame;
    std::shared_ptr<Impl::ShapeThreeD> mDefaultShapeThreeD;
    std::shared_ptr<Impl::ShapeFill> mDefaultShapeFill;
    std::shared_ptr<Impl::ShapeLine> mDefaultShapeLine;
    std::shared_ptr<Impl::ShapeShadow> mDefaultShapeShadow;
    std::shared_ptr<Impl::ShapeTextFormat> mDefaultShapeTextFormat;
    std::shared_ptr<Impl::ShapeWordArt> mDefaultShapeWordArt;
    std::shared_ptr<Impl::Section> mCurrentSection;

    // Streaming.
    ColorTable mColors;
    RtfWriter mWriter;
    WriterState mState;
    std::unique_ptr<BodyFile> mBody;
    OutputSink *mCapture = nullptr;
    bool mBodyGroupClosed = false;
    // The body file holds the whole body and is closed: only the output file
    // is still to be written.
    bool mBodyComplete = false;
};

} // namespace OutputKelo::Impl

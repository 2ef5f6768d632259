#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Fonts;
class Lists;
class ParagraphStyles;
class Properties;
class Section;
class TextStyles;

// The main object in the library: its settings, its tables and its sections.
// The document streams itself into an RTF body file while the client adds
// content; Finish writes the header tables and the body into the output file.
//
// Lengths cross the interface in the unit of ScaleMode and are kept as whole
// twips (signed 16-bit: a value beyond 32767 twips raises the overflow error 6).
// Settings other than ScaleMode can change only until the first AddSection.
class OUTPUTKELO_API Document : public Object {
public:
    virtual std::string ActualFileName() const = 0;
    // "\'" and the byte as two upper-case hexadecimal digits.
    virtual std::string ASCIIChar(std::uint8_t ascii) const = 0;
    virtual std::int16_t VerMajor() const = 0;
    virtual std::int16_t VerMinor() const = 0;
    virtual std::int16_t VerRevision() const = 0;
    virtual bool Emitted() const = 0;
    virtual bool Finished() const = 0;
    virtual std::shared_ptr<Section> CurrentSection() const = 0;
    virtual void Finish() = 0;

    virtual double MarginTop() const = 0;
    virtual void MarginTop(double value) = 0;
    virtual double MarginLeft() const = 0;
    virtual void MarginLeft(double value) = 0;
    virtual double MarginRight() const = 0;
    virtual void MarginRight(double value) = 0;
    virtual double MarginBottom() const = 0;
    virtual void MarginBottom(double value) = 0;
    virtual void Caption(const std::string &value) = 0;
    virtual std::string Caption() const = 0;
    virtual void PageBorderAroundFooter(bool value) = 0;
    virtual bool PageBorderAroundFooter() const = 0;
    virtual void PageBorderAroundHeader(bool value) = 0;
    virtual bool PageBorderAroundHeader() const = 0;
    virtual void FacingPage(bool value) = 0;
    virtual bool FacingPage() const = 0;
    virtual void Gutter(double value) = 0;
    virtual double Gutter() const = 0;
    virtual void HyphenAuto(bool value) = 0;
    virtual bool HyphenAuto() const = 0;
    virtual void HyphenCaps(bool value) = 0;
    virtual bool HyphenCaps() const = 0;
    virtual void HyphenConsecutiveLines(std::int32_t value) = 0;
    virtual std::int32_t HyphenConsecutiveLines() const = 0;
    virtual void HyphenHotZone(double value) = 0;
    virtual double HyphenHotZone() const = 0;
    virtual void MarginMirror(bool value) = 0;
    virtual bool MarginMirror() const = 0;
    // A changed orientation exchanges the page width and height.
    virtual void Orientation(okOrientation value) = 0;
    virtual okOrientation Orientation() const = 0;
    virtual void PageHeight(double value) = 0;
    virtual double PageHeight() const = 0;
    virtual void PageNumberStart(std::int32_t value) = 0;
    virtual std::int32_t PageNumberStart() const = 0;
    virtual void PageWidth(double value) = 0;
    virtual double PageWidth() const = 0;
    // Writes the document's prologue when needed, finishes the current section
    // and starts a new one, which takes the document's page settings.
    virtual std::shared_ptr<Section> AddSection() = 0;
    virtual void TabWidth(double value) = 0;
    virtual double TabWidth() const = 0;
    virtual void ViewKind(okViewKind value) = 0;
    virtual okViewKind ViewKind() const = 0;
    virtual void WidowOrphanControl(bool value) = 0;
    virtual bool WidowOrphanControl() const = 0;
    virtual void ZoomKind(okZoomKind value) = 0;
    virtual okZoomKind ZoomKind() const = 0;
    virtual void ZoomScale(std::int32_t value) = 0;
    virtual std::int32_t ZoomScale() const = 0;
    // The output file; empty means "OutputKelo<n>.rtf" in the TEMP folder.
    // Frozen with the other settings, but open again after a Finish that
    // failed, which keeps the body for the next one.
    virtual void Filename(const std::string &value) = 0;
    virtual std::string Filename() const = 0;
    // The default font: empty, or the name of a font of Fonts.
    virtual void DefaultFontName(const std::string &value) = 0;
    virtual std::string DefaultFontName() const = 0;
    virtual std::shared_ptr<OutputKelo::Fonts> Fonts() const = 0;
    // The numbered and bulleted lists; they stay open until Finish.
    virtual std::shared_ptr<OutputKelo::Lists> Lists() const = 0;
    // Finishes the document and hands the file to a viewer: okViewerWord2000
    // runs the office program ($OUTPUTKELO_SOFFICE, else soffice from PATH)
    // to show it, okViewerWordView97 the viewer command of the key store,
    // okViewerWord97 has no program here; okViewerAuto tries them in the order
    // 3, 2, 4 and raises okErrNoViewer when none starts. Returns the viewer
    // used. A choice outside 1 to 4 raises okErrPropertyOutOfRange "Viewer"
    // after the file has been written. A viewer is watched for a moment
    // after its start: one that ends at once with an error status or by a
    // signal raises okErrViewerFailed with its name and how it ended; the
    // file stays.
    virtual okViewer Preview(okViewer program = okViewerAuto) = 0;
    // As Preview, but prints the file and waits for the office program to
    // end; the key store's viewer cannot print and raises okErrNoViewer.
    // Once the office program is found, its failures are the caller's:
    // okErrNoPrinter when the system has no default printer (nothing is
    // started), okErrPrintFailed with its exit status and the first lines of
    // its error output, okErrPrintTimedOut when it outlasts PrintTimeLimit.
    virtual okViewer PrintOut(okViewer program = okViewerAuto) = 0;
    // Asks, as PrintOut does and with its wait hook running, whether the
    // system has a default printer: okErrNoPrinter when it has none. Nothing
    // is written or started, so a caller can ask before it builds anything.
    virtual void CheckPrinter() const = 0;
    // How long PrintOut waits for the office program, in whole seconds from
    // 1 to 86400 (okErrPropertyOutOfRange otherwise); 120 unless set. The
    // program and everything it started are stopped at the limit.
    virtual void PrintTimeLimit(std::int32_t seconds) = 0;
    virtual std::int32_t PrintTimeLimit() const = 0;
    // Runs again and again, about every 50 ms, while PrintOut waits; the
    // client lets its window's events run here. An error it raises stops the
    // office program and everything it started, and reaches PrintOut's
    // caller unchanged.
    virtual void OnPrintWait(std::function<void()> hook) = 0;
    virtual std::shared_ptr<OutputKelo::Properties> Properties() const = 0;
    // The unit of every length; it may change at any time.
    virtual void ScaleMode(okScaleMode value) = 0;
    virtual okScaleMode ScaleMode() const = 0;
    virtual std::shared_ptr<OutputKelo::ParagraphStyles> ParagraphStyles() const = 0;
    // The folder of the body file; empty means the TEMP folder.
    virtual void TempPath(const std::string &value) = 0;
    virtual std::string TempPath() const = 0;
    virtual std::shared_ptr<OutputKelo::TextStyles> TextStyles() const = 0;
    // The Index the next shape added to the document will take, so that a
    // text box can name a shape still to come as its NextIndex.
    virtual std::int32_t NextShapeIndex() const = 0;
    // The office program the last Preview or PrintOut ran; empty otherwise.
    virtual std::string ViewerApp() const = 0;
    // The process id of the viewer the last launch started; 0 otherwise.
    virtual std::int32_t ViewerTaskID() const = 0;
    virtual void EndnoteFormat(okFootnoteFormat value) = 0;
    virtual okFootnoteFormat EndnoteFormat() const = 0;
    virtual void FootnoteFormat(okFootnoteFormat value) = 0;
    virtual okFootnoteFormat FootnoteFormat() const = 0;
    virtual void FootnoteLocation(okFootnoteLocation value) = 0;
    virtual okFootnoteLocation FootnoteLocation() const = 0;
    virtual void EndnoteLocation(okEndnoteLocation value) = 0;
    virtual okEndnoteLocation EndnoteLocation() const = 0;
    virtual void FootnoteRestart(okFootnoteRestart value) = 0;
    virtual okFootnoteRestart FootnoteRestart() const = 0;
    virtual void FootnoteStartAt(std::int32_t value) = 0;
    virtual std::int32_t FootnoteStartAt() const = 0;
    virtual void EndnoteRestart(okFootnoteRestart value) = 0;
    virtual okFootnoteRestart EndnoteRestart() const = 0;
    virtual void EndnoteStartAt(std::int32_t value) = 0;
    virtual std::int32_t EndnoteStartAt() const = 0;

protected:
    ~Document() override;
};

} // namespace OutputKelo

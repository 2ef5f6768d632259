#include "Document.h"

#include <cstdio>

#include "BodyFile.h"
#include "LibraryErrors.h"
#include "LibraryRoutines.h"
#include "content/Background.h"
#include "content/Font.h"
#include "content/FontFormat.h"
#include "content/Fonts.h"
#include "content/Section.h"
#include "content/TextBorder.h"
#include "mdlLibrary.h"
#include "writers/EmitPrologue.h"

namespace OutputKelo {

Document::~Document() = default;

namespace Impl {

std::shared_ptr<Document> Document::Create(Kelo::Date created) {
    auto document = std::make_shared<Document>(Token{}, created);
    document->Initialize();
    return document;
}

Document::Document(Token, Kelo::Date created) : mCreated(created) {}

// A document released before it is finished keeps its body file: the body
// closes with the object, and only a finished assembly deletes it.
Document::~Document() = default;

void Document::Initialize() {
    auto self = SharedFrom(this);
    mFonts = std::make_shared<Impl::Fonts>();
    mFonts->Attach(self);
    mDefaultBackground = std::make_shared<Impl::Background>();
    mDefaultBackground->Attach(self, self);
    mDefaultFontFormat = std::make_shared<Impl::FontFormat>();
    mDefaultFontFormat->Attach(self, self);
    mDefaultTextBorder = std::make_shared<Impl::TextBorder>();
    mDefaultTextBorder->Attach(self, self);
}

std::string Document::ASCIIChar(std::uint8_t ascii) const {
    char text[8];
    std::snprintf(text, sizeof text, "\\'%02X", static_cast<unsigned>(ascii));
    return text;
}

OutputKelo::Section *Document::CurrentSection() const { return mCurrentSection.get(); }

OutputKelo::Fonts *Document::Fonts() const { return mFonts.get(); }

void Document::CheckNotEmitted() const {
    if (mEmitted)
        RaiseTargetEmitted("Document");
}

void Document::SetLength(std::int16_t &field, double value) {
    CheckNotEmitted();
    field = ToTwips16(value);
}

void Document::SetInteger(std::int16_t &field, std::int32_t value) {
    CheckNotEmitted();
    field = NarrowToInteger(value);
}

void Document::SetFlag(bool &field, bool value) {
    CheckNotEmitted();
    field = value;
}

template <class E> void Document::SetEnumeration(E &field, E value, E last, const char *rangeName) {
    CheckNotEmitted();
    ValidateRange(value, 1, last, rangeName);
    field = value;
}

void Document::Caption(const std::string &value) {
    CheckNotEmitted();
    mCaption = value;
}

void Document::PageBorderAroundFooter(bool value) { SetFlag(mPageBorderAroundFooter, value); }
void Document::PageBorderAroundHeader(bool value) { SetFlag(mPageBorderAroundHeader, value); }
void Document::FacingPage(bool value) { SetFlag(mFacingPage, value); }
void Document::HyphenAuto(bool value) { SetFlag(mHyphenAuto, value); }
void Document::HyphenCaps(bool value) { SetFlag(mHyphenCaps, value); }
void Document::MarginMirror(bool value) { SetFlag(mMarginMirror, value); }
void Document::WidowOrphanControl(bool value) { SetFlag(mWidowOrphanControl, value); }

void Document::HyphenConsecutiveLines(std::int32_t value) {
    CheckNotEmitted();
    mHyphenConsecutiveLines = value;
}

void Document::Orientation(okOrientation value) {
    CheckNotEmitted();
    ValidateRange(value, 1, 2, "Document.Format.Orientation");
    if (value == mOrientation)
        return;
    mOrientation = value;
    std::swap(mPageWidth, mPageHeight);
}

void Document::ViewKind(okViewKind value) {
    SetEnumeration(mViewKind, value, okViewOnlineLayout, "DocumenmViewKind");
}

void Document::ZoomKind(okZoomKind value) {
    SetEnumeration(mZoomKind, value, okZoomBestFit, "DocumenmZoomKind");
}

void Document::FootnoteLocation(okFootnoteLocation value) {
    SetEnumeration(mFootnoteLocation, value, okFLBottomOfPage, "FootnoteLocation");
}

void Document::EndnoteLocation(okEndnoteLocation value) {
    SetEnumeration(mEndnoteLocation, value, okELDocument, "EndnoteLocation");
}

void Document::FootnoteRestart(okFootnoteRestart value) {
    SetEnumeration(mFootnoteRestart, value, okFRContinuous, "FootnoteRestart");
}

void Document::EndnoteRestart(okFootnoteRestart value) {
    SetEnumeration(mEndnoteRestart, value, okFRContinuous, "EndnoteRestart");
}

void Document::FootnoteFormat(okFootnoteFormat value) {
    SetEnumeration(mFootnoteFormat, value, okFFRomanUpper, "FootnoteFormat");
}

void Document::EndnoteFormat(okFootnoteFormat value) {
    SetEnumeration(mEndnoteFormat, value, okFFRomanUpper, "EndnoteFormat");
}

void Document::ScaleMode(okScaleMode value) {
    // The unit only changes how lengths are read and written, never what is
    // stored, so it stays open for the document's whole life.
    ValidateRange(value, 1, 3, "ScaleMode");
    mScaleMode = value;
}

void Document::Filename(const std::string &value) {
    CheckNotEmitted();
    mFilename = value;
}

void Document::TempPath(const std::string &value) {
    CheckNotEmitted();
    mTempPath = value;
}

void Document::DefaultFontName(const std::string &value) {
    CheckNotEmitted();
    std::string stored = value.empty() ? std::string() : mFonts->Find(value).Name();
    mDefaultFontFormat->FontName(value);
    mDefaultFontName = stored;
}

std::int32_t Document::ToTwips(double value) const {
    switch (mScaleMode) {
    case okInches:
        return RoundToLong(value * 1440);
    case okTwips:
        return RoundToLong(value);
    case okPoints:
        return RoundToLong(value * 20);
    }
    return 0;
}

double Document::FromTwips(std::int32_t twips) const {
    switch (mScaleMode) {
    case okInches:
        return twips / 1440.0;
    case okTwips:
        return twips;
    case okPoints:
        return twips / 20.0;
    }
    return 0;
}

std::int16_t Document::ToTwips16(double value) const { return NarrowToInteger(ToTwips(value)); }

OutputKelo::Section *Document::AddSection() {
    // Once an assembly has closed the body, nothing more can reach the file,
    // even when that assembly failed and Finish is still to be tried again.
    if (mFinished || mBodyGroupClosed)
        RaiseTargetEmitted("Document");
    EnsureEmitted();
    if (mCurrentSection)
        mCurrentSection->Finish();
    auto section = std::make_shared<Impl::Section>();
    section->Attach(SharedFrom(this));
    mSections.push_back(section);
    mCurrentSection = section;
    return section.get();
}

void Document::Finish() {
    if (mFinished)
        return;
    EnsureEmitted();
    if (mCurrentSection)
        mCurrentSection->Finish();
    AssembleOutput();
    mFinished = true;
}

std::string Document::GetTempFolder() const {
    return mTempPath.empty() ? Kelo::GetTempFolder() : mTempPath;
}

void Document::EnsureEmitted() {
    if (mEmitted)
        return;
    if (mCapture) {
        mWriter.Sink(mCapture);
    } else {
        mBody = std::make_unique<BodyFile>(GetTempFolder());
        mWriter.Sink(mBody->Sink());
    }
    mWriter.Reset();
    try {
        EmitPrologue(*this);
    } catch (...) {
        // The next call starts again with a new body file.
        if (mBody) {
            mBody->Remove();
            mBody.reset();
        }
        mWriter.Sink(nullptr);
        mWriter.Reset();
        throw;
    }
    mEmitted = true;
}

void Document::CaptureOutput(OutputSink &sink) { mCapture = &sink; }

std::string Document::BodyFileName() const { return mBody ? mBody->Path() : std::string(); }

} // namespace Impl
} // namespace OutputKelo

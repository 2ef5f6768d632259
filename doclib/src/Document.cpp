#include "Document.h"

#include "BodyFile.h"
#include "LibraryErrors.h"
#include "LibraryRoutines.h"
#include "Paths.h"
#include "Viewer/DefaultPrinter.h"
#include "Viewer/RunViewer.h"
#include "content/Background.h"
#include "content/Font.h"
#include "content/FontFormat.h"
#include "content/Fonts.h"
#include "content/Frame.h"
#include "content/Lists.h"
#include "content/ParagraphFormat.h"
#include "content/ParagraphStyles.h"
#include "content/Properties.h"
#include "content/Section.h"
#include "content/ShapeFill.h"
#include "content/ShapeLine.h"
#include "content/ShapeShadow.h"
#include "content/ShapeTextFormat.h"
#include "content/ShapeThreeD.h"
#include "content/ShapeWordArt.h"
#include "content/TextBorder.h"
#include "content/TextStyles.h"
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

// A document released before it is finished takes its body file with it:
// nothing can reach that file any more.
Document::~Document() {
    mWriter.Sink(nullptr);
    if (mBody)
        mBody->Remove();
}

void Document::Initialize() {
    auto self = SharedFrom(this);
    // The document is its own document: its settings go through the same
    // setters as every other object's.
    BindLinks(self, nullptr);
    mProperties = CreateBound<Impl::Properties>(self, self, mCreated);
    mFonts = CreateBound<Impl::Fonts>(self, self);
    mLists = CreateBound<Impl::Lists>(self, self);
    mParagraphStyles = CreateBound<Impl::ParagraphStyles>(self, self);
    mTextStyles = CreateBound<Impl::TextStyles>(self, self);
    mDefaultBackground = CreateBound<Impl::Background>(self, self);
    mDefaultFontFormat = CreateBound<Impl::FontFormat>(self, self);
    mDefaultTextBorder = CreateBound<Impl::TextBorder>(self, self);
    mDefaultFrame = CreateBound<Impl::Frame>(self, self);
    mDefaultShapeThreeD = CreateBound<Impl::ShapeThreeD>(self, self);
    mDefaultShapeFill = CreateBound<Impl::ShapeFill>(self, self);
    mDefaultShapeLine = CreateBound<Impl::ShapeLine>(self, self);
    mDefaultShapeShadow = CreateBound<Impl::ShapeShadow>(self, self);
    mDefaultShapeTextFormat = CreateBound<Impl::ShapeTextFormat>(self, self);
    mDefaultShapeWordArt = CreateBound<Impl::ShapeWordArt>(self, self);
}

Impl::ParagraphFormat &Document::DefaultParagraphFormat() {
    if (!mDefaultParagraphFormat)
        mDefaultParagraphFormat =
            CreateBound<Impl::ParagraphFormat>(SharedFrom(this), SharedFrom(this));
    return *mDefaultParagraphFormat;
}

std::string Document::ASCIIChar(std::uint8_t ascii) const { return HexCharacter(ascii); }

std::shared_ptr<OutputKelo::Section> Document::CurrentSection() const { return mCurrentSection; }

std::shared_ptr<OutputKelo::Fonts> Document::Fonts() const { return mFonts; }

std::shared_ptr<OutputKelo::Lists> Document::Lists() const { return mLists; }
std::shared_ptr<OutputKelo::ParagraphStyles> Document::ParagraphStyles() const {
    return mParagraphStyles;
}

std::shared_ptr<OutputKelo::TextStyles> Document::TextStyles() const { return mTextStyles; }

std::shared_ptr<OutputKelo::Properties> Document::Properties() const { return mProperties; }

okViewer Document::Preview(okViewer program) {
    Finish();
    return RunViewer(*this, program, false);
}

okViewer Document::PrintOut(okViewer program) {
    Finish();
    return RunViewer(*this, program, true);
}

void Document::CheckPrinter() const { RequirePrinter(*this); }

void Document::PrintTimeLimit(std::int32_t seconds) {
    ValidateRange(seconds, 1, 86400, "PrintTimeLimit");
    mPrintTimeLimit = seconds;
}

void Document::CheckNotEmitted() const {
    if (mEmitted)
        RaiseTargetEmitted(KindName(ObjectKind::Document));
}

void Document::SetInteger(std::int16_t &field, std::int32_t value) {
    CheckNotEmitted();
    field = NarrowToInteger(value);
}

void Document::Orientation(okOrientation value) {
    CheckNotEmitted();
    ValidateRange(value, 1, 2, "Document.Format.Orientation");
    if (value == mOrientation)
        return;
    mOrientation = value;
    std::swap(mPageWidth, mPageHeight);
}

void Document::ScaleMode(okScaleMode value) {
    // The unit only changes how lengths are read and written, never what is
    // stored, so it stays open for the document's whole life.
    ValidateRange(value, 1, 3, "ScaleMode");
    mScaleMode = value;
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

std::shared_ptr<OutputKelo::Section> Document::AddSection() {
    // Once an assembly has closed the body, nothing more can reach the file.
    if (mFinished || mBodyGroupClosed)
        RaiseTargetEmitted(KindName(ObjectKind::Document));
    CatchUpBody();
    EnsureEmitted();
    if (mCurrentSection)
        mCurrentSection->Finish();
    mCurrentSection = CreateBound<Impl::Section>(SharedFrom(this), SharedFrom(this));
    return mCurrentSection;
}

void Document::Filename(const std::string &value) {
    // The output file's name is no part of the body: once a Finish has failed
    // on it, it can be corrected for the next one.
    if (!mBodyComplete || mFinished)
        CheckNotEmitted();
    mFilename = value;
}

void Document::Finish() {
    if (mFinished)
        return;
    CatchUpBody();
    try {
        EnsureEmitted();
        if (mCurrentSection)
            mCurrentSection->Finish();
        AssembleOutput();
    } catch (...) {
        // A whole body stays for the next Finish, whatever stopped the output
        // file. One that was cut short is of no use: it goes, the document
        // takes no more content, and a later Finish reports that it has no
        // body. One whose end the disk refused is whole in memory: it stays
        // for the next Finish too.
        if (mEmitted)
            mBodyGroupClosed = true;
        if (!mBodyComplete && !(mBody && mBody->HoldsBack()))
            DropBody();
        throw;
    }
    mFinished = true;
}

std::string Document::GetTempFolder() const {
    return mTempPath.empty() ? Kelo::GetTempFolder() : mTempPath;
}

void Document::EnsureEmitted() {
    if (mEmitted)
        return;
    const std::string folder = GetTempFolder();
    if (mCapture) {
        mWriter.Sink(mCapture);
    } else {
        // What killed programs left there goes before this document adds its own.
        BodyFile::RemoveLeftFiles(folder);
        mBody = std::make_unique<BodyFile>(folder);
        mWriter.Sink(mBody->Sink());
    }
    mWriter.Reset();
    mWriter.SpillFolder(folder);
    mState.StyleStarts.clear();
    try {
        EmitPrologue(*this);
    } catch (...) {
        // The next call starts again with a new body file.
        DropBody();
        throw;
    }
    mEmitted = true;
}

void Document::DropBody() {
    mWriter.Sink(nullptr);
    mWriter.Reset();
    if (mBody) {
        mBody->Remove();
        mBody.reset();
    }
}

void Document::CatchUpBody() {
    if (mBody)
        mBody->CatchUp();
    mWriter.CatchUpSpills();
}

void Document::CaptureOutput(OutputSink &sink) { mCapture = &sink; }

std::string Document::BodyFileName() const { return mBody ? mBody->Path() : std::string(); }

} // namespace Impl
} // namespace OutputKelo

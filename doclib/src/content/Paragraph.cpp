/*
 * Carries a paragraph from its formatting to its children and on to its reuse. Formatting parts
 * are made only when asked for; until then the Effective methods read the style or the document's
 * defaults, so an untouched paragraph costs no copies. Each Add method puts its child in the slot
 * for that kind, first noting whether the child it replaces is still held elsewhere. Released
 * relies on those notes to tell whether the object can serve again, and Renew then clears it,
 * keeping a format and a text run as spares.
 */
#include "content/Paragraph.h"

#include "Document.h"
#include "LibraryErrors.h"
#include "content/Background.h"
#include "content/Bookmark.h"
#include "content/Field.h"
#include "content/FontFormat.h"
#include "content/Footnote.h"
#include "content/Frame.h"
#include "content/ParagraphBorders.h"
#include "content/ParagraphFormat.h"
#include "content/ParagraphStyle.h"
#include "content/ParagraphStyles.h"
#include "content/Shape.h"
#include "content/TabStops.h"
#include "content/TextItem.h"
#include "writers/EmitParagraph.h"

namespace OutputKelo {

Paragraph::~Paragraph() = default;

namespace Impl {

// Makes the part once. The first call creates it and copies the style's values, if a style is
// named; later calls return the same object untouched, so the client's changes are not
// overwritten. stylePart picks the matching part out of the style.
template <class Part, class StylePart>
std::shared_ptr<Part> Paragraph::OwnPart(std::shared_ptr<Part> &slot, StylePart stylePart) {
    if (!slot) {
        PartOf(slot);
        if (mStyle)
            slot->CopyFrom(&stylePart(*mStyle));
    }
    return slot;
}

// Const because Format is const in the public interface, though it may create the format; hence
// the mutable members and the const_cast. A spare format from an earlier use of the paragraph is
// preferred to a new one.
Impl::ParagraphFormat &Paragraph::OwnFormat() const {
    if (!mFormat && mSpareFormat) {
        mFormat = std::move(mSpareFormat);
        // Renew has to come before the copy: it clears what the previous paragraph set, and
        // without a style nothing else would.
        mFormat->Renew();
        if (mStyle)
            mFormat->CopyFrom(mStyle->FormatPart());
        return *mFormat;
    }
    auto *self = const_cast<Paragraph *>(this);
    return *self->OwnPart(
        mFormat, [](const ParagraphStyle &s) -> auto & { return s.FormatPart(); });
}

// Looks for the paragraph's own part first, then the style's, then the document's default, and
// creates nothing on the way.
const Impl::Background &Paragraph::EffectiveBackground() const {
    if (mBackground)
        return *mBackground;
    return mStyle ? mStyle->BackgroundPart() : Doc().DefaultBackground();
}

// There is no document default for borders, so callers must expect nullptr when the paragraph has
// neither borders of its own nor a style.
const Impl::ParagraphBorders *Paragraph::EffectiveBorders() const {
    if (mBorders)
        return mBorders.get();
    return mStyle ? &mStyle->BordersPart() : nullptr;
}

const Impl::FontFormat &Paragraph::EffectiveFontFormat() const {
    if (mFontFormat)
        return *mFontFormat;
    return mStyle ? mStyle->FontFormatPart() : Doc().DefaultFontFormat();
}

const Impl::ParagraphFormat &Paragraph::EffectiveFormat() const {
    if (mFormat)
        return *mFormat;
    // A paragraph that never asked for its format is written with the
    // values a new one would have; none is made for it.
    return mStyle ? mStyle->FormatPart() : Doc().DefaultParagraphFormat();
}

// Returns nullptr under the same conditions as EffectiveBorders.
const Impl::TabStops *Paragraph::EffectiveTabStops() const {
    if (mTabStops)
        return mTabStops.get();
    return mStyle ? &mStyle->TabStopsPart() : nullptr;
}

std::shared_ptr<OutputKelo::Bookmark> Paragraph::CurrentBookmark() const {
    return mCurrentBookmark;
}

std::shared_ptr<OutputKelo::Field> Paragraph::CurrentField() const { return mCurrentField; }

std::shared_ptr<OutputKelo::Footnote> Paragraph::CurrentFootnote() const {
    return mCurrentFootnote;
}

std::shared_ptr<OutputKelo::Shape> Paragraph::CurrentShape() const { return mCurrentShape; }

std::shared_ptr<OutputKelo::TextItem> Paragraph::CurrentTextItem() const {
    return mCurrentTextItem;
}

std::shared_ptr<OutputKelo::Background> Paragraph::Background() {
    return OwnPart(
        mBackground, [](const ParagraphStyle &s) -> auto & { return s.BackgroundPart(); });
}

std::shared_ptr<OutputKelo::ParagraphBorders> Paragraph::Borders() {
    return OwnPart(
        mBorders, [](const ParagraphStyle &s) -> auto & { return s.BordersPart(); });
}

std::shared_ptr<OutputKelo::FontFormat> Paragraph::FontFormat() {
    return OwnPart(
        mFontFormat, [](const ParagraphStyle &s) -> auto & { return s.FontFormatPart(); });
}

std::shared_ptr<OutputKelo::ParagraphFormat> Paragraph::Format() const {
    OwnFormat();
    return mFormat;
}

// A frame does not come from a style, so it is made without OwnPart.
std::shared_ptr<OutputKelo::Frame> Paragraph::Frame() { return PartOf(mFrame); }
// Names, changes or clears the style. If the client has read only FontFormat and then names a
// style, the font format is overwritten with the style's values at once, while the borders are
// simply read from the style when needed.
void Paragraph::StyleName(const std::string &value) {
    CheckNotEmitted();
    // Parts the paragraph already has take the style's formatting; the others
    // are read from the style until the client asks for them. The style's
    // stops come after the paragraph's own.
    auto takeStyle = [this](const ParagraphStyle &style) {
        if (mFontFormat)
            mFontFormat->CopyFrom(&style.FontFormatPart());
        if (mBackground)
            mBackground->CopyFrom(&style.BackgroundPart());
        if (mBorders)
            mBorders->CopyFrom(&style.BordersPart());
        if (mFormat)
            mFormat->CopyFrom(&style.FormatPart());
        if (mTabStops)
            mTabStops->CopyFrom(&style.TabStopsPart());
    };
    // Each call copies the style's part into any slot still empty, which works only while mStyle
    // is set; the reset therefore waits until the end.
    if (value.empty() && mStyle) {
        // The name goes; the formatting taken from the style stays.
        Background();
        Borders();
        FontFormat();
        OwnFormat();
        TabStops();
    }
    ApplyStyleByName(Doc().ParagraphStyleTable(), value, mStyleName,
                     [&](const ParagraphStyle &style) {
                         takeStyle(style);
                         // Holds the style by shared pointer, so it stays alive as long as the
                         // paragraph refers to it.
                         mStyle = SharedFrom(&style);
                     });
    if (value.empty())
        mStyle.reset();
}
std::shared_ptr<OutputKelo::TabStops> Paragraph::TabStops() {
    return OwnPart(
        mTabStops, [](const ParagraphStyle &s) -> auto & { return s.TabStopsPart(); });
}

void Paragraph::WriteStart() { EmitParagraph(Doc(), *this); }

// Goes through all five slots, since a paragraph can have a current child of each kind at once.
void Paragraph::FinishChildren() {
    FinishCurrent(mCurrentTextItem);
    FinishCurrent(mCurrentBookmark);
    FinishCurrent(mCurrentFootnote);
    FinishCurrent(mCurrentField);
    FinishCurrent(mCurrentShape);
}

// Takes the pointer by reference, so the check adds no holder and a count of 1 means the caller's
// pointer is the only one. The slots show only the latest child of each kind; mChildOutlived
// stands in for those replaced earlier.
bool Paragraph::Released(const std::shared_ptr<Paragraph> &paragraph) {
    auto alone = [](const auto &held) { return !held || held.use_count() == 1; };
    if (!paragraph || paragraph.use_count() != 1 || !paragraph->IsFinished())
        return false;
    const Paragraph &p = *paragraph;
    return !p.mChildOutlived && alone(p.mFormat) && alone(p.mFontFormat) && alone(p.mTabStops) &&
           alone(p.mBorders) && alone(p.mBackground) && alone(p.mFrame) &&
           alone(p.mCurrentTextItem) && alone(p.mCurrentBookmark) && alone(p.mCurrentFootnote) &&
           alone(p.mCurrentField) && alone(p.mCurrentShape);
}

// Call only after Released has returned true: the format is kept as a spare without another look
// at who holds it, and a client still holding it would see it change with the next paragraph.
void Paragraph::Renew() {
    Restart();
    mStyleName.clear();
    mStyle.reset();
    // The test keeps an older spare in place when this paragraph never made a format.
    if (mFormat)
        mSpareFormat = std::move(mFormat);
    mFontFormat.reset();
    mTabStops.reset();
    mBorders.reset();
    mBackground.reset();
    mFrame.reset();
    if (Impl::TextItem::Released(mCurrentTextItem))
        mSpareTextItem = std::move(mCurrentTextItem);
    // Already empty if the run was moved to the spare; otherwise this lets go of a run that
    // someone still holds.
    mCurrentTextItem.reset();
    mCurrentBookmark.reset();
    mCurrentFootnote.reset();
    mCurrentField.reset();
    mCurrentShape.reset();
    mChildOutlived = false;
}

std::shared_ptr<OutputKelo::Bookmark> Paragraph::AddBookmark(const std::string &name,
                                                             bool isStart) {
    // Must come before AddChild, which replaces the slot. If the client still holds the previous
    // bookmark its count is 2, and the paragraph is marked as not reusable.
    NoteReplaced(mCurrentBookmark);
    return AddChild(mCurrentBookmark, name, isStart);
}

std::shared_ptr<OutputKelo::Field> Paragraph::AddField(const std::string &code,
                                                       const std::string &text) {
    // Refused before anything is finished or added.
    ValidateRawRtf(text, ResultName);
    NoteReplaced(mCurrentField);
    return AddChild(mCurrentField, code, text);
}

// Climbs the chain of owners from the paragraph's direct owner to the top, so a paragraph in a
// table inside a shape is found as well.
bool Paragraph::InShapeText() const {
    for (auto owner = Owner(); owner; owner = owner->Owner())
        if (owner->Kind() == ObjectKind::Shape)
            return true;
    return false;
}

std::shared_ptr<OutputKelo::Footnote> Paragraph::AddFootnote(bool isEndnote) {
    // Checked first, so a finished paragraph reports that error wherever it lies, and
    // mChildOutlived is not touched by a refused call.
    if (IsFinished())
        RaiseTargetEmitted(KindName(OwnKind()));
    // A text box has no place for a note: readers drop the rest of the
    // document after one.
    if (InShapeText())
        RaiseLibraryRuntimeError(Kelo::errInvalidCall);
    NoteReplaced(mCurrentFootnote);
    return AddChild(mCurrentFootnote, isEndnote);
}

std::shared_ptr<OutputKelo::Shape> Paragraph::AddShape(okShapeKind kind) {
    if (IsFinished())
        RaiseTargetEmitted(KindName(OwnKind()));
    // Shapes do not nest, also through a table in a shape's text: readers
    // drop the text of the outer shape.
    if (InShapeText())
        RaiseLibraryError(okErrShapesCantContainShapes);
    NoteReplaced(mCurrentShape);
    return AddChild(mCurrentShape, kind);
}

// Raw text is validated before anything else, so a refused call leaves the current run and the
// spare as they were.
std::shared_ptr<OutputKelo::TextItem> Paragraph::AddTextItem(const std::string &text, bool raw) {
    if (raw)
        ValidateRawRtf(text, RawTextName);
    // A listing adds several runs to a line and keeps none: the written run
    // before, when nobody else holds it, takes up the new run rather than
    // one being made for it; the first run of a renewed paragraph takes up
    // its last one.
    return AddChildMadeBy(mCurrentTextItem, [&] {
        NoteReplaced(mCurrentTextItem);
        std::shared_ptr<Impl::TextItem> run;
        // Tries the current run, then the spare, and creates one only if neither is available.
        // With no one holding runs, a line of three can pass through one object; if the client
        // kept the first, that run is left alone and another takes the second text.
        if (Impl::TextItem::Released(mCurrentTextItem))
            run = std::move(mCurrentTextItem);
        else if (mSpareTextItem)
            run = std::move(mSpareTextItem);
        if (!run)
            return CreateBound<Impl::TextItem>(mDocument.Required(), shared_from_this(), text, raw);
        run->Renew(text, raw);
        return run;
    });
}

} // namespace Impl
} // namespace OutputKelo

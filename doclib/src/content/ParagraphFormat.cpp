/*
 * Holds the parts of a paragraph format that need the document or more than a plain store: the
 * starting widow control, the range-checked levels, the list names and the copy from another
 * format. Attach must run once the format can reach its document, since it reads Doc(). The
 * setters here call CheckNotEmitted before they test or look up a value, and store it last.
 * CopyFrom takes a format of this class in one assignment and sends a different implementation
 * through the public setters.
 */
#include "content/ParagraphFormat.h"

#include "Document.h"
#include "LibraryRoutines.h"
#include "content/List.h"
#include "content/Lists.h"

namespace OutputKelo {

ParagraphFormat::~ParagraphFormat() = default;

namespace Impl {

// Only this value depends on the document; the others keep the initialisers of Values. It is
// stored directly, so no owner check runs.
void ParagraphFormat::Attach() { mValues.WidowOrphanControl = Doc().WidowOrphanControl(); }

// The format reports "Document" for both kinds of owner.
void ParagraphFormat::CheckNotEmitted() const {
    // While Copying() is true the owner is not tested, and a setter goes straight on to its own
    // checks.
    if (!Copying())
        CheckFormatOwner({ObjectKind::Paragraph}, KindName(ObjectKind::Document));
}

void ParagraphFormat::OutlineLevel(std::uint8_t value) {
    CheckNotEmitted();
    // The argument is unsigned, so a caller's -1 arrives as 255 and lies above 9. 0 is in range
    // here and is also the starting value.
    ValidateRange(value, 0, 9, "ParagraphFormat.OutlineLevel");
    mValues.OutlineLevel = value;
}

void ParagraphFormat::ListLevel(std::uint8_t value) {
    CheckNotEmitted();
    // List levels count from 1, so 0 is out of range, unlike for the outline level.
    ValidateRange(value, 1, 9, "ParagraphList.Level");
    mValues.ListLevel = value;
}

std::string ParagraphFormat::ListNamed(const std::string &value) const {
    // An empty name skips the lookup and so clears the setting. Otherwise the list's own spelling
    // is returned, not the caller's.
    return value.empty() ? std::string() : Doc().ListTable().Find(value).Name();
}

void ParagraphFormat::ListName(const std::string &value) {
    CheckNotEmitted();
    // The lookup ends before the assignment, so one that throws leaves the earlier name in place.
    mValues.ListName = ListNamed(value);
}

void ParagraphFormat::ListFormatName(const std::string &value) {
    CheckNotEmitted();
    mValues.ListFormatName = ListNamed(value);
}

void ParagraphFormat::CopyFrom(const OutputKelo::ParagraphFormat *source) {
    // Another format of the library holds only values its setters took, of
    // the same document: they are taken as they are. A style's format is
    // copied so for every paragraph that changes its own.
    if (const auto *own = dynamic_cast<const ParagraphFormat *>(source)) {
        mValues = own->mValues;
        return;
    }
    // A source of another class, or a null one, fails the cast and comes here. Values pass through
    // the public getters and setters, so list names are looked up in this document and levels are
    // range-checked again. A new setting needs its own line in this list.
    CopyThroughSetters(
        source, [](OutputKelo::ParagraphFormat &to, const OutputKelo::ParagraphFormat &from) {
            to.SuppressHyphen(from.SuppressHyphen());
            to.KeepIntact(from.KeepIntact());
            to.WidowOrphanControl(from.WidowOrphanControl());
            to.KeepWithNext(from.KeepWithNext());
            to.NoLineNumbering(from.NoLineNumbering());
            to.PageBreakBefore(from.PageBreakBefore());
            to.Align(from.Align());
            to.IndentFirst(from.IndentFirst());
            to.IndentLeft(from.IndentLeft());
            to.IndentRight(from.IndentRight());
            to.SpaceBefore(from.SpaceBefore());
            to.SpaceAfter(from.SpaceAfter());
            to.LineSpacingMultiple(from.LineSpacingMultiple());
            to.LineSpacingDistance(from.LineSpacingDistance());
            to.LineSpacingStyle(from.LineSpacingStyle());
            to.OutlineLevel(from.OutlineLevel());
            to.ListName(from.ListName());
            to.ListFormatName(from.ListFormatName());
            to.ListLevel(from.ListLevel());
        });
}

} // namespace Impl
} // namespace OutputKelo

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ErrorInfo.h"
#include "OfficeRun.h"
#include "OutputKelo/OutputKelo.h"
#include "ReaderText.h"
#include "RtfCheck.h"
#include "ShownText.h"
#include "TempDir.h"

// A client that calls every class's members in random orders, valid and
// not, with hostile strings, and three real readers that must show every
// piece of text the library took. The library may refuse any call; the
// client records only the text whose call was accepted, and a document that
// Finish reports finished must be read whole.
//
// CI runs a fixed set of seeds. SORVANE_RANDOM_DOCUMENTS sets how many
// documents to build (a longer run outside CI), SORVANE_RANDOM_FIRST_SEED
// the first seed, and SORVANE_RANDOM_KEEP a folder that keeps the documents
// and what the readers made of them; SORVANE_RANDOM_TEMP, the TEMP folder
// the documents work in.
namespace {

namespace fs = std::filesystem;
namespace OK = OutputKelo;

using TestSupport::OnPath;
using TestSupport::Quoted;

// The paragraphs of one table cell, in the order they were added.
struct CellParagraphs {
    int Count = 0;
    // The first of them to hold a note, or -1.
    int FirstWithNote = -1;
    // The last of them to hold a note with a table row in it (at any depth
    // of notes), or -1.
    int LastWithRowInNote = -1;

    // Whether pandoc drops paragraph n of the cell, and the notes in it:
    // those before the first that holds a note, and those before one whose
    // note holds a table row.
    bool PandocDrops(int n) const { return n < FirstWithNote || n < LastWithRowInNote; }
};

// The body of one section: its own paragraphs and rows, and the section
// after it.
struct SectionBody {
    bool First = false;
    std::vector<std::shared_ptr<OK::Paragraph>> Paragraphs;
    // The section's rows, each with whether a paragraph came before it. A
    // row that never got a cell is written as nothing.
    std::vector<std::pair<std::shared_ptr<OK::Table>, bool>> Rows;
    int Tables() const {
        return static_cast<int>(std::count_if(Rows.begin(), Rows.end(), [](const auto &row) {
            return row.first->CurrentCell() != nullptr;
        }));
    }
    // Whether the section opens with a table row, or with a paragraph in a
    // frame.
    bool OpensWithTable() const {
        for (const auto &[row, afterParagraph] : Rows)
            if (row->CurrentCell())
                return !afterParagraph;
        return !Paragraphs.empty() && Framed && (*Framed)[Paragraphs.front().get()];
    }
    std::shared_ptr<SectionBody> Next;
    // Whether the client put each paragraph in a frame.
    std::shared_ptr<std::map<const void *, bool>> Framed;

    // LibreOffice drops the notes of a section's only paragraph, where the
    // paragraph holds nothing but notes, the section is not the first and
    // the next one opens with a table row, or the next ones show nothing
    // until one that opens with a table row:
    //   {\rtf1\ansi\pard M1\par\sect\pard{\footnote\pard M5}\par
    //   \sect\sect\pard\par\sect\trowd\cellx760\pard\intbl M12\cell\row}
    // loses M5 (as it does without the two sections between). A paragraph
    // in a frame counts as a row:
    //   {\rtf1\ansi\pard M1\par\sect\pard{\footnote\pard M7}\par
    //   \sect\pard\absw3004 M9\par}
    // loses M7.
    bool LosesNotes() const {
        if (First || Tables() != 0 || Paragraphs.size() != 1 || !Next)
            return false;
        auto next = Next;
        while (next->ShowsNothing() && next->Next)
            next = next->Next;
        if (!next->OpensWithTable())
            return false;
        const auto &paragraph = Paragraphs.front();
        return !paragraph->CurrentTextItem() && !paragraph->CurrentField() &&
               !paragraph->CurrentBookmark() && !paragraph->CurrentShape();
    }

    // No row and at most one paragraph, one without text, field or drawing
    // object (notes, bookmarks and the section's headers aside).
    bool ShowsNothing() const {
        if (Tables() != 0 || Paragraphs.size() > 1)
            return false;
        if (Paragraphs.empty())
            return true;
        const auto &paragraph = Paragraphs.front();
        return !paragraph->CurrentTextItem() && !paragraph->CurrentField() &&
               !paragraph->CurrentShape();
    }
};

// Where a piece of text stands; some readers leave out whole kinds of place.
struct Place {
    bool Cell = false;
    bool Note = false;
    bool Header = false;
    bool Shape = false;
    // For a paragraph of a table cell itself (not of a note or drawing
    // object in it): the cell's paragraphs, and its own number among them.
    std::shared_ptr<CellParagraphs> OfCell;
    int InCell = -1;
    // For a note in a table cell's paragraph and all that stands in it: that
    // paragraph, as its cell's paragraphs and its number among them (with
    // the cell paragraphs the cell itself hangs from by notes).
    std::vector<std::pair<std::shared_ptr<CellParagraphs>, int>> NotedInCells;
    // The cells of the row the place stands in.
    std::shared_ptr<std::vector<std::shared_ptr<OK::Cell>>> RowCells;
    // The text flow of a shape that LibreOffice draws itself (an ellipse or
    // a line, not a frame of text): the last row written into it, while no
    // paragraph has come after it.
    struct DrawnFlow {
        std::shared_ptr<std::vector<std::shared_ptr<OK::Cell>>> LastRow;
    };
    std::shared_ptr<DrawnFlow> Drawn;
    // Set, for a paragraph of a drawn shape's text, once it holds a field.
    std::shared_ptr<bool> HoldsField;
    // For a paragraph of a section's body itself, and the notes in it with
    // all they hold: the section's body.
    std::shared_ptr<SectionBody> Body;
    // For a note in a paragraph in a frame, and all it holds. LibreOffice
    // keeps no notes in a frame:
    //   {\rtf1\ansi\pard\absw2880 M5{\footnote\pard M6}\par\pard M13\par}
    // loses M6.
    bool InFrame = false;
    // For the text of a drawing object and all in it: set once it holds a
    // piece of text.
    std::shared_ptr<bool> HoldsText;
    // For a list paragraph of a section's body and all in it: set once
    // pandoc takes it into a row (see RandomClient::HoldInRow).
    std::shared_ptr<bool> HeldByRow;

    // The place of the paragraphs of a cell of a row that stands here.
    Place ForCell() const {
        Place where = *this;
        where.Cell = true;
        if (!where.Note)
            where.Body = nullptr;
        where.OfCell = std::make_shared<CellParagraphs>();
        return where;
    }
    // The place of the paragraphs of a note anchored in a paragraph here,
    // one in a frame or not; the note is the first of its cell paragraph's,
    // or comes after it.
    Place ForNote(bool framed) const {
        Place where = *this;
        where.Note = true;
        // A cell's paragraph stands in its row's frame, not its own.
        if (!where.OfCell && framed)
            where.InFrame = true;
        if (where.OfCell) {
            if (where.OfCell->FirstWithNote < 0)
                where.OfCell->FirstWithNote = where.InCell;
            where.NotedInCells.push_back({where.OfCell, where.InCell});
        }
        where.OfCell = nullptr;
        return where;
    }
    // The place of the text of a shape anchored in a paragraph here: drawn
    // for an ellipse or a line.
    Place ForShape(bool drawn) const {
        Place where = *this;
        where.Shape = true;
        where.HoldsText = std::make_shared<bool>(false);
        where.OfCell = nullptr;
        if (!where.Note)
            where.Body = nullptr;
        if (drawn)
            where.Drawn = std::make_shared<DrawnFlow>();
        return where;
    }
};

struct Fragment {
    std::string Text;
    Place Where;
    // Written right after the raw text "\u8364?" in the same run.
    bool AfterUnicodeEscape = false;
    // Its run and paragraph, and whether either may be set in all capitals
    // once the document is finished.
    const void *Item = nullptr;
    const void *Paragraph = nullptr;
    bool MayBeCapitals = false;
};

// Something that holds paragraphs (and, but for a cell, table rows).
struct Container {
    std::function<std::shared_ptr<OK::Paragraph>()> AddParagraph;
    std::function<std::shared_ptr<OK::Table>()> AddTable;
    Place Where;
    // The cells of the last row added, while no paragraph has come after
    // it; shared by the copies of the container.
    using Cells = std::vector<std::shared_ptr<OK::Cell>>;
    std::shared_ptr<std::shared_ptr<Cells>> LastRow = std::make_shared<std::shared_ptr<Cells>>();
};

const std::vector<std::string> &HostilePieces() {
    static const std::vector<std::string> pieces = {"{",
                                                    "}",
                                                    "\\",
                                                    "\\par",
                                                    "\\'41",
                                                    "{\\b x}",
                                                    "}{",
                                                    "\\\\",
                                                    "\\u1234?",
                                                    "\"q\"",
                                                    "<a>&amp;",
                                                    "\xC3\xA9",
                                                    "\xC3\x9Cn\xC3\xAF",
                                                    "\xE2\x82\xAC",
                                                    "\xE4\xB8\xAD\xE6\x96\x87",
                                                    "\xF0\x9F\x98\x80",
                                                    "\xC2\xA9",
                                                    "\xC2\xAB \xC2\xBB",
                                                    "\t",
                                                    "a  b",
                                                    "~",
                                                    "-",
                                                    "|",
                                                    ";",
                                                    "\\L1",
                                                    "%1",
                                                    "100%",
                                                    "x\r\ny",
                                                    "\\tab",
                                                    "'",
                                                    "*",
                                                    "\\*\\x"};
    return pieces;
}

// Benign RTF a client may pass as raw text; its text is not recorded.
const std::vector<std::string> &RawPieces() {
    static const std::vector<std::string> pieces = {
        "\\b bold\\b0 ", "{\\i it}", "\\'e9", "\\u8364?", "\\tab ", "{\\ul u}", "\\{", "\\}"};
    return pieces;
}

// Raw text the library must refuse.
const std::vector<std::string> &BadRawPieces() {
    static const std::vector<std::string> pieces = {"{", "}", "\\", "\\bin4 abcd", "\\'4", "}{"};
    return pieces;
}

const std::vector<std::string> &Specials() {
    static const std::vector<std::string> specials = {OK::Special::Bullet(),
                                                      OK::Special::EmDash(),
                                                      OK::Special::EnDash(),
                                                      OK::Special::LeftDoubleQuote(),
                                                      OK::Special::RightDoubleQuote(),
                                                      OK::Special::LeftQuote(),
                                                      OK::Special::RightQuote(),
                                                      OK::Special::LineBreak(),
                                                      OK::Special::NonBreakingSpace(),
                                                      OK::Special::NonBreakingHyphen(),
                                                      OK::Special::TabChar(),
                                                      OK::Special::PageNumber(),
                                                      OK::Special::CurrentDate(),
                                                      OK::Special::Footnote(),
                                                      OK::Special::ASCII(0xE9),
                                                      OK::Special::ColumnBreak(),
                                                      OK::Special::PageBreak(),
                                                      OK::Special::OptionalHyphen(),
                                                      "Tab",
                                                      "two words",
                                                      "\\",
                                                      "{"};
    return specials;
}

class RandomClient {
public:
    RandomClient(unsigned seed, std::string marker, std::string picturesDir)
        : mRandom(seed), mMarker(std::move(marker)), mPictures(std::move(picturesDir)) {}

    // Builds a document of up to steps calls into file; true when Finish
    // reports it finished.
    bool Build(const std::string &file, int steps) {
        mDoc = OK::CreateObject("OutputKelo.Document");
        Try([&] { mDoc->Filename(file); });
        for (int step = 0; step < steps; ++step)
            Step();
        Try([&] { mDoc->Finish(); });
        bool finished = mDoc->Finished();
        for (Fragment &fragment : mFragments)
            fragment.MayBeCapitals = MayBeCapitals(fragment);
        // Calls after the end are refused or harmless.
        Try([&] { mDoc->AddSection(); });
        Try([&] { mDoc->Finish(); });
        if (mParagraph)
            Try([&] { mParagraph->AddTextItem("late"); });
        return finished;
    }

    const std::vector<Fragment> &Fragments() const { return mFragments; }
    // How many of the fragments were written before the last paragraph mark
    // in a drawing object's text.
    std::size_t BeforeShapeMark() const { return mBeforeShapeMark; }
    // How many of the fragments were written before a drawing object that
    // makes LibreOffice lose the rest of the body (see Wrote).
    std::size_t BeforeBodyLoss() const { return mBeforeBodyLoss; }
    // Whether the body holds nothing at all: one section, without a
    // paragraph or a row with cells. LibreOffice then drops every header and
    // footer, though such a body is as valid as any:
    //   {\rtf1\ansi\sectd{\footer\pard M3\par}}
    // loses M3 (not so with an empty paragraph, or with a second section).
    bool BodyHoldsNothing() const {
        return mFirstBody && !mFirstBody->Next && mFirstBody->Paragraphs.empty() &&
               mFirstBody->Tables() == 0;
    }
    // Whether a bookmark end stands in notes LibreOffice drops while
    // another bookmark end stands anywhere.
    bool EndInLostNotes() const {
        int ends = 0;
        bool lost = false;
        for (const auto &bookmark : mBookmarks) {
            if (bookmark->IsStart())
                continue;
            ++ends;
            auto at = mPlaces.find(bookmark.get());
            lost = lost || (at != mPlaces.end() && at->second.Note && at->second.Body &&
                            at->second.Body->LosesNotes());
        }
        return lost && ends > 1;
    }
    // Whether a row whose last cell holds a drawing object with text is
    // followed directly by a row that reaches further right. LibreOffice
    // fails on such a file, whatever the kind of drawing object:
    //   {\rtf1\ansi\trowd\cellx1440\pard\intbl{\shp{\*\shpinst{\shptxt M2}}}
    //   \cell\row\pard\trowd\cellx2000\pard\intbl\cell\row\pard M3\par}
    // but not with "\cellx1000" in the second row, "M2\par", the object in
    // the first of two cells, or an object without text.
    bool ShapeCellThenWiderRow() const {
        auto edge = [](const std::vector<std::shared_ptr<OK::Cell>> &cells) {
            double sum = 0;
            for (const auto &cell : cells)
                sum += cell->Width();
            return sum;
        };
        for (const auto &[first, second] : mRowsInFlow) {
            if (first->empty() || edge(*second) <= edge(*first))
                continue;
            const void *last = first->back().get();
            for (const auto &[cell, holdsText] : mShapesInCells)
                if (cell == last && *holdsText)
                    return true;
        }
        return false;
    }
    // Whether two rows one after another in a drawn shape's text end their
    // cells at different places.
    bool DrawnShapeRowsDiffer() const {
        for (const auto &[first, second] : mRowsBackToBack) {
            if (first->size() != second->size())
                return true;
            for (std::size_t n = 0; n < first->size(); ++n)
                if ((*first)[n]->Width() != (*second)[n]->Width())
                    return true;
        }
        return false;
    }

private:
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }
    bool Chance(int percent) { return Int(1, 100) <= percent; }
    double Real(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(mRandom);
    }
    // A length given in inches, in the document's current unit.
    double Length(double lowInches, double highInches) {
        double inches = Real(lowInches, highInches);
        switch (mUnit) {
        case OK::okTwips:
            return inches * 1440;
        case OK::okPoints:
            return inches * 72;
        default:
            return inches;
        }
    }
    // A length far beyond what the library keeps, which it must refuse.
    double HugeLength() { return Chance(50) ? 1e9 : -1e9; }

    // What a size setter takes at its low end: a width or a font size must
    // be more than nothing; a height, a border or a line may be nothing.
    enum class Least { AboveZero, Zero };
    // Sets a size, now and then one no reader can lay out: nothing, less
    // than nothing or far too much. The library refuses those at the call
    // (nothing only where the size must be more than nothing), and the
    // document goes on as if the call had not been made.
    template <class Set> void Size(Set &&set, double value, Least least, const char *name) {
        switch (Chance(15) ? Int(0, 2) : 3) {
        case 0: {
            bool taken = Try([&] { set(0.0); });
            EXPECT_FALSE(taken && least == Least::AboveZero) << name << " took nothing";
            break;
        }
        case 1:
            EXPECT_FALSE(Try([&] { set(-std::max(std::fabs(value), 1.0)); }))
                << name << " took less than nothing";
            break;
        case 2:
            EXPECT_FALSE(Try([&] { set(Chance(50) ? 1e9 : 1e6); })) << name << " took a huge size";
            break;
        default:
            Try([&] { set(value); });
            break;
        }
    }
    // An enumeration value, now and then one outside its range.
    template <class E> E Enum(int low, int high) {
        return static_cast<E>(Chance(5) ? (Chance(50) ? low - 1 : high + 7) : Int(low, high));
    }
    OK::OleColor Color() {
        return Chance(10) ? 0x80000005u : static_cast<OK::OleColor>(Int(0, 0xFFFFFF));
    }
    const std::string &Pick(const std::vector<std::string> &items) {
        return items[static_cast<std::size_t>(Int(0, static_cast<int>(items.size()) - 1))];
    }
    template <class T> T &Recent(std::vector<T> &items) {
        int last = static_cast<int>(items.size()) - 1;
        return items[static_cast<std::size_t>(Chance(80) ? last : Int(0, last))];
    }

    std::string Hostile() {
        std::string text;
        for (int n = Int(1, 3); n > 0; --n)
            text += HostilePieces()[static_cast<std::size_t>(
                Int(0, static_cast<int>(HostilePieces().size()) - 1))];
        return text;
    }
    // A name: mostly plain, sometimes hostile.
    std::string Name() { return Chance(30) ? Hostile() : "N" + std::to_string(Int(1, 6)); }
    // A piece of text the readers must find: a marker of its own, then
    // hostile characters now and then. The marker's number ends in a letter,
    // so that no marker reads as another's with a digit after it (a page
    // number, a note's mark).
    std::string Text() {
        std::string text = mMarker + "n" + std::to_string(++mCount) + "k";
        if (Chance(50))
            text += " " + Hostile();
        if (Chance(30))
            text += " w" + std::to_string(mCount);
        return text;
    }

    // Runs a call; the library may refuse it with its own error, and with
    // nothing else.
    template <class F> bool Try(F &&call) {
        try {
            call();
            return true;
        } catch (const Kelo::ErrorInfo &) {
            return false;
        } catch (const std::exception &error) {
            ADD_FAILURE() << "a call threw " << error.what();
            return false;
        }
    }

    void Record(const std::string &text, const std::shared_ptr<OK::Paragraph> &paragraph,
                const std::shared_ptr<OK::TextItem> &item) {
        mFragments.push_back({text, mPlaces[paragraph.get()], mAfterUnicodeEscape[item.get()],
                              item.get(), paragraph.get()});
        mAfterUnicodeEscape[item.get()] = false;
        if (const auto &holds = mPlaces[paragraph.get()].HoldsText)
            *holds = true;
        Wrote(paragraph);
    }

    // LibreOffice loses the text of the body after a drawing object whose
    // text holds a paragraph mark, where the object follows a page or
    // column break and then more text in a paragraph of the body:
    //   {\rtf1\ansi\pard M1\page M2{\shp{\*\shpinst{\sp{\sn shapeType}{\sv 1}}
    //   {\shptxt M4\par M6}}} M3\par\pard M11\par}
    // loses M3 and M11, and keeps the notes, headers and drawing objects'
    // text after it. Notes what a paragraph of the body was given: 1 once
    // it holds a break, 2 once text follows the break.
    void Wrote(const std::shared_ptr<OK::Paragraph> &paragraph, const std::string &special = {}) {
        const Place &where = mPlaces[paragraph.get()];
        if (!where.Body || where.Note)
            return;
        int &written = mBreakThenText[paragraph.get()];
        if (special == OK::Special::PageBreak() || special == OK::Special::ColumnBreak())
            written = std::max(written, 1);
        else if (written == 1)
            written = 2;
    }

    // A run asked for all capitals, or its paragraph, or the style of
    // either while any style did. A run copies its paragraph's format, and
    // a style its base's, when asked.
    bool MayBeCapitals(const Fragment &fragment) const {
        auto styledInCapitals = [this](const void *owner) {
            return mStyleCapitals && mStyled.count(owner) != 0;
        };
        return mCapitals.count(fragment.Item) || mCapitals.count(fragment.Paragraph) ||
               styledInCapitals(fragment.Item) || styledInCapitals(fragment.Paragraph);
    }

    // Raw text added to a run, which a later piece of text follows directly.
    void RecordRaw(const std::shared_ptr<OK::TextItem> &item, const std::string &raw) {
        mAfterUnicodeEscape[item.get()] = raw == "\\u8364?";
    }

    // A new paragraph's place in its container: numbered among its cell's
    // paragraphs, and in a drawn shape's text with a field of its own.
    Place ForParagraph(Place where) {
        if (where.OfCell)
            where.InCell = where.OfCell->Count++;
        if (where.Drawn)
            where.HoldsField = std::make_shared<bool>(false);
        if (where.Body && !where.Note)
            where.HeldByRow = std::make_shared<bool>(false);
        return where;
    }

    // pandoc keeps a list open until a paragraph of text that is not in a
    // list, so the list paragraphs right before a row (empty paragraphs
    // aside) go into the row's cells, and are lost with them:
    //   {\rtf1\ansi{\*\listtable{\list{\listlevel\levelnfc0{\leveltext
    //   \'02\'00.;}{\levelnumbers\'01;}}\listid1}}{\*\listoverridetable
    //   {\listoverride\listid1\ls1}}\pard\ls1 M3\par\trowd\cellx1440\pard
    //   \intbl M8\cell\row\pard M9{\shp{\*\shpinst{\shptxt\pard A1\par B1}}}\par}
    // loses M3 with M8.
    void HoldInRow(const SectionBody &body) {
        for (auto at = body.Paragraphs.rbegin(); at != body.Paragraphs.rend(); ++at) {
            const auto &paragraph = *at;
            bool listed = !paragraph->Format()->ListName().empty();
            if (!listed && (paragraph->CurrentTextItem() || paragraph->CurrentFootnote()))
                break;
            if (auto &held = mPlaces[paragraph.get()].HeldByRow; listed && held)
                *held = true;
        }
    }

    void Step() {
        if (!mSection || Chance(2)) {
            if (Chance(70) || !mSection)
                DocumentSetting();
            Try([&] {
                mSection = mDoc->AddSection();
                auto body = std::make_shared<SectionBody>();
                body->First = !mBody;
                body->Framed = mFramed;
                if (mBody)
                    mBody->Next = body;
                else
                    mFirstBody = body;
                mBody = body;
                Place where;
                where.Body = body;
                mContainers.push_back({[s = mSection, body] {
                                           auto added = s->AddParagraph();
                                           body->Paragraphs.push_back(added);
                                           return added;
                                       },
                                       [this, s = mSection, body] {
                                           auto added = s->AddTable();
                                           body->Rows.push_back({added, !body->Paragraphs.empty()});
                                           HoldInRow(*body);
                                           return added;
                                       },
                                       where});
            });
            return;
        }
        switch (Int(0, 19)) {
        case 0:
            DocumentSetting();
            break;
        case 1:
            SectionSetting();
            break;
        case 2:
            AddHeader();
            break;
        case 3:
        case 4:
        case 5:
            AddParagraph();
            break;
        case 6:
            AddRow();
            break;
        case 7:
            RowOrCell();
            break;
        case 8:
        case 9:
        case 10:
        case 11:
            ParagraphChild();
            break;
        case 12:
        case 13:
            TextItemCall();
            break;
        case 14:
            ParagraphSetting();
            break;
        case 15:
            ShapeCall();
            break;
        case 16:
            ListCall();
            break;
        case 17:
            StyleCall();
            break;
        case 18:
            FieldOrBookmarkCall();
            break;
        default:
            TableOfDocumentCall();
            break;
        }
    }

    void DocumentSetting() {
        OK::Document &d = *mDoc;
        switch (Int(0, 22)) {
        case 0:
            Try([&] { d.MarginTop(Chance(5) ? HugeLength() : Length(0.3, 1.5)); });
            break;
        case 1:
            Try([&] { d.MarginLeft(Length(0.3, 1.5)); });
            break;
        case 2:
            Try([&] { d.MarginRight(Length(0.3, 1.5)); });
            break;
        case 3:
            Try([&] { d.MarginBottom(Length(0.3, 1.5)); });
            break;
        case 4:
            Try([&] { d.Caption(Hostile()); });
            break;
        case 5:
            Try([&] { d.FacingPage(Chance(50)); });
            break;
        case 6:
            Try([&] { d.Gutter(Length(0, 0.5)); });
            break;
        case 7:
            Try([&] { d.HyphenAuto(Chance(50)); });
            Try([&] { d.HyphenHotZone(Length(0.1, 0.5)); });
            break;
        case 8:
            Try([&] { d.Orientation(Enum<OK::okOrientation>(1, 2)); });
            break;
        case 9:
            Size([&](double v) { d.PageHeight(v); }, Length(6, 14), Least::AboveZero,
                 "Document.PageHeight");
            break;
        case 10:
            Size([&](double v) { d.PageWidth(v); }, Length(6, 12), Least::AboveZero,
                 "Document.PageWidth");
            break;
        case 11:
            Size([&](double v) { d.TabWidth(v); }, Length(0.2, 1), Least::AboveZero,
                 "Document.TabWidth");
            break;
        case 12:
            Try([&] { d.ViewKind(Enum<OK::okViewKind>(0, 5)); });
            Try([&] { d.ZoomKind(Enum<OK::okZoomKind>(1, 3)); });
            Try([&] { d.ZoomScale(Int(10, 500)); });
            break;
        case 13:
            Try([&] { d.DefaultFontName(Chance(50) ? "Arial" : Name()); });
            break;
        case 14:
            Try([&] {
                d.Fonts()->Add(Chance(50) ? "Arial" : Name())->Family(Enum<OK::okFontFamily>(1, 7));
            });
            break;
        case 15:
            Try([&] {
                d.Properties()->Add(Name(), Enum<OK::okPropertyDataType>(1, 5),
                                    Chance(50) ? Kelo::Variant(Hostile()) : Kelo::Variant(3));
            });
            break;
        case 16:
            mUnit = Enum<OK::okScaleMode>(1, 3);
            if (!Try([&] { d.ScaleMode(mUnit); }))
                mUnit = d.ScaleMode();
            break;
        case 17:
            Try([&] { d.FootnoteFormat(Enum<OK::okFootnoteFormat>(1, 5)); });
            Try([&] { d.EndnoteFormat(Enum<OK::okFootnoteFormat>(1, 5)); });
            break;
        case 18:
            Try([&] { d.FootnoteLocation(Enum<OK::okFootnoteLocation>(1, 2)); });
            Try([&] { d.EndnoteLocation(Enum<OK::okEndnoteLocation>(1, 2)); });
            break;
        case 19:
            Try([&] { d.FootnoteRestart(Enum<OK::okFootnoteRestart>(1, 3)); });
            Try([&] { d.FootnoteStartAt(Int(1, 50)); });
            Try([&] { d.EndnoteStartAt(Int(1, 50)); });
            break;
        case 20:
            Try([&] { d.WidowOrphanControl(Chance(50)); });
            Try([&] { d.MarginMirror(Chance(50)); });
            break;
        case 21:
            Try([&] { d.PageNumberStart(Int(1, 100)); });
            Try([&] { d.PageBorderAroundHeader(Chance(50)); });
            break;
        default:
            // Refused once the first section froze the settings; before
            // that, the document keeps its own file.
            if (mSection)
                Try([&] { d.Filename(Hostile()); });
            break;
        }
    }

    void SectionSetting() {
        OK::Section &s = *mSection;
        switch (Int(0, 12)) {
        case 0:
            Try([&] { s.MarginLeft(Length(0.3, 1.5)); });
            Try([&] { s.MarginTop(Length(0.3, 1.5)); });
            break;
        case 1:
            Try([&] { s.Break(Enum<OK::okSectionBreak>(1, 5)); });
            break;
        case 2:
            Try([&] { s.Columns()->Auto(Int(1, 3), Length(0.1, 0.5)); });
            Try([&] { s.Columns()->LineBetween(Chance(50)); });
            break;
        case 3:
            Try([&] {
                auto border = s.PageBorders()->Items(Enum<OK::okPageBorder>(1, 4));
                border->Style(Enum<OK::okBorderStyle>(1, 24));
                Size([&](double v) { border->Width(v); }, Real(0.25, 6), Least::Zero,
                     "PageBorder.Width");
                border->Color(Color());
            });
            break;
        case 4:
            Try([&] { s.LineNumberingVisible(Chance(50)); });
            Try([&] { s.LineNumberingInterval(static_cast<std::int16_t>(Int(1, 10))); });
            Try([&] { s.LineNumberingStart(Chance(5) ? 70000 : Int(1, 100)); });
            break;
        case 5:
            Try([&] { s.Orientation(Enum<OK::okOrientation>(1, 2)); });
            break;
        case 6:
            Size([&](double v) { s.PageHeight(v); }, Length(6, 14), Least::AboveZero,
                 "Section.PageHeight");
            Size([&](double v) { s.PageWidth(v); }, Length(6, 12), Least::AboveZero,
                 "Section.PageWidth");
            break;
        case 7:
            Try([&] { s.PageNumberingFormat(Enum<OK::okPageNumberingFormat>(1, 5)); });
            Try([&] { s.PageNumberingStart(Int(1, 100)); });
            break;
        case 8:
            Try([&] { s.TitlePage(Chance(50)); });
            break;
        case 9:
            Try([&] { s.VerticalAlign(Enum<OK::okVerticalAlign>(1, 4)); });
            break;
        case 10:
            Try([&] { s.HeaderY(Length(0.2, 0.8)); });
            Try([&] { s.FooterY(Length(0.2, 0.8)); });
            break;
        case 11:
            Try([&] { s.Gutter(Chance(5) ? HugeLength() : Length(0, 0.5)); });
            break;
        default:
            Try([&] { s.PaperBin(static_cast<std::int16_t>(Int(0, 20))); });
            break;
        }
    }

    void AddHeader() {
        auto kind = Enum<OK::okHeaderKind>(1, 8);
        Try([&] {
            auto header = mSection->AddHeader(kind);
            Place where;
            where.Header = true;
            mContainers.push_back({[header] { return header->AddParagraph(); },
                                   [header] { return header->AddTable(); }, where});
        });
    }

    // Adds a paragraph to a container and keeps it, with its place, for
    // the calls that follow.
    std::shared_ptr<OK::Paragraph> AddParagraphTo(Container container) {
        auto paragraph = container.AddParagraph();
        *container.LastRow = nullptr;
        mPlaces[paragraph.get()] = ForParagraph(container.Where);
        mParagraphs.push_back(paragraph);
        mParagraph = paragraph;
        return paragraph;
    }

    void AddParagraph() {
        if (mContainers.empty())
            return;
        Container container = Recent(mContainers);
        Try([&] { AddParagraphTo(container); });
    }

    void AddRow() {
        if (mContainers.empty())
            return;
        Container &container = Recent(mContainers);
        if (!container.AddTable)
            return;
        Place where = container.Where;
        where.RowCells = std::make_shared<std::vector<std::shared_ptr<OK::Cell>>>();
        auto add = container.AddTable;
        auto lastRow = container.LastRow;
        Try([&] {
            auto row = add();
            mRows.push_back({row, where});
            if (*lastRow)
                mRowsInFlow.push_back({*lastRow, where.RowCells});
            if (where.Drawn) {
                if (where.Drawn->LastRow)
                    mRowsBackToBack.push_back({where.Drawn->LastRow, where.RowCells});
                where.Drawn->LastRow = where.RowCells;
            }
            *lastRow = where.RowCells;
            if (Chance(30)) {
                row->Align(Enum<OK::okTableAlign>(1, 3));
                row->Gap(Length(0, 0.1));
                row->Left(Length(0, 0.5));
            }
            if (Chance(4)) {
                WideRow(row, where);
                return;
            }
            // The cells stay well inside the widest row a reader lays out.
            for (int n = Int(1, 4); n > 0; --n)
                AddCell(row, where);
        });
    }

    // Cells of the default width up to and past the widest row a reader
    // lays out (32,767 twips): the cell that would end beyond it is refused,
    // as is widening the last one past it, and the row keeps its cells and
    // takes text as the document goes on.
    void WideRow(const std::shared_ptr<OK::Table> &row, Place where) {
        int cells = 0;
        std::shared_ptr<OK::Cell> last;
        while (cells < 40 && Try([&] { last = row->AddCell(); })) {
            ++cells;
            where.RowCells->push_back(last);
        }
        EXPECT_EQ(cells, 22) << "cells of an inch in one row";
        if (!last)
            return;
        double width = last->Width();
        EXPECT_FALSE(Try([&] { last->Width(Length(2.5, 5)); })) << "a row widened past the limit";
        EXPECT_EQ(last->Width(), width);
        mContainers.push_back({[last] { return last->AddParagraph(); }, {}, where.ForCell()});
        Try([&] {
            auto paragraph = AddParagraphTo(mContainers.back());
            std::string text = Text();
            mItems.push_back({paragraph->AddTextItem(text), paragraph});
            Record(text, paragraph, mItems.back().first);
        });
    }

    void AddCell(const std::shared_ptr<OK::Table> &row, Place where) {
        Try([&] {
            auto cell = row->AddCell();
            if (where.RowCells)
                where.RowCells->push_back(cell);
            if (Chance(50))
                Size([&](double v) { cell->Width(v); }, Length(0.4, 1.5), Least::AboveZero,
                     "Cell.Width");
            if (Chance(10))
                Try([&] { cell->Width(HugeLength()); });
            if (Chance(20))
                Try([&] { cell->Merge(Enum<OK::okCellMerge>(0, 4)); });
            if (Chance(20))
                Try([&] { cell->VerticalAlign(Enum<OK::okCellVerticalAlign>(1, 3)); });
            if (Chance(10))
                Try([&] { cell->Orientation(Enum<OK::okCellOrientation>(1, 3)); });
            if (Chance(20))
                Try([&] {
                    auto border = cell->Borders()->Items(Enum<OK::okCellBorder>(1, 4));
                    border->Style(Enum<OK::okBorderStyle>(1, 24));
                    Size([&](double v) { border->Width(v); }, Real(0.25, 6), Least::Zero,
                         "CellBorder.Width");
                });
            if (Chance(20))
                Try([&] { cell->Background()->Color(Color()); });
            mContainers.push_back({[cell] { return cell->AddParagraph(); }, {}, where.ForCell()});
            if (Chance(70)) {
                Try([&] {
                    AddParagraphTo(mContainers.back());
                    ParagraphChild();
                });
            }
        });
    }

    void RowOrCell() {
        if (mRows.empty())
            return;
        auto &[row, where] = Recent(mRows);
        switch (Int(0, 6)) {
        case 0:
            AddCell(row, where);
            break;
        case 1:
            Size([&](double v) { row->Height(v); }, Length(0.1, 1), Least::Zero, "Table.Height");
            Try([&] { row->HeightExactly(Chance(20)); });
            break;
        case 2:
            Try([&] {
                auto border = row->Borders()->Items(Enum<OK::okTableBorder>(1, 6));
                border->Style(Enum<OK::okBorderStyle>(1, 24));
                Size([&](double v) { border->Width(v); }, Real(0.25, 6), Least::Zero,
                     "TableBorder.Width");
            });
            break;
        case 3:
            Try([&] { row->Header(Chance(50)); });
            Try([&] { row->KeepTogether(Chance(50)); });
            break;
        case 4:
            Try([&] {
                auto frame = row->Frame();
                frame->Visible(Chance(50));
                Size([&](double v) { frame->Width(v); }, Length(1, 4), Least::Zero, "Frame.Width");
                frame->Left(Length(0, 2));
                frame->Top(Length(0, 2));
            });
            break;
        case 5:
            Try([&] { row->Gap(Chance(10) ? HugeLength() : Length(0, 0.1)); });
            break;
        default:
            Try([&] {
                if (auto cell = row->CurrentCell())
                    Size([&](double v) { cell->Width(v); }, Length(0.4, 1.5), Least::AboveZero,
                         "Cell.Width");
            });
            break;
        }
    }

    void ParagraphChild() {
        if (mParagraphs.empty())
            return;
        auto paragraph = Recent(mParagraphs);
        switch (Int(0, 9)) {
        case 0:
        case 1:
        case 2: {
            std::string text = Text();
            if (Try([&] { mItems.push_back({paragraph->AddTextItem(text), paragraph}); }))
                Record(text, paragraph, mItems.back().first);
            break;
        }
        case 3: {
            std::string raw = Chance(80) ? Pick(RawPieces()) : Pick(BadRawPieces());
            if (Try([&] { mItems.push_back({paragraph->AddTextItem(raw, true), paragraph}); })) {
                RecordRaw(mItems.back().first, raw);
                Wrote(paragraph);
            }
            break;
        }
        case 4:
            Try([&] {
                auto field =
                    paragraph->AddField(Chance(50) ? (Chance(50) ? "PAGE" : "NUMPAGES") : Hostile(),
                                        Chance(50) ? Pick(RawPieces()) : std::string());
                mFields.push_back(field);
                if (auto &holds = mPlaces[paragraph.get()].HoldsField)
                    *holds = true;
            });
            break;
        case 5:
            Try([&] {
                mBookmarks.push_back(paragraph->AddBookmark(Name(), Chance(50)));
                mPlaces[mBookmarks.back().get()] = mPlaces[paragraph.get()];
            });
            break;
        case 6:
            Try([&] {
                auto note = paragraph->AddFootnote(Chance(30));
                const Place &anchor = mPlaces[paragraph.get()];
                Place where = anchor.ForNote((*mFramed)[paragraph.get()]);
                mContainers.push_back({[note] { return note->AddParagraph(); },
                                       [note, cells = where.NotedInCells] {
                                           auto added = note->AddTable();
                                           for (const auto &[of, at] : cells)
                                               of->LastWithRowInNote =
                                                   std::max(of->LastWithRowInNote, at);
                                           return added;
                                       },
                                       where});
                if (Chance(80))
                    AddParagraphTo(mContainers.back());
            });
            break;
        case 7:
            AddShape(paragraph);
            break;
        case 8: {
            std::string name = Chance(20) ? std::string() : Name();
            if (Try([&] { paragraph->StyleName(name); }) && !name.empty())
                mStyled.insert(paragraph.get());
            break;
        }
        default: {
            if (mItems.empty())
                break;
            std::string text = Text();
            auto &[item, owner] = Recent(mItems);
            if (Try([&] { item->AddText(text); }))
                Record(text, owner, item);
            break;
        }
        }
    }

    void TextItemCall() {
        if (mItems.empty())
            return;
        auto index =
            static_cast<std::size_t>(Chance(80) ? static_cast<int>(mItems.size()) - 1
                                                : Int(0, static_cast<int>(mItems.size()) - 1));
        auto [item, paragraph] = mItems[index];
        switch (Int(0, 6)) {
        case 0:
        case 1: {
            std::string text = Text();
            if (Try([&] { item->AddText(text); }))
                Record(text, paragraph, item);
            break;
        }
        case 2: {
            const std::string &special = Pick(Specials());
            if (Try([&] { item->AddSpecial(special); })) {
                RecordRaw(item, {});
                Wrote(paragraph, special);
            }
            break;
        }
        case 3: {
            std::string raw = Chance(80) ? Pick(RawPieces()) : Pick(BadRawPieces());
            if (Try([&] { item->AddRawText(raw); })) {
                RecordRaw(item, raw);
                Wrote(paragraph);
            }
            break;
        }
        case 4:
            if (FontFormatSetting(Try([&] { item->FontFormat(); }) ? item->FontFormat() : nullptr)
                    .Capitals)
                mCapitals.insert(item.get());
            break;
        case 5: {
            std::string name = Chance(20) ? std::string() : Name();
            if (Try([&] { item->StyleName(name); }) && !name.empty())
                mStyled.insert(item.get());
            break;
        }
        default:
            Try([&] {
                item->Border()->Style(Enum<OK::okBorderStyle>(1, 24));
                Size([&](double v) { item->Border()->Width(v); }, Real(0.25, 6), Least::Zero,
                     "TextBorder.Width");
                item->Background()->Color(Color());
            });
            break;
        }
    }

    // What a format took that changes how a reader shows text.
    struct Taken {
        bool Capitals = false;
    };
    // Text is never hidden: the readers would rightly leave it out.
    Taken FontFormatSetting(const std::shared_ptr<OK::FontFormat> &format) {
        if (!format)
            return {};
        OK::FontFormat &f = *format;
        switch (Int(0, 12)) {
        case 0:
            Try([&] { f.Bold(Chance(50)); });
            break;
        case 1:
            Try([&] { f.Italic(Chance(50)); });
            break;
        case 2:
            Size([&](double v) { f.Size(v); }, Real(6, 72), Least::AboveZero, "FontFormat.Size");
            break;
        case 3:
            Try([&] { f.FontName(Chance(50) ? "Courier New" : Name()); });
            break;
        case 4:
            Try([&] { f.Color(Color()); });
            break;
        case 5:
            Try([&] { f.Underline(Enum<OK::okUnderlineStyle>(0, 9)); });
            break;
        case 6:
            Try([&] { f.Superscript(Chance(50)); });
            break;
        case 7:
            Try([&] { f.Subscript(Chance(50)); });
            break;
        case 8: {
            bool capitals = Chance(50);
            return {Try([&] { f.AllCaps(capitals); }) && capitals};
        }
        case 9:
            Try([&] { f.SmallCaps(Chance(50)); });
            break;
        case 10:
            Try([&] { f.Strikethrough(Chance(50)); });
            Try([&] { f.Hidden(false); });
            break;
        case 11:
            Try([&] { f.Animation(Enum<OK::okTextAnimation>(0, 6)); });
            break;
        default:
            Try([&] { f.Outline(Chance(50)); });
            Try([&] { f.Emboss(Chance(50)); });
            break;
        }
        return {};
    }

    void ParagraphFormatSetting(const std::shared_ptr<OK::ParagraphFormat> &format) {
        OK::ParagraphFormat &f = *format;
        switch (Int(0, 9)) {
        case 0:
            Try([&] { f.Align(Enum<OK::okParagraphAlign>(1, 4)); });
            break;
        case 1:
            Try([&] { f.IndentFirst(Length(-0.3, 0.5)); });
            Try([&] { f.IndentLeft(Length(0, 1)); });
            break;
        case 2:
            Try([&] { f.SpaceBefore(Real(0, 24)); });
            Try([&] { f.SpaceAfter(Real(0, 24)); });
            break;
        case 3:
            Try([&] { f.LineSpacingStyle(Enum<OK::okLineSpacingStyle>(1, 3)); });
            Try([&] { f.LineSpacingMultiple(Real(1, 3)); });
            Try([&] { f.LineSpacingDistance(Real(10, 30)); });
            break;
        case 4:
        case 5:
            Try([&] { f.ListName(Chance(80) ? ListName() : Name()); });
            Try([&] { f.ListLevel(static_cast<std::uint8_t>(Int(Chance(5) ? 0 : 1, 9))); });
            break;
        case 6:
            Try([&] { f.ListFormatName(Chance(70) ? ListName() : std::string()); });
            break;
        case 7:
            Try([&] { f.KeepWithNext(Chance(50)); });
            Try([&] { f.KeepIntact(Chance(50)); });
            break;
        case 8:
            Try([&] { f.OutlineLevel(static_cast<std::uint8_t>(Int(0, 10))); });
            break;
        default:
            Try([&] { f.PageBreakBefore(Chance(10)); });
            Try([&] { f.NoLineNumbering(Chance(50)); });
            break;
        }
    }

    std::string ListName() { return mListNames.empty() ? Name() : Recent(mListNames); }

    void ParagraphSetting() {
        if (mParagraphs.empty())
            return;
        auto paragraph = Recent(mParagraphs);
        switch (Int(0, 6)) {
        case 0:
        case 1:
            Try([&] { ParagraphFormatSetting(paragraph->Format()); });
            break;
        case 2:
            Try([&] {
                if (FontFormatSetting(paragraph->FontFormat()).Capitals)
                    mCapitals.insert(paragraph.get());
            });
            break;
        case 3:
            Try([&] {
                auto border = paragraph->Borders()->Items(Enum<OK::okParagraphBorder>(1, 6));
                border->Style(Enum<OK::okBorderStyle>(1, 24));
                Size([&](double v) { border->Width(v); }, Real(0.25, 6), Least::Zero,
                     "ParagraphBorder.Width");
            });
            break;
        case 4:
            Try([&] {
                paragraph->Background()->Texture(Enum<OK::okTexture>(0, 13));
                paragraph->Background()->Color(Color());
            });
            break;
        case 5:
            Try([&] {
                paragraph->TabStops()->Add(Length(0.1, 5), Enum<OK::okTabAlign>(0, 4),
                                           Enum<OK::okTabLeader>(0, 3));
            });
            break;
        default:
            Try([&] {
                auto frame = paragraph->Frame();
                frame->Visible(Chance(50));
                (*mFramed)[paragraph.get()] = frame->Visible();
                Size([&](double v) { frame->Width(v); }, Length(1, 4), Least::Zero, "Frame.Width");
                Size([&](double v) { frame->Height(v); }, Length(0, 2), Least::Zero,
                     "Frame.Height");
                frame->Left(Length(-0.5, 2));
                frame->Top(Length(-0.5, 2));
                frame->Wrap(Enum<OK::okFrameWrap>(1, 3));
                frame->ReferenceX(Enum<OK::okFrameReferenceX>(1, 3));
                frame->OrientationY(Enum<OK::okFrameOrientationY>(0, 6));
            });
            break;
        }
    }

    void AddShape(const std::shared_ptr<OK::Paragraph> &paragraph) {
        static const OK::okShapeKind kinds[] = {OK::okSKRectangle, OK::okSKEllipse, OK::okSKTextBox,
                                                OK::okSKPictureFrame, OK::okSKLine};
        OK::okShapeKind kind = kinds[Int(0, 4)];
        Try([&] {
            auto shape = paragraph->AddShape(kind);
            mShapes.push_back(shape);
            Size([&](double v) { shape->Width(v); }, Length(0.5, 3), Least::Zero, "Shape.Width");
            Size([&](double v) { shape->Height(v); }, Length(0.3, 2), Least::Zero, "Shape.Height");
            if (Chance(50)) {
                static const char *pictures[] = {"badge.gif", "photo.jpg", "tiles.png",
                                                 "missing.png"};
                Try([&] { shape->Fill()->Picture(mPictures + "/" + pictures[Int(0, 3)]); });
                Try([&] { shape->InLine(Chance(50)); });
            }
            bool drawn = kind == OK::okSKEllipse || kind == OK::okSKLine;
            Place where = mPlaces[paragraph.get()].ForShape(drawn);
            if (mPlaces[paragraph.get()].OfCell)
                mShapesInCells.push_back({paragraph->Parent().get(), where.HoldsText});
            bool losesBody = mBreakThenText[paragraph.get()] == 2;
            // The second paragraph or a row puts a paragraph mark in the
            // shape's text.
            auto marks = std::make_shared<int>(0);
            mContainers.push_back({[this, shape, marks, drawn = where.Drawn, losesBody] {
                                       auto added = shape->AddParagraph();
                                       if (++*marks > 1) {
                                           mBeforeShapeMark = mFragments.size();
                                           if (losesBody)
                                               mBeforeBodyLoss =
                                                   std::min(mBeforeBodyLoss, mFragments.size());
                                       }
                                       if (drawn)
                                           drawn->LastRow = nullptr;
                                       return added;
                                   },
                                   [this, shape, losesBody] {
                                       auto added = shape->AddTable();
                                       mBeforeShapeMark = mFragments.size();
                                       if (losesBody)
                                           mBeforeBodyLoss =
                                               std::min(mBeforeBodyLoss, mFragments.size());
                                       return added;
                                   },
                                   where});
            if (Chance(70))
                Try([&] { AddParagraphTo(mContainers.back()); });
        });
    }

    void ShapeCall() {
        if (mShapes.empty())
            return;
        auto shape = Recent(mShapes);
        switch (Int(0, 9)) {
        case 0:
            Try([&] { shape->Rotation(Real(-360, 360)); });
            Try([&] { shape->FlipH(Chance(50)); });
            break;
        case 1:
            Try([&] { shape->Left(Length(-1, 3)); });
            Try([&] { shape->Top(Length(-1, 3)); });
            break;
        case 2:
            Try([&] {
                shape->Fill()->Color(Color());
                shape->Fill()->Style(Enum<OK::okShapeFillStyle>(0, 9));
                shape->Fill()->Opacity(Real(0, 1));
            });
            break;
        case 3:
            Try([&] {
                Size([&](double v) { shape->Line()->Width(v); }, Real(0.25, 6), Least::Zero,
                     "ShapeLine.Width");
                shape->Line()->Dash(Enum<OK::okShapeLineDash>(0, 10));
                shape->Line()->EndArrow(Enum<OK::okShapeLineArrow>(0, 5));
            });
            break;
        case 4:
            Try([&] {
                shape->Shadow()->Style(Enum<OK::okShapeShadowStyle>(0, 5));
                shape->Shadow()->OffsetX(Length(0, 0.2));
            });
            break;
        case 5:
            Try([&] {
                shape->ThreeD()->ExtrudeForward(Real(0, 50));
                shape->ThreeD()->Metallic(Chance(50));
            });
            break;
        case 6:
            Try([&] {
                shape->WordArt()->Text(Hostile());
                shape->WordArt()->FontName(Name());
                Size([&](double v) { shape->WordArt()->Size(v); }, Real(8, 40), Least::AboveZero,
                     "ShapeWordArt.Size");
            });
            break;
        case 7:
            Try([&] {
                shape->TextFormat()->Flow(Enum<OK::okShapeTextFlow>(0, 5));
                shape->TextFormat()->SpacingLeft(Length(0, 0.2));
            });
            break;
        case 8:
            Try([&] { shape->Wrap(Enum<OK::okShapeWrap>(0, 5)); });
            Try([&] { shape->WrapSides(Enum<OK::okShapeWrapSides>(0, 3)); });
            Try([&] { shape->BehindText(Chance(50)); });
            break;
        default:
            Try([&] { shape->NextIndex(Int(0, mDoc->NextShapeIndex())); });
            Try([&] { shape->AdjustValues(Int(0, 11), Int(-1000, 21600)); });
            break;
        }
    }

    void ListCall() {
        switch (Int(0, 2)) {
        case 0: {
            std::string name = Name();
            if (Try([&] { mDoc->Lists()->Add(name); }))
                mListNames.push_back(name);
            break;
        }
        default:
            if (mListNames.empty())
                return;
            Try([&] {
                auto level = mDoc->Lists()->Items(Recent(mListNames))->Levels(Int(0, 10));
                switch (Int(0, 6)) {
                case 0:
                    level->Style(Enum<OK::okListNumberStyle>(1, 10));
                    break;
                case 1:
                    level->Format(Chance(50) ? "\\L1.\\L2." : Hostile());
                    break;
                case 2:
                    level->StartAt(Chance(5) ? 40000 : Int(0, 30));
                    break;
                case 3:
                    level->Follow(Enum<OK::okListNumberFollow>(1, 3));
                    level->Align(Enum<OK::okListNumberAlign>(1, 3));
                    break;
                case 4:
                    level->Legal(Chance(50));
                    level->NoLevelRestart(Chance(50));
                    break;
                case 5:
                    level->TabPosition(Length(0.1, 1));
                    break;
                default:
                    FontFormatSetting(level->FontFormat());
                    break;
                }
            });
            break;
        }
    }

    void StyleCall() {
        switch (Int(0, 3)) {
        case 0:
            Try([&] {
                auto style = mDoc->ParagraphStyles()->Add(Name());
                style->BasedOn(Chance(50) ? std::string() : Name());
                style->NextStyle(Chance(50) ? std::string() : Name());
                mStyleCapitals = FontFormatSetting(style->FontFormat()).Capitals || mStyleCapitals;
                ParagraphFormatSetting(style->Format());
            });
            break;
        case 1:
            Try([&] {
                auto style = mDoc->TextStyles()->Add(Name());
                style->BasedOn(Chance(50) ? std::string() : Name());
                mStyleCapitals = FontFormatSetting(style->FontFormat()).Capitals || mStyleCapitals;
                style->Border()->Style(Enum<OK::okBorderStyle>(1, 24));
            });
            break;
        case 2:
            Try([&] {
                mStyleCapitals =
                    FontFormatSetting(mDoc->ParagraphStyles()->Items(Name())->FontFormat())
                        .Capitals ||
                    mStyleCapitals;
            });
            break;
        default:
            Try([&] { mDoc->TextStyles()->Items(Int(0, 3))->Background()->Color(Color()); });
            break;
        }
    }

    void FieldOrBookmarkCall() {
        if (!mFields.empty() && Chance(70)) {
            auto field = Recent(mFields);
            switch (Int(0, 4)) {
            case 0:
                Try([&] { field->Code(Chance(50) ? "DATE" : Hostile()); });
                break;
            case 1:
                Try([&] { field->Text(Chance(80) ? Pick(RawPieces()) : Pick(BadRawPieces())); });
                break;
            case 2:
                Try([&] { field->NumberFormat(Enum<OK::okFieldNumberFormat>(1, 10)); });
                Try([&] { field->Capitalization(Enum<OK::okFieldCapitalization>(1, 5)); });
                break;
            case 3:
                Try([&] { field->DateTimePicture(Hostile()); });
                Try([&] { field->NumberPicture(Hostile()); });
                break;
            default:
                Try([&] { FontFormatSetting(field->FontFormat()); });
                break;
            }
        } else if (!mBookmarks.empty()) {
            auto bookmark = Recent(mBookmarks);
            Try([&] { bookmark->Name(Hostile()); });
            Try([&] { bookmark->IsStart(Chance(50)); });
        }
    }

    // Calls that reach a table row through its container's current row.
    void TableOfDocumentCall() {
        if (!mSection)
            return;
        Try([&] {
            if (auto row = mSection->CurrentTable())
                if (auto cell = row->CurrentCell())
                    if (auto paragraph = cell->CurrentParagraph())
                        if (auto item = paragraph->CurrentTextItem()) {
                            std::string text = Text();
                            item->AddText(text);
                            Record(text, paragraph, item);
                        }
        });
    }

    std::mt19937 mRandom;
    std::string mMarker;
    std::string mPictures;
    OK::okScaleMode mUnit = OK::okInches;
    int mCount = 0;
    std::shared_ptr<OK::Document> mDoc;
    std::shared_ptr<OK::Section> mSection;
    std::shared_ptr<SectionBody> mBody;
    std::shared_ptr<SectionBody> mFirstBody;
    std::shared_ptr<OK::Paragraph> mParagraph;
    std::vector<Container> mContainers;
    std::vector<std::shared_ptr<OK::Paragraph>> mParagraphs;
    std::vector<std::pair<std::shared_ptr<OK::TextItem>, std::shared_ptr<OK::Paragraph>>> mItems;
    std::vector<std::pair<std::shared_ptr<OK::Table>, Place>> mRows;
    std::vector<std::shared_ptr<OK::Shape>> mShapes;
    std::vector<std::shared_ptr<OK::Field>> mFields;
    std::vector<std::shared_ptr<OK::Bookmark>> mBookmarks;
    std::vector<std::string> mListNames;
    std::map<const void *, Place> mPlaces;
    std::vector<Fragment> mFragments;
    std::map<const void *, bool> mAfterUnicodeEscape;
    // Runs and paragraphs that asked for all capitals, and those that took
    // a style's format; whether any style asked for all capitals.
    std::set<const void *> mCapitals;
    std::set<const void *> mStyled;
    bool mStyleCapitals = false;
    std::size_t mBeforeShapeMark = 0;
    std::size_t mBeforeBodyLoss = SIZE_MAX;
    std::map<const void *, int> mBreakThenText;
    std::shared_ptr<std::map<const void *, bool>> mFramed =
        std::make_shared<std::map<const void *, bool>>();
    std::vector<std::pair<std::shared_ptr<std::vector<std::shared_ptr<OK::Cell>>>,
                          std::shared_ptr<std::vector<std::shared_ptr<OK::Cell>>>>>
        mRowsBackToBack;
    // Each row that came directly after another in its container, with the
    // row before it.
    std::vector<std::pair<std::shared_ptr<std::vector<std::shared_ptr<OK::Cell>>>,
                          std::shared_ptr<std::vector<std::shared_ptr<OK::Cell>>>>>
        mRowsInFlow;
    // The cells whose paragraphs hold a drawing object, with its text's flag.
    std::vector<std::pair<const void *, std::shared_ptr<bool>>> mShapesInCells;
};

} // namespace

namespace {

// Runs a command and returns what it printed, whatever its exit status: a
// reader that refuses a file shows as missing text.
std::string RunReader(const std::string &command) {
    std::string output;
    std::FILE *pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

int EnvNumber(const char *name, int fallback) {
    const char *value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

struct Built {
    std::string Name;
    std::string File;
    std::vector<Fragment> Fragments;
    std::size_t BeforeShapeMark = 0;
    bool DrawnShapeRowsDiffer = false;
    bool EndInLostNotes = false;
    bool BodyHoldsNothing = false;
    std::size_t BeforeBodyLoss = SIZE_MAX;
    bool ShapeCellThenWiderRow = false;
};

// Whether the file's list tables make LibreOffice widen blank runs (see
// ShownText): a level set in superscript, or a paragraph mark a level's
// text took from a client's format, as in
//   {\rtf1{\*\listtable{\list{\listlevel{\leveltext \'02\'e9\par;}}}}
//   {\*\generator x;}{a  b}\par}
// The file is asked, not the client: a list used at its first level only
// is written with that level alone.
bool ListTablesWidenBlanks(const std::string &rtf) {
    std::size_t from = rtf.find("{\\*\\listtable");
    if (from == std::string::npos)
        return false;
    std::string tables = rtf.substr(from, rtf.find("{\\info", from) - from);
    // A control word, not an escaped backslash and its letters.
    auto controlWord = [&tables](std::size_t at, const std::string &word) {
        std::size_t backslashes = 0;
        while (backslashes < at && tables[at - backslashes - 1] == '\\')
            ++backslashes;
        std::size_t end = at + word.size();
        return backslashes % 2 == 0 &&
               (end == tables.size() || !std::isalpha(static_cast<unsigned char>(tables[end])));
    };
    for (const std::string word : {"\\super", "\\par"})
        for (std::size_t at = tables.find(word); at != std::string::npos;
             at = tables.find(word, at + 1))
            if (controlWord(at, word))
                return true;
    return false;
}

// Text with its tabs and line ends shown, for a report.
std::string Visible(const std::string &text) {
    std::string out;
    for (char c : text) {
        static const std::map<char, std::string> shown = {
            {'\t', "\\t"}, {'\r', "\\r"}, {'\n', "\\n"}};
        auto found = shown.find(c);
        out += found != shown.end() ? found->second : std::string(1, c);
    }
    return out;
}

} // namespace

TEST(RandomClient, EveryReaderShowsTheTextOfEveryFinishedDocument) {
    if (!OnPath("soffice") || !OnPath("pandoc") || !OnPath("unrtf"))
        GTEST_SKIP() << "soffice, pandoc or unrtf is not installed";
    const int documents = EnvNumber("SORVANE_RANDOM_DOCUMENTS", 40);
    const int firstSeed = EnvNumber("SORVANE_RANDOM_FIRST_SEED", 1);
    TestSupport::TempDir temp;
    const char *keep = std::getenv("SORVANE_RANDOM_KEEP");
    fs::path dir = keep && *keep ? fs::path(keep) : temp.Path();
    fs::create_directories(dir / "out");
    // SORVANE_RANDOM_TEMP gives the documents another TEMP folder, such as a
    // small disk that fills: a document that still reports itself finished
    // must hold all it took.
    const char *ownTemp = std::getenv("SORVANE_RANDOM_TEMP");
    TestSupport::ScopedEnv tempFolder("TEMP", ownTemp && *ownTemp ? ownTemp : dir.string());

    std::vector<int> seeds;
    for (int n = 0; n < documents; ++n)
        seeds.push_back(firstSeed + n);
    // Seeds of a longer run whose documents meet pandoc's limits (tables it
    // takes into a note, notes inside notes, text right after "\u8364?", a
    // note's row in a cell, a list before a row) and LibreOffice's (the notes
    // of a section before sections that show nothing, a drawing object after
    // a break, a note in a frame, a body that holds nothing, a drawing object
    // in a row before a wider row), kept in the fixed set.
    if (!std::getenv("SORVANE_RANDOM_FIRST_SEED"))
        seeds.insert(seeds.end(), {2014, 2032, 2072, 2466, 2500, 2783, 2852, 3046, 3294, 3377});

    std::vector<Built> built;
    int refusedFinish = 0;
    for (int seed : seeds) {
        std::string name = "r" + std::to_string(seed);
        std::string file = (dir / (name + ".rtf")).string();
        RandomClient client(static_cast<unsigned>(seed), "zq" + std::to_string(seed),
                            SORVANE_PICTURES_DIR);
        if (!client.Build(file, 150)) {
            ++refusedFinish;
            continue;
        }
        SCOPED_TRACE(file);
        auto problems = TestSupport::RtfProblems(TestSupport::ReadAll(file));
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        built.push_back({name, file, client.Fragments(), client.BeforeShapeMark(),
                         client.DrawnShapeRowsDiffer(), client.EndInLostNotes(),
                         client.BodyHoldsNothing(), client.BeforeBodyLoss(),
                         client.ShapeCellThenWiderRow()});
    }
    // Most documents finish: a client that could not finish any would test
    // nothing.
    EXPECT_GT(built.size(), seeds.size() * 3 / 4) << refusedFinish;

    // One LibreOffice run converts a batch of files, small enough to end
    // well inside its time limit on a busy machine; pandoc and unrtf run a
    // few files at a time.
    const std::size_t batch = 40;
    for (std::size_t from = 0; from < built.size(); from += batch) {
        std::string files;
        for (std::size_t i = from; i < std::min(built.size(), from + batch); ++i)
            files += " " + Quoted(built[i].File);
        RunReader(TestSupport::Office(temp) + " --convert-to fodt --outdir " + Quoted(dir / "out") +
                  files);
        // A file LibreOffice fails on ends the run, and with it the files
        // after it: each file left unread is read again on its own.
        for (std::size_t i = from; i < std::min(built.size(), from + batch); ++i)
            if (!fs::exists(dir / "out" / (built[i].Name + ".fodt")))
                RunReader(TestSupport::Office(temp) + " --convert-to fodt --outdir " +
                          Quoted(dir / "out") + " " + Quoted(built[i].File));
        RunReader("printf '%s\\n'" + files + " | xargs -P 4 -I{} sh -c " +
                  Quoted("pandoc -f rtf -t json \"$1\" > \"$1.pandoc\" 2>&1; "
                         "unrtf --nopict --text \"$1\" > \"$1.unrtf\" 2>&1") +
                  " sh {}");
    }

    // Every piece of text a reader does not show, by reader.
    std::map<std::string, std::vector<std::string>> missing;
    for (const Built &document : built) {
        std::string fodt = TestSupport::ReadAll(dir / "out" / (document.Name + ".fodt"));
        // LibreOffice fails on any file whose ellipse or line holds, in its
        // text, two table rows one after another that end their cells at
        // different places ("Unspecified Application Error"). It fails too
        // on a file with a bookmark end in notes it drops (see below) and
        // another bookmark end anywhere, and on a file with a row whose last
        // cell holds a drawing object with text right before a wider row
        // (see ShapeCellThenWiderRow).
        if (fodt.empty() && !document.DrawnShapeRowsDiffer && !document.EndInLostNotes &&
            !document.ShapeCellThenWiderRow)
            missing["LibreOffice refused"].push_back(document.File);
        std::string office = ReaderText::OfficeText(fodt);
        bool widenedBlanks = ListTablesWidenBlanks(TestSupport::ReadAll(document.File));
        std::string pandoc =
            ReaderText::PandocText(TestSupport::ReadAll(document.File + ".pandoc"));
        std::string unrtf = ReaderText::UnrtfText(TestSupport::ReadAll(document.File + ".unrtf"));
        if (keep && *keep)
            for (const auto &[text, reader] :
                 {std::pair{&office, "office"}, {&pandoc, "pandoc"}, {&unrtf, "unrtf"}})
                TestSupport::WriteAll(dir / "out" / (document.Name + "." + reader + ".txt"), *text);
        for (std::size_t n = 0; n < document.Fragments.size(); ++n) {
            const Fragment &fragment = document.Fragments[n];
            const Place &at = fragment.Where;
            using ShownText::Reader;
            const std::string text = ShownText::LibraryText(fragment.Text);
            const ShownText::Circumstances circumstances{
                fragment.AfterUnicodeEscape, fragment.MayBeCapitals, at.Drawn != nullptr,
                widenedBlanks && (!at.Note || at.Shape)};
            auto shows = [&](const std::string &readerText, Reader reader, const std::string &as) {
                return ShownText::Finds(readerText, ShownText::ShownBy(reader, as, circumstances));
            };
            std::string where = document.File + (at.Cell ? " cell" : "") +
                                (at.Note ? " note" : "") + (at.Header ? " header" : "") +
                                (at.Shape ? " shape" : "") + ": " + Visible(fragment.Text);
            // In the text of an ellipse or a line, LibreOffice drops a
            // field of the paragraph and puts an "X" for the paragraph's
            // last character, as it does in any file.
            bool officeLosesLast =
                at.HoldsField && *at.HoldsField &&
                shows(office, Reader::Office, ShownText::WithoutLastCharacter(text));
            // It drops the notes of a section's only paragraph when that
            // holds nothing but notes, the section is not the first and the
            // next section opens with a table row, and the tables and shapes
            // in the notes with them:
            //   {\rtf1 a\par\sect\pard{\footnote\pard b\par\trowd\cellx1000\intbl c\cell
            //   \row}\par\sect\trowd\cellx1000\intbl d\cell\row}
            // shows "a" and "d" only.
            bool officeLosesNote = at.Note && at.Body && at.Body->LosesNotes();
            // And the body's text after a drawing object that follows a
            // break and text (see RandomClient::Wrote), every note in a
            // framed paragraph (see Place::InFrame), and every header and
            // footer of a body that holds nothing (see BodyHoldsNothing).
            bool officeLosesBody =
                !at.Note && !at.Header && !at.Shape && n >= document.BeforeBodyLoss;
            bool officeLosesHeader = at.Header && document.BodyHoldsNothing;
            if (!fodt.empty() && !shows(office, Reader::Office, text) && !officeLosesLast &&
                !officeLosesNote && !officeLosesBody && !at.InFrame && !officeLosesHeader)
                missing["LibreOffice"].push_back(where);
            // Neither pandoc nor unrtf shows headers, footers or the text
            // of drawing objects. pandoc drops the paragraphs of a table
            // cell before the first of them that holds a note, and those
            // before one whose note holds a table row, with their notes:
            //   {\rtf1\trowd\cellx2000\intbl\pard\intbl a{\footnote\pard n\par}\intbl\par
            //   \pard\intbl b{\footnote\pard\par\trowd\cellx1000\intbl\pard\intbl c\cell\row
            //   \pard}\cell\row}
            // reads "b" and the note "c" only. At a paragraph mark in a
            // drawing object's text it drops the table rows it has read and
            // not yet placed, as it does in any file that has them.
            if (at.Header || at.Shape)
                continue;
            bool beforeNoteInCell =
                (at.OfCell && at.OfCell->PandocDrops(at.InCell)) ||
                std::any_of(at.NotedInCells.begin(), at.NotedInCells.end(),
                            [](const auto &in) { return in.first->PandocDrops(in.second); });
            bool beforeShapeMark =
                (at.Cell || (at.HeldByRow && *at.HeldByRow)) && n < document.BeforeShapeMark;
            if (!beforeNoteInCell && !beforeShapeMark && !shows(pandoc, Reader::Pandoc, text))
                missing["pandoc"].push_back(where);
            if (!shows(unrtf, Reader::Unrtf, text))
                missing["unrtf"].push_back(where);
        }
    }
    for (const auto &[reader, pieces] : missing) {
        std::string list;
        for (const std::string &piece : pieces)
            list += "\n  " + piece;
        ADD_FAILURE() << reader << " (" << pieces.size() << "):" << list;
    }
}

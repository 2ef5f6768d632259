#include "writers/EmitPrologue.h"

#include "Document.h"

namespace OutputKelo::Impl {

namespace {

const char *FootnoteFormatWord(okFootnoteFormat format, bool endnote) {
    switch (format) {
    case okFFLetterLower:
        return endnote ? "aftnnalc" : "ftnnalc";
    case okFFLetterUpper:
        return endnote ? "aftnnauc" : "ftnnauc";
    case okFFRomanLower:
        return endnote ? "aftnnrlc" : "ftnnrlc";
    case okFFRomanUpper:
        return endnote ? "aftnnruc" : "ftnnruc";
    case okFFDecimal:
        break;
    }
    return endnote ? "aftnnar" : "ftnnar";
}

} // namespace

void EmitPrologue(Document &document) {
    RtfWriter &w = document.Writer();
    auto twips = [&document](double length) { return document.ToTwips(length); };
    w.EmitControlWord("deftab", twips(document.TabWidth()));
    w.EmitControlWord("hyphhotz", twips(document.HyphenHotZone()));
    w.EmitControlWord("hyphconsec", document.HyphenConsecutiveLines());
    w.EmitControlWord("hyphcaps", RtfWriter::RtfFlag(document.HyphenCaps()));
    w.EmitControlWord("hyphauto", RtfWriter::RtfFlag(document.HyphenAuto()));
    w.EmitControlWord("paperw", twips(document.PageWidth()));
    w.EmitControlWord("paperh", twips(document.PageHeight()));
    w.EmitControlWord("margt", twips(document.MarginTop()));
    w.EmitControlWord("margl", twips(document.MarginLeft()));
    w.EmitControlWord("margr", twips(document.MarginRight()));
    w.EmitControlWord("margb", twips(document.MarginBottom()));
    // Facing pages, mirrored margins and widow control are flags: a reader
    // takes the bare word as "on" whatever number follows it, so they are
    // written only when they are on.
    if (document.FacingPage())
        w.EmitControlWord("facingp", 1);
    w.EmitControlWord("gutter", twips(document.Gutter()));
    if (document.MarginMirror())
        w.EmitControlWord("margmirror", 1);
    if (document.Orientation() == okLandscape)
        w.EmitControlWord("landscape");
    w.EmitControlWord("pgnstart", document.PageNumberStart());
    if (document.WidowOrphanControl())
        w.EmitControlWord("widowctrl", 1);
    // A destination: readers that do not know the word skip the group rather
    // than show the caption as text.
    if (!document.Caption().empty()) {
        w.OpenDestination();
        w.EmitControlWord("windowcaption");
        w.EmitText(document.Caption());
        w.CloseGroup();
    }
    if (document.ViewKind() != okViewNone) {
        w.EmitControlWord("viewkind", document.ViewKind() - 1);
        w.EmitControlWord("viewscale", document.ZoomScale());
        w.EmitControlWord("viewzk", document.ZoomKind() - 1);
    }
    if (document.PageBorderAroundHeader())
        w.EmitControlWord("pgbrdrhead");
    if (document.PageBorderAroundFooter())
        w.EmitControlWord("pgbrdrfoot");
    EmitNoteSettings(document);
}

void EmitNoteSettings(Document &document) {
    RtfWriter &w = document.Writer();
    w.EmitControlWord("fet2");
    w.EmitControlWord(document.FootnoteLocation() == okFLBeneathText ? "ftntj" : "ftnbj");
    switch (document.FootnoteRestart()) {
    case okFRPage:
        w.EmitControlWord("ftnrstpg");
        break;
    case okFRSection:
        w.EmitControlWord("ftnrestart");
        break;
    case okFRContinuous:
        w.EmitControlWord("ftnrstcont");
        break;
    }
    w.EmitControlWord("ftnstart", document.FootnoteStartAt());
    w.EmitControlWord(FootnoteFormatWord(document.FootnoteFormat(), false));
    w.EmitLineBreak();
    w.EmitLineBreak();
    w.EmitControlWord(document.EndnoteLocation() == okELDocument ? "aenddoc" : "aendnotes");
    w.EmitControlWord(document.EndnoteRestart() == okFRSection ? "aftnrestart" : "aftnrstcont");
    w.EmitControlWord("aftnstart", document.EndnoteStartAt());
    w.EmitControlWord(FootnoteFormatWord(document.EndnoteFormat(), true));
}

} // namespace OutputKelo::Impl

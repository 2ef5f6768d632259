#pragma once

namespace OutputKelo::Impl {

class Background;
class Document;

// The shading behind a paragraph ("shading", "cfpat", "bgcross", ...) and
// behind a run of text (the same words as character words: "chshdng",
// "chcfpat", "chbgcross", ...). Nothing for a background without a texture.
void EmitParagraphShading(Document &document, const Background &background);
void EmitCharShading(Document &document, const Background &background);
// The shading of a table cell, with the cell words ("clshdng", "clbgcross",
// ...); a solid background is its colour as the cell's fill.
void EmitCellShading(Document &document, const Background &background);

} // namespace OutputKelo::Impl

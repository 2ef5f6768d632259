#pragma once

namespace OutputKelo::Impl {

class Background;
class Cell;
class CellBorders;
class Document;
class Table;
class TableBorders;

// A table row's start: the paragraph mark that ends the text before it; the
// row's definition and its cells are held from here until the row ends.
void EmitTableRow(Document &document, const Table &row);
// The row end: the row's whole definition, its held cells, then the row mark.
void EndTableRow(Document &document, const Table &row);
// One cell's definition, held for the row's end. The right edge is checked
// first, so a cell that would end beyond 32767 twips takes nothing.
void EmitCell(Document &document, const Cell &cell);
// What a cell without paragraphs writes before its end, so its mark lies in
// the table.
void EmitEmptyCellMark(Document &document);
void EndCell(Document &document);
// The row's border lines, held for the row's end.
void EmitTableBorders(Document &document, const TableBorders &borders);
void EmitCellBorders(Document &document, const CellBorders &borders);

} // namespace OutputKelo::Impl

#pragma once

namespace OutputKelo::Impl {

class Background;
class Cell;
class CellBorders;
class Document;
class Table;
class TableBorders;

// A table row's definition: the paragraph mark that ends the text before it,
// its layout and its borders. The cells follow, each definition written when
// the cell is first filled.
void EmitTableRow(Document &document, const Table &row);
// The row end: the last cell mark lies in the table, then the row closes.
void EndTableRow(Document &document);
// One cell's definition, ending in its right edge. The edge is checked first,
// so a cell that would end beyond 32767 twips writes nothing.
void EmitCell(Document &document, const Cell &cell);
// What a cell without paragraphs writes before its end, so its mark lies in
// the table.
void EmitEmptyCellMark(Document &document);
void EndCell(Document &document);
void EmitTableBorders(Document &document, const TableBorders &borders);
void EmitCellBorders(Document &document, const CellBorders &borders);

} // namespace OutputKelo::Impl

#pragma once

#include <memory>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Cell;
class Document;
class Frame;
class TableBorders;

// A single table row: its layout, borders and position, and the cells it
// streams. Rows added one after another to the same container make one table.
// The row's settings can change until its first cell is added; cells can be
// added until the container adds its next child or finishes.
class OUTPUTKELO_API Table : public Object {
public:
    // The most recent cell; empty before the first AddCell.
    virtual std::shared_ptr<Cell> CurrentCell() const = 0;
    virtual bool Emitted() const = 0;
    virtual bool Finished() const = 0;
    // The container: a section, header or note.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual void Align(okTableAlign value) = 0;
    virtual okTableAlign Align() const = 0;
    // Created on first read.
    virtual std::shared_ptr<TableBorders> Borders() = 0;
    // Created on first read; the paragraphs of the row's cells take their
    // position from it.
    virtual std::shared_ptr<OutputKelo::Frame> Frame() = 0;
    // The space between cells.
    virtual void Gap(double value) = 0;
    virtual double Gap() const = 0;
    // The row repeats as the table's header row.
    virtual void Header(bool value) = 0;
    virtual bool Header() const = 0;
    virtual void Height(double value) = 0;
    virtual double Height() const = 0;
    // True: Height is exact; False: Height is the least height.
    virtual void HeightExactly(bool value) = 0;
    virtual bool HeightExactly() const = 0;
    virtual void KeepTogether(bool value) = 0;
    virtual bool KeepTogether() const = 0;
    // The row's left edge.
    virtual void Left(double value) = 0;
    virtual double Left() const = 0;
    // Writes the row's start when needed, closes the current cell and starts
    // a new one. Refused with okErrPropertyOutOfRange, the row unchanged, where
    // the new cell would end beyond 32,767 twips.
    virtual std::shared_ptr<Cell> AddCell() = 0;

protected:
    ~Table() override;
};

} // namespace OutputKelo

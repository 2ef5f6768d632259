#pragma once

#include "OutputKelo/Export.h"

namespace OutputKelo {

// The root of the library's object model. Every object belongs to a Document:
// a client creates the Document and reaches everything else through the shared
// handles the document and its objects hand out. An owner keeps only what it
// still needs (its current child of each kind, its parts and tables), so a
// finished object lives only while the client holds its handle and a long
// document streams in little memory. Parent and Document do not keep their
// object alive: they are empty once it is gone, and an object whose owner or
// document is gone refuses every change.
class OUTPUTKELO_API Object {
public:
    Object(const Object &) = delete;
    Object &operator=(const Object &) = delete;

protected:
    Object() = default;
    virtual ~Object();
};

} // namespace OutputKelo

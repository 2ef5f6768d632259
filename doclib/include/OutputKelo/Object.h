#pragma once

#include "OutputKelo/Export.h"

namespace OutputKelo {

// The root of the library's object model. Every object belongs to a Document:
// a client holds the Document and reaches everything else through the pointers
// the document and its objects hand out, which stay valid while the document
// lives. A client never creates or deletes them itself.
class OUTPUTKELO_API Object {
public:
    Object(const Object &) = delete;
    Object &operator=(const Object &) = delete;

protected:
    Object() = default;
    virtual ~Object();
};

} // namespace OutputKelo

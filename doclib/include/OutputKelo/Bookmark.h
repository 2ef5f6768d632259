#pragma once

#include <memory>
#include <string>

#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;

// One mark of a bookmark: its start or its end. A pair is two marks of one
// name added where the marked stretch begins and ends; nothing pairs or
// checks them. A mark is written when its paragraph adds its next child or
// finishes; after that every change raises okErrTargetEmitted.
class OUTPUTKELO_API Bookmark : public Object {
public:
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual bool Emitted() const = 0;
    virtual void IsStart(bool value) = 0;
    virtual bool IsStart() const = 0;
    // Any text, the empty text included.
    virtual void Name(const std::string &value) = 0;
    virtual std::string Name() const = 0;
    // The paragraph.
    virtual std::shared_ptr<Object> Parent() const = 0;

protected:
    ~Bookmark() override;
};

} // namespace OutputKelo

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OutputKelo/Enums.h"
#include "OutputKelo/Object.h"

namespace OutputKelo {

class Document;
class FontFormat;

// The number of one level of a list: its style, alignment, what follows it,
// its first value, its text and its character format. Levels can change until
// the document is finished.
class OUTPUTKELO_API ListLevel : public Object {
public:
    // The list.
    virtual std::shared_ptr<Object> Parent() const = 0;
    virtual std::shared_ptr<OutputKelo::Document> Document() const = 0;
    virtual void Align(okListNumberAlign value) = 0;
    virtual okListNumberAlign Align() const = 0;
    virtual void Follow(okListNumberFollow value) = 0;
    virtual okListNumberFollow Follow() const = 0;
    // The character format of the number.
    virtual std::shared_ptr<OutputKelo::FontFormat> FontFormat() const = 0;
    // The number's text, as RTF: "\L" and a level number 1 to 9 stand for the
    // current number of that level ("\L1.\L2." gives "1.3."); "\'b7" is a
    // bullet. Braces are written as text.
    virtual void Format(const std::string &value) = 0;
    virtual std::string Format() const = 0;
    virtual void Legal(bool value) = 0;
    virtual bool Legal() const = 0;
    // The level does not restart when a higher level advances.
    virtual void NoLevelRestart(bool value) = 0;
    virtual bool NoLevelRestart() const = 0;
    // Kept in 16 bits: a value beyond -32768..32767 raises the overflow error 6.
    virtual void StartAt(std::int32_t value) = 0;
    virtual std::int32_t StartAt() const = 0;
    virtual void Style(okListNumberStyle value) = 0;
    virtual okListNumberStyle Style() const = 0;
    // The tab after the number.
    virtual void TabPosition(double value) = 0;
    virtual double TabPosition() const = 0;

protected:
    ~ListLevel() override;
};

} // namespace OutputKelo

#pragma once

#include <cstdint>
#include <string>

#include "OutputKelo/Export.h"

namespace OutputKelo {

// The control words of special characters, breaks, quotes and the date, time
// and page characters, ready for TextItem::AddSpecial or AddRawText. The
// catalogue has no instances, and so no Parent or Document.
class OUTPUTKELO_API Special {
public:
    Special() = delete;

    static std::string Annotation();
    // A byte as "\'" and two upper-case hexadecimal digits ("\'09", "\'AB").
    static std::string ASCII(std::uint8_t value);
    static std::string Bullet();
    static std::string ColumnBreak();
    static std::string ColumnBreakSoft();
    static std::string CurrentDate();
    static std::string CurrentDateLong();
    static std::string CurrentDateShort();
    static std::string CurrentTime();
    static std::string EmDash();
    static std::string NonBreakingSpaceEm();
    static std::string EnDash();
    static std::string NonBreakingSpaceEn();
    // The automatic number of the note that follows.
    static std::string Footnote();
    static std::string FootnoteContinue();
    static std::string FootnoteSep();
    static std::string LeftDoubleQuote();
    static std::string LeftQuote();
    static std::string LineBreak();
    static std::string LineBreakSoft();
    static std::string NonBreakingHyphen();
    static std::string NonBreakingSpace();
    static std::string OptionalHyphen();
    static std::string PageBreak();
    static std::string PageBreakSoft();
    static std::string PageNumber();
    static std::string RightDoubleQuote();
    static std::string RightQuote();
    static std::string SectionNumber();
    static std::string TabChar();
};

} // namespace OutputKelo

#pragma once

#include <ctime>
#include <locale>
#include <string>

#include "Variant.h"

namespace Sorvane {

// The listing footer's date and time: "Thursday, March 04, 1999 07:12:27 pm",
// the names of the day and the month in the user's language. The user's
// locale is looked up once, when the object is made; a listing makes one and
// dates every footer with it.
class FooterDate {
public:
    FooterDate();

    std::string operator()(Kelo::Date when) const;

private:
    std::string LocalName(const std::tm &parts, const char *pattern) const;

    std::locale mLocale;
};

} // namespace Sorvane

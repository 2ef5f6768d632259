#pragma once

#include <string>

#include "Variant.h"

namespace Sorvane {

// The listing footer's date and time: "Thursday, March 04, 1999 07:12:27 pm",
// the names of the day and the month in the user's language.
std::string FooterDate(Kelo::Date when);

} // namespace Sorvane

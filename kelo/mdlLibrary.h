#pragma once

// Every general routine at once, for code written before they were split by
// topic. New code includes the topic it uses: Paths.h, Text.h, Numbers.h or
// Conversions.h.
#include "Conversions.h"
#include "Numbers.h"
#include "Paths.h"
#include "Text.h"

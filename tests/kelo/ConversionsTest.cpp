/*
 * Checks how Variant values turn into numbers, booleans, text and dates, and when the caller's
 * default is used instead.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Conversions.h"
#include "ErrorInfo.h"
#include "Numbers.h"
#include "Paths.h"
#include "TempDir.h"
#include "Text.h"

using namespace Kelo;

TEST(Conversions, ConversionsWithDefault) {
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    EXPECT_EQ(ToLong(Variant(2.5)), 2);
    EXPECT_EQ(ToLong(Variant(3.5)), 4);
    EXPECT_EQ(ToLong(Variant("2.5")), 2);
    EXPECT_EQ(ToLong(Variant(" -7 ")), -7);
    EXPECT_EQ(ToLong(Variant("1,500")), 1500);
    EXPECT_EQ(ToLong(Variant("abc"), 7), 7);
    EXPECT_EQ(ToLong(Variant::Null(), 7), 7);
    EXPECT_EQ(ToLong(Variant(), 7), 7);
    // This rounds to 2147483648, one past the largest 32-bit value, so the default comes back.
    EXPECT_EQ(ToLong(Variant(2147483647.6), 7), 7);
    EXPECT_EQ(ToLong(Variant("99999999999"), 7), 7);
    EXPECT_EQ(ToDouble(Variant("1e3")), 1000);
    EXPECT_EQ(ToDouble(Variant("0.5")), 0.5);
    EXPECT_EQ(ToDouble(Variant("1.2.3"), -1), -1);
    // Scaled counts ten-thousandths: 12345.6 rounds to 12346.
    EXPECT_EQ(ToCurrency(Variant("1.23456")).Scaled, 12346);

    // An empty Variant is False whatever the default, though ToLong gives its default for one;
    // Null takes the default in both.
    EXPECT_FALSE(ToBoolean(Variant(), true));
    EXPECT_TRUE(ToBoolean(Variant::Null(), true));
    EXPECT_FALSE(ToBoolean(Variant("false"), true));
    EXPECT_TRUE(ToBoolean(Variant("TRUE"), false));
    EXPECT_TRUE(ToBoolean(Variant("0.4"), false));
    EXPECT_TRUE(ToBoolean(Variant("xyz"), true));
    EXPECT_FALSE(ToBoolean(Variant(0), true));

    EXPECT_EQ(ToText(Variant::Null(), "d"), "d");
    EXPECT_EQ(ToText(Variant(5)), "5");
    EXPECT_EQ(ToText(Variant(true)), "True");
    EXPECT_EQ(ToText(Variant(0.5)), "0.5");
}

TEST(Conversions, DatesRoundTrip) {
    Date d;
    ASSERT_TRUE(ParseDate("2026-12-12 14:30:05", d));
    EXPECT_EQ(FormatDate(d), "2026-12-12 14:30:05");
    ASSERT_TRUE(ParseDate("1899-12-31", d));
    // Dates count days from 1899-12-30, so the next day is 1.
    EXPECT_EQ(d.Value, 1);
    EXPECT_FALSE(ParseDate("31/12/1999", d));
    EXPECT_EQ(ToDate(Variant("nonsense"), Date{3}).Value, 3);
}

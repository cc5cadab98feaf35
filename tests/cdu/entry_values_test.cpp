// Reading typed entries: the field's own characters and the numbers the pages take.
#include <math.h>
#include <string.h>

#include <gtest/gtest.h>

#include "cdu/entry_values.h"

namespace {

// Parsing skips leading blanks, takes one optional sign and stops at the first character that is
// not a digit, so "12A4" gives 12 and "1.9" gives 1. Text without a digit reads as 0, and a number
// too large for 32 bits stops at the nearest limit instead of wrapping.
TEST(EntryValues, WholeNumbers)
{
    struct Case {
        const char *text;
        int32_t value;
    } cases[] = {
        {"123", 123},
        {"  42  ", 42},
        {"-15", -15},
        {"+7", 7},
        {"12A4", 12},
        {"", 0},
        {"   ", 0},
        {"ABC", 0},
        {"-", 0},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
        {"1.9", 1},
    };
    for (const Case &c : cases) EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(EntryValues, DecimalsAreCorrectlyRoundedAndLocaleFree)
{
    struct Case {
        const char *text;
        double value;
        int consumed;  // -1: no number
    } cases[] = {
        {"136.95", 136.95, 6}, {"118.30", 118.30, 6}, {" 12.5 ", 12.5, 5}, {".5", 0.5, 2},
        {"7.", 7, 2},          {"-2.25", -2.25, 5},   {"12,5", 12, 2},     {"1e5", 1, 1},
        {"nan", 0, -1},        {"inf", 0, -1},        {"", 0, -1},         {"-.", 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at -1 so that the four texts without a number prove that 0 is stored even when
        // null is returned.
        double value = -1;
        // The result points just past the last character used: " 12.5 " gives 5, counting the
        // leading blank but not the trailing one.
        const char *end = ParseDecimal(c.text, &value);
        EXPECT_EQ(value, c.value);  // exactly: a typed value is compared with a stored one
        if (c.consumed < 0)
            EXPECT_EQ(end, nullptr);
        else
            EXPECT_EQ(end, c.text + c.consumed);
    }
    double zero = 1;
    ParseDecimal("-0", &zero);
    // -0.0 compares equal to 0, so only the sign bit can tell them apart.
    EXPECT_FALSE(signbit(zero)) << "-0 reads as 0";
    EXPECT_EQ(DecimalValue("ABC"), 0);
}

TEST(EntryValues, OnlyTheFieldsOwnCharactersAreRead)
{
    memcpy(EntryBuffer, "12  99999999999", ENTRY_MAX_LENGTH);  // an older, longer entry behind
    EntryBuffer[ENTRY_MAX_LENGTH] = '\0';
    char text[ENTRY_MAX_LENGTH + 1];
    EntryFieldText(3, text);
    EXPECT_STREQ(text, "12 ");
    EXPECT_EQ(EntryFieldWholeNumber(2), 12);
    EntryFieldPadded(2, text);
    EXPECT_STREQ(text, "12             ");
    EXPECT_EQ(EntryFieldDecimal(1), 1);
    // Lengths out of range are clamped: 99 yields the whole buffer, -3 an empty string.
    EntryFieldText(99, text);
    EXPECT_STREQ(text, "12  99999999999");
    EntryFieldText(-3, text);
    EXPECT_STREQ(text, "");
}

}  // namespace

// text_test.cpp - the library's text toolkit: numbers, screen text, identifiers.
#include <gtest/gtest.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <random>
#include <string>

#include "fixture.h"
#include "zelk/text.h"

namespace {

struct NumberRow {
    const char *text;
    int ok;
    double value;
};

// Decimal numbers only, the same in every locale: what a C library's reader also takes
// (hexadecimal, infinities, NaN) is not a number in a database file.
const NumberRow NumberRows[] = {
    {" 47.5 ", 1, 47.5},   {"-122.30888889", 1, -122.30888889},
    {"+5", 1, 5},          {".5", 1, 0.5},
    {"5.", 1, 5},          {"1e2", 1, 100},
    {"-2.5E-1", 1, -0.25}, {"", 0, 0},
    {"  ", 0, 0},          {".", 0, 0},
    {"-", 0, 0},           {"12abc", 0, 0},
    {"1e", 0, 0},          {"1,5", 0, 0},
    {"- 5", 0, 0},         {"0x1p5", 0, 0},
    {"0X20", 0, 0},        {"inf", 0, 0},
    {"-Infinity", 0, 0},   {"nan", 0, 0},
    {"NAN(1)", 0, 0},      {"1e400", 0, 0},
};

void ExpectNumberRows()
{
    for (const NumberRow &r : NumberRows) {
        double d = -1;
        EXPECT_EQ(zelk::ParseDouble(r.text, &d), r.ok) << '"' << r.text << '"';
        EXPECT_EQ(d, r.ok ? r.value : -1) << '"' << r.text << '"';
    }
}

TEST(Text, Numbers)
{
    ExpectNumberRows();
    long l = -1;
    EXPECT_EQ(zelk::ParseInt("433", &l), 1);
    EXPECT_EQ(l, 433);
    EXPECT_EQ(zelk::ParseInt("1e12", &l), 0);
    EXPECT_EQ(zelk::ParseInt("0x10", &l), 0);
}

// A host may have switched the process to a decimal comma: numbers still read as written.
TEST(Text, NumbersReadTheSameUnderADecimalComma)
{
    DecimalCommaLocale comma;
    if (!comma.ok()) GTEST_SKIP() << DecimalCommaLocale::Missing;
    ExpectNumberRows();
}

struct ScreenRow {
    const char *utf8, *screen;
};

const ScreenRow ScreenRows[] = {
    {"Seattle\xE2\x80\x93"
     "Tacoma International Airport",
     "SEATTLE-TACOMA INTERNATIONAL AIRPORT"},
    {"Z\xC3\xBCrich \xC3\x86r\xC3\xB8 \xC5\x81\xC3\xB3"
     "d\xC5\xBA Stra\xC3\x9F"
     "e",
     "ZURICH AERO LODZ STRASSE"},
    {"  many   blanks  ", "MANY BLANKS"},
    {"\xE6\x9D\xB1\xE4\xBA\xAC Tokyo", "TOKYO"},  // other scripts dropped
    {"O\xE2\x80\x99Hare", "O'HARE"},
    {"bad \xC3", "BAD"},  // cut UTF-8 sequence
    {"\xFF\xFE", ""},
};

TEST(Text, ScreenTextIsUpperCaseAscii)
{
    for (const ScreenRow &r : ScreenRows) {
        char out[64];
        zelk::ToScreenText(r.utf8, out, sizeof out);
        EXPECT_STREQ(out, r.screen) << r.utf8;
    }
    char small[6];
    zelk::ToScreenText("abcdefgh", small, sizeof small);
    EXPECT_STREQ(small, "ABCDE");
}

TEST(Text, Identifiers)
{
    char out[12];
    EXPECT_EQ(zelk::ToIdent(" ksea ", out, sizeof out), 1);
    EXPECT_STREQ(out, "KSEA");
    EXPECT_EQ(zelk::ToIdent("US-0001", out, sizeof out), 1);
    EXPECT_EQ(zelk::ToIdent("", out, sizeof out), 0);
    EXPECT_EQ(zelk::ToIdent("TWELVECHARSX", out, sizeof out), 0);
    EXPECT_EQ(zelk::ToIdent("K SEA", out, sizeof out), 0);
}

// Every number is read correctly rounded: 100,000 random texts of eight decimals (the stored
// routes' latitudes and longitudes), each read as strtod reads it under the "C" locale, bit for
// bit, and written back by FormatFixed as it was.
TEST(Text, NumbersAreReadCorrectlyRounded)
{
    ASSERT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
    std::mt19937_64 random(20270102);
    int mismatches = 0;
    for (int i = 0; i < 100000; i++) {
        uint64_t r = random();
        char text[32];
        snprintf(text, sizeof text, "%s%u.%08u", (r & 1) != 0 ? "-" : "",
                 static_cast<unsigned>((r >> 1) % 181), static_cast<unsigned>((r >> 16) % 100000000));
        double value = 0;
        if (zelk::ReadDecimal(text, &value) != strlen(text) || value != strtod(text, nullptr) ||
            zelk::FormatFixed(value, 8) != (strcmp(text, "-0.00000000") == 0 ? "0.00000000" : text)) {
            if (mismatches++ < 5) ADD_FAILURE() << text << " read as " << value;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace

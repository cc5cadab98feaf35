// texts_test.cpp - position texts both ways, date and time texts.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include "fixture.h"

namespace {

struct PosRow {
    double north, east;  // degrees
    const char *lat, *lon;
};

const PosRow PosRows[] = {
    {47.4483, -122.3100, "N 47 26.9", "W122 18.6"},
    {-33.9399, 151.1753, "S 33 56.4", "E151 10.5"},
    {0, 0, "N 00 00.0", "W000 00.0"},
    {5.05, 2.355, "N 05 03.0", "E002 21.3"},
    {59.99999, -0.99999, "N 60 00.0", "W001 00.0"},  // rounding carries into the degrees
    {90, 180, "N 90 00.0", "W180 00.0"},
    {-90, 179.95, "S 90 00.0", "E179 57.0"},
    {-45.5, -179.95, "S 45 30.0", "W179 57.0"},
};

TEST(Texts, GetStringPosWritesNineCharacterFields)
{
    for (const PosRow &r : PosRows) {
        char lat[16], lon[16];
        memset(lat, '#', sizeof lat);
        memset(lon, '#', sizeof lon);
        ZELK_GetStringPos(Lat(r.north), Lon(r.east), lat, lon);
        EXPECT_STREQ(lat, r.lat) << r.north;
        EXPECT_STREQ(lon, r.lon) << r.east;
        EXPECT_EQ(strlen(lat), 9u);
        EXPECT_EQ(strlen(lon), 9u);
    }
    ZELK_GetStringPos(0, 0, nullptr, nullptr);  // ignored
}

TEST(Texts, WptToDoubleReadsWhatGetStringPosWrites)
{
    for (const PosRow &r : PosRows) {
        double lat = ZELK_WptToDouble(r.lat), lon = ZELK_WptToDouble(r.lon);
        char back[16], backLon[16];
        ZELK_GetStringPos(lat, lon, back, backLon);
        EXPECT_STREQ(back, r.lat);
        EXPECT_STREQ(backLon, r.lon);
        EXPECT_NEAR(lat, Lat(r.north), 0.05 / 60 * zelk::RadPerDeg + 1e-12) << r.lat;
    }
}

struct ReadRow {
    const char *text;
    double degrees;  // north or west positive
};

// What the entry fields leave in the 15-character buffer, and variants.
const ReadRow ReadRows[] = {
    {"N 45 30.5      ", 45 + 30.5 / 60},
    {"W123 45.6      ", 123 + 45.6 / 60},
    {"S 12 00.0", -12},
    {"E002 21.3", -(2 + 21.3 / 60)},
    {"N 4      .     ", 4},  // partly typed: missing digits count as 0
    {"N      .", 0},
    {"N -- --.-", 0},  // the placeholder
    {"W--- --.-", 0},
    {"  n 47 26.9", 47 + 26.9 / 60},  // leading blanks, lower case
    {"N47 26.9", 47 + 26.9 / 60},     // free form: degrees and minutes
    {"N47.5", 47.5},
    {"W12230.0", 180},  // beyond the limit: clamped
    {"N 99 00.0", 90},
    {"N 47 75.0", 47 + 59.9 / 60},  // minutes limited
    {"N0X1P5", 0},                  // decimal numbers only
    {"NINF", 0},
    {"W1E2", 100},
    {"47 26.9", 0},  // no hemisphere
    {"", 0},
};

TEST(Texts, WptToDoubleReadsTheEntryFields)
{
    for (const ReadRow &r : ReadRows) {
        EXPECT_NEAR(ZELK_WptToDouble(r.text), r.degrees * zelk::RadPerDeg, 1e-12) << '"' << r.text << '"';
    }
    EXPECT_EQ(ZELK_WptToDouble(nullptr), 0.0);
}

// A host may have switched the process to a decimal comma: the entries still read the same.
TEST(Texts, WptToDoubleReadsTheSameUnderADecimalComma)
{
    DecimalCommaLocale comma;
    if (!comma.ok()) GTEST_SKIP() << DecimalCommaLocale::Missing;
    for (const ReadRow &r : ReadRows) {
        EXPECT_NEAR(ZELK_WptToDouble(r.text), r.degrees * zelk::RadPerDeg, 1e-12) << '"' << r.text << '"';
    }
}

struct DateRow {
    int year, day, hour, minute;
    const char *date, *time;
};

const DateRow DateRows[] = {
    {2026, 234, 14, 5, "22 AUG 26", "14:05"},
    {1998, 1, 0, 0, "01 JAN 98", "00:00"},
    {2000, 60, 23, 59, "29 FEB 00", "23:59"},  // leap year
    {1999, 60, 12, 30, "01 MAR 99", "12:30"},
    {2024, 366, 25, 61, "31 DEC 24", "01:01"},  // hours and minutes wrap
    {2023, 400, -1, -5, "31 DEC 23", "23:55"},  // day of year clamped
    {0, 0, 0, 0, "01 JAN 00", "00:00"},         // not sampled yet
};

TEST(Texts, DateAndTimeFromTheSampledClock)
{
    NavData *nav = ZELK_GetNAVData();
    for (const DateRow &r : DateRows) {
        nav->SimYear = r.year;
        nav->SimDay = r.day;
        nav->SimHour = r.hour;
        nav->SimMinute = r.minute;
        char date[16], time[16];
        memset(date, '#', sizeof date);
        memset(time, '#', sizeof time);
        ZELK_GetFSDateTime(date, time);
        EXPECT_STREQ(date, r.date) << r.year << " " << r.day;
        EXPECT_STREQ(time, r.time);
        EXPECT_EQ(strlen(date), 9u);
        EXPECT_EQ(strlen(time), 5u);
    }
    ZELK_GetFSDateTime(nullptr, nullptr);
}

}  // namespace

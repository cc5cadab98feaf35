// csv_test.cpp - the CSV reader and the text helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "zelk/csv.h"

namespace {

TEST(Csv, QuotedFieldsHeaderNamesAndLineEnds)
{
    TempDir dir;
    dir.Write("t.csv", "\xEF\xBB\xBF\"a\",\"b\",c\r\n"
                       "1,\"x, y\",\"say \"\"hi\"\"\"\r\n"
                       "\n"
                       "2,\"two\nlines\",\n"
                       "3\n"
                       "4,\"unterminated,5");
    zelk::CsvFile f;
    int missing = -1;
    ASSERT_EQ(zelk::CsvOpen(f, dir.path() + "/t.csv", &missing), 1);
    EXPECT_EQ(zelk::CsvColumn(f, "a"), 0);
    EXPECT_EQ(zelk::CsvColumn(f, "c"), 2);
    EXPECT_EQ(zelk::CsvColumn(f, "d"), -1);
    ASSERT_EQ(zelk::CsvNextRow(f), 1);
    EXPECT_EQ(zelk::CsvField(f, 1), "x, y");
    EXPECT_EQ(zelk::CsvField(f, 2), "say \"hi\"");
    ASSERT_EQ(zelk::CsvNextRow(f), 1);
    EXPECT_EQ(zelk::CsvField(f, 1), "two\nlines");
    EXPECT_EQ(zelk::CsvField(f, 2), "");
    ASSERT_EQ(zelk::CsvNextRow(f), 1);
    EXPECT_EQ(f.fields.size(), 1u);
    EXPECT_EQ(zelk::CsvField(f, 2), "");  // short row
    ASSERT_EQ(zelk::CsvNextRow(f), 1);
    EXPECT_EQ(zelk::CsvField(f, 1), "unterminated,5");
    EXPECT_EQ(zelk::CsvNextRow(f), 0);
    EXPECT_EQ(zelk::CsvField(f, -1), "");

    EXPECT_EQ(zelk::CsvOpen(f, dir.path() + "/none.csv", &missing), 0);
    EXPECT_EQ(missing, 1);
    dir.Write("empty.csv", "");
    EXPECT_EQ(zelk::CsvOpen(f, dir.path() + "/empty.csv", &missing), 0);
    EXPECT_EQ(missing, 0);
}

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

// Files saved with CR alone at the line ends (old Mac editors) read as lines; a CR LF pair is
// one line end, and a quoted field keeps a CR inside it.
TEST(Csv, CrOnlyLineEnds)
{
    TempDir dir;
    dir.Write("cr.csv", "a,b\r1,2\r\r3,\"x\ry\"\r\n4,5");
    zelk::CsvFile f;
    ASSERT_EQ(zelk::CsvOpen(f, dir.path() + "/cr.csv", nullptr), 1);
    EXPECT_EQ(f.header, (std::vector<std::string>{"a", "b"}));
    std::vector<std::string> rows;
    while (zelk::CsvNextRow(f))
        rows.push_back(std::string(zelk::CsvField(f, 0)) + "|" + std::string(zelk::CsvField(f, 1)));
    EXPECT_EQ(rows, (std::vector<std::string>{"1|2", "3|x\ry", "4|5"}));
}

TEST(Csv, Numbers)
{
    ExpectNumberRows();
    long l = -1;
    EXPECT_EQ(zelk::ParseInt("433", &l), 1);
    EXPECT_EQ(l, 433);
    EXPECT_EQ(zelk::ParseInt("1e12", &l), 0);
    EXPECT_EQ(zelk::ParseInt("0x10", &l), 0);
}

// A host may have switched the process to a decimal comma: numbers still read as written.
TEST(Csv, NumbersReadTheSameUnderADecimalComma)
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

TEST(Csv, ScreenTextIsUpperCaseAscii)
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

TEST(Csv, Identifiers)
{
    char out[12];
    EXPECT_EQ(zelk::ToIdent(" ksea ", out, sizeof out), 1);
    EXPECT_STREQ(out, "KSEA");
    EXPECT_EQ(zelk::ToIdent("US-0001", out, sizeof out), 1);
    EXPECT_EQ(zelk::ToIdent("", out, sizeof out), 0);
    EXPECT_EQ(zelk::ToIdent("TWELVECHARSX", out, sizeof out), 0);
    EXPECT_EQ(zelk::ToIdent("K SEA", out, sizeof out), 0);
}

}  // namespace

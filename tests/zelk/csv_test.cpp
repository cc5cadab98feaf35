// csv_test.cpp - the CSV reader.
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

}  // namespace

// xplane_test.cpp - X-Plane's navigation files read in place of the CSV tables: the layout
// of the earth files, fixes, navaids and localizers, airways chained from segments, CIFP
// procedures read per airport, the layers of an installation, and bad input.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "zelk/xplane_airways.h"
#include "zelk/xplane_dat.h"
#include <zlib.h>

namespace {

// ---- the earth files' layout ------------------------------------------------------------------

struct DatCase {
    // The name is printed when a case fails. The text is a file's whole content, handed to
    // DatStart from memory, so these cases need nothing on disk.
    const char *name, *text;
    const char *rows;  // rows joined by '|', fields by ' '
    // What the header yields: version stays 0 and cycle stays "" when the text has no version
    // line, and cycle is also "" when the version line names no data cycle, as in "1200 Version".
    int version;
    const char *cycle;
    // True when a 99 line was met. A text without one still delivers its rows, so this flag is
    // what tells a file that stops early from a complete one.
    bool ended;
};

const DatCase DatCases[] = {
    {"header, blank line, rows, 99, text after it",
     "I\n1101 Version - data cycle 2401, build 20240105, metadata FixXP1100.\n\n  47.2 -122.5  WINOK ENRT "
     "K1\n99\n"
     "  1 2 AFTER ENRT K1\n",
     "47.2 -122.5 WINOK ENRT K1", 1101, "2401", true},
    {"CR LF, tabs and blanks between fields",
     "A\r\n1200 Version\r\n\t3\t47.4  -122.3 SEA  ENRT K1 SEA VORTAC \r\n99\r\n",
     "3 47.4 -122.3 SEA ENRT K1 SEA VORTAC", 1200, "", true},
    {"no 99: the rows up to the end", "I\n1100 Version\nA K1 11 B K1 11 N 1 40 179 V1\n",
     "A K1 11 B K1 11 N 1 40 179 V1", 1100, "", false},
    {"CR alone ends a line", "I\r640 Version\rX Y\r  \r99\r", "X Y", 640, "", true},
    {"no marker, no version line: data from the first line", "47.2 -122.5 WINOK ENRT K1\n99 \n",
     "47.2 -122.5 WINOK ENRT K1", 0, "", true},
    {"empty", "", "", 0, "", false},
};

// DatStart takes the header off, then DatNextRow puts one row at a time into file.fields until it
// returns false. Joining the fields with single blanks makes the result independent of the tabs
// and runs of blanks in the input.
TEST(XplaneDat, LinesFieldsHeaderAndEnd)
{
    for (const DatCase &c : DatCases) {
        zelk::DatFile file;
        zelk::DatStart(file, c.text);
        std::string rows;
        while (zelk::DatNextRow(file)) {
            if (!rows.empty()) rows += '|';
            for (size_t i = 0; i < file.fields.size(); i++)
                rows += (i ? " " : "") + std::string(file.fields[i]);
        }
        // The checks stand after the loop because ended is settled by reading up to the 99 line or
        // to the end of the text; before that it says nothing about the file.
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(file.version, c.version) << c.name;
        EXPECT_STREQ(file.cycle, c.cycle) << c.name;
        EXPECT_EQ(file.ended, c.ended) << c.name;
    }
    zelk::DatFile file;
    // The fields count from 0: the row code is 0, SEA is 7, K1 is 9 and SEATTLE is 10. DatRest
    // from 10 keeps the two blanks inside the name and drops the one at the end of the line. The
    // row has twelve fields, so index 12 lies just past the last and gives an empty text.
    zelk::DatStart(file,
                   "I\n1200 Version\n 3 47.4 -122.3 354 11680 130 19.000 SEA ENRT K1 SEATTLE  VORTAC \n");
    ASSERT_TRUE(zelk::DatNextRow(file));
    EXPECT_EQ(zelk::DatRest(file, 10), "SEATTLE  VORTAC") << "the name is the line's own text";
    EXPECT_EQ(zelk::DatRest(file, 12), "");
}

void WriteGzip(const std::string &path, const std::string &text);  // below

// The rows a file is expected to hold, before it is read: the lines themselves when it fits the
// buffer, else the lines of its first MiB scaled to its size and a sixteenth more.
TEST(XplaneDat, RowsAreEstimatedBeforeTheFileIsRead)
{
    // Three files take the estimate's different paths: one that fits the buffer, one that does
    // not, and the same large text gzipped. The estimate is asked for right after DatOpen, before
    // a row has been read.
    TempDir dir;
    std::string small = "I\n1101 Version\n47.2 -122.5 WINOK ENRT K1\n47.3 -122.6 WINOL ENRT K1\n99\n";
    std::string large = "I\n1101 Version\n";
    // The identifiers run from WIN10000 to WIN69999, five digits throughout, so the data lines are
    // equally long and the first MiB is a fair sample of the rest.
    const long rows = 60000;  // of 56 bytes: 3.2 MiB
    for (long k = 0; k < rows; k++)
        large += "  47.43808333 -122.29141667 WIN" + std::to_string(10000 + k % 90000) + " ENRT K1 1\n";
    large += "99\n";
    dir.Write("small.dat", small);
    dir.Write("large.dat", large);
    zelk::DatFile file;
    ASSERT_EQ(zelk::DatOpen(file, dir.path() + "/small.dat"), zelk::OpenDone);
    EXPECT_EQ(zelk::EstimateRows(file), 6);  // five lines, and one for a last line without its end
    ASSERT_EQ(zelk::DatOpen(file, dir.path() + "/large.dat"), zelk::OpenDone);
    long estimate = zelk::EstimateRows(file);
    // The three lines added to the rows are the marker, the version line and the 99. The estimate
    // must not fall short of those 60003 lines, and may exceed them by a sixteenth and a little
    // slack: 60003 * 17 / 16 + 32 = 63785.
    EXPECT_GE(estimate, rows + 3);
    EXPECT_LE(estimate, (rows + 3) * 17 / 16 + 32);
    // Gzipped: scaled to the size its trailer gives.
    WriteGzip(dir.path() + "/packed.dat.gz", large);
    // DatOpen is given the name without .gz and finds packed.dat.gz by itself. The estimate has to
    // equal that of the plain file exactly, since both have the same first MiB and the same
    // unpacked size.
    ASSERT_EQ(zelk::DatOpen(file, dir.path() + "/packed.dat"), zelk::OpenDone);
    EXPECT_EQ(zelk::EstimateRows(file), estimate);
}

// ---- airways chained from segments --------------------------------------------------------------

// A piece as "1-2>3": the points, and between them '-' both ways, '>' forward only, '<'
// backward only.
std::string PieceText(const zelk::AirwayPiece &piece)
{
    // The text starts with the number of the airway's name, so pieces of different airways cannot
    // be confused in a comparison: the points 1, 2, 3 of name 0, open both ways, read "0:1-2-3".
    std::string text = std::to_string(piece.name) + ":";
    for (size_t i = 0; i < piece.points.size(); i++) {
        // The direction indexes the string, so this relies on AirwayBothWays, AirwayForwardOnly
        // and AirwayBackwardOnly being 0, 1 and 2. A piece has one leg fewer than points, and the
        // leg that arrives at point i is number i - 1.
        if (i > 0) text += "-><"[piece.legDirection[i - 1]];
        text += std::to_string(piece.points[i]);
    }
    return text;
}

// A segment is written as the number of its name, its two points and its direction. The points are
// bare numbers without positions, so these cases test the joining by shared points alone.
struct ChainCase {
    const char *name;
    std::vector<zelk::AirwaySegment> segments;
    const char *pieces;  // joined by ' '
};

// A direction refers to the order in which the segment itself names its points: {0, 3, 4, Back}
// can be flown from 4 to 3. When the chain runs through a segment the other way round, the sign
// turns with it.
const uint8_t Both = zelk::AirwayBothWays, Fwd = zelk::AirwayForwardOnly, Back = zelk::AirwayBackwardOnly;

// In the one-way case, 3 to 2 forward becomes "2<3" because the chain passes 2 first, and 3, 4
// backward stays "3<4". In the merging case, 1 to 2 and 2 to 1 together make the leg open both
// ways, while 2 to 3 listed twice the same way remains one leg and one way. At the branch in 2 the
// first piece goes on to 3, and 2-4 starts anew with the shared point repeated.
const ChainCase ChainCases[] = {
    {"out of order",
     {{0, 2, 3, Both}, {0, 1, 2, Both}, {0, 3, 4, Both}},
     "0:1-2-3-4"},  // from the end named first
    {"a branch is a piece of its own", {{0, 1, 2, Both}, {0, 2, 3, Both}, {0, 2, 4, Both}}, "0:1-2-3 0:2-4"},
    {"a ring", {{0, 1, 2, Both}, {0, 2, 3, Both}, {0, 3, 1, Both}}, "0:1-2-3-1"},
    {"two pieces far apart", {{0, 1, 2, Both}, {0, 7, 8, Both}}, "0:1-2 0:7-8"},
    {"one way, listed either way", {{0, 1, 2, Fwd}, {0, 3, 2, Fwd}, {0, 3, 4, Back}}, "0:1>2<3<4"},
    {"low and high listings merged",
     {{0, 1, 2, Fwd}, {0, 2, 1, Fwd}, {0, 2, 3, Fwd}, {0, 2, 3, Fwd}},
     "0:1-2>3"},
    {"names apart, in number order", {{1, 1, 2, Both}, {0, 2, 3, Both}, {1, 2, 3, Both}}, "0:2-3 1:1-2-3"},
    {"a point joined to itself is no leg", {{0, 5, 5, Both}, {0, 1, 2, Both}}, "0:1-2"},
};

TEST(XplaneAirways, SegmentsChainIntoPieces)
{
    // The order of the pieces and the end from which each begins are part of the comparison. A
    // change that chains correctly but starts at another end would fail here, and would also turn
    // the airway lists that the later tests expect.
    for (const ChainCase &c : ChainCases) {
        std::vector<zelk::AirwayPiece> pieces;
        zelk::ChainAirways(c.segments, &pieces);
        std::string text;
        for (const zelk::AirwayPiece &p : pieces) text += (text.empty() ? "" : " ") + PieceText(p);
        EXPECT_EQ(text, c.pieces) << c.name;
    }
}

// ---- a database directory with an X-Plane folder ----------------------------------------------

// The CSV side: KSEA and KPDX with KSEA's runways, and one row in each table X-Plane's files
// stand in for, so that a test sees which one was read.
void WriteCsvFiles(const TempDir &dir)
{
    // The marks CSVFX, CSVNV, ICSV, V901 and CSVSID occur in none of the X-Plane texts below, so
    // finding one proves that its table was read. The airports and KSEA's runways are also used by
    // the tests whose folder has no apt.dat.
    dir.Write("airports.csv",
              "ident,type,name,latitude_deg,longitude_deg,elevation_ft,iso_country,iso_region\n"
              "KSEA,large_airport,Seattle Tacoma,47.449162,-122.311134,433,US,US-WA\n"
              "KPDX,large_airport,Portland,45.58869934,-122.5979996,31,US,US-OR\n");
    dir.Write(
        "runways.csv",
        "airport_ident,le_ident,he_ident,length_ft,surface,le_heading_degT,he_heading_degT\n"
        "KSEA,16L,34R,11901,PEM,180,360\nKSEA,16C,34C,9426,PEM,180,360\nKSEA,16R,34L,8500,PEM,180,360\n");
    dir.Write("fixes.csv", "ident,latitude_deg,longitude_deg,region\nCSVFX,47.3,-122.3,US-WA\n");
    dir.Write("navaids.csv", "ident,type,latitude_deg,longitude_deg,name\nCSVNV,VOR,47.3,-122.2,Csv\n");
    dir.Write("ils.csv", "airport,runway,ident,frequency_mhz,course_deg\nKSEA,16L,ICSV,110.3,164\n");
    dir.Write("airways.csv", "airway,sequence,ident,latitude_deg,longitude_deg\nV901,10,CSVFX,47.3,-122.3\n");
    dir.Write(
        "procedures.csv",
        "airport,kind,procedure,transition,runways,sequence,ident,latitude_deg,longitude_deg,altitude_ft\n"
        "KSEA,SID,CSVSID,,ALL,10,CSVFX,47.3,-122.3,3000\n");
}

// clang-format off
// Version 1101 with CR LF line ends, blank lines, 5- and 6-column rows, WINOK in two regions,
// two bad rows and a row after the 99.
const char FixFile[] =
    "I\r\n1101 Version - data cycle 2401, build 20240105, metadata FixXP1100. Composed for the tests.\r\n\r\n"
    "  47.21500000 -122.58000000  WINOK ENRT K1 2105431\r\n"
    "  47.31800000 -122.44300000  TAXOE ENRT K1\r\n"
    "  47.39000000 -122.31000000  XAMPL KSEA K1 4464727\r\n"
    "  47.54600000 -122.30850000  EXFAF KSEA K1 4595799\r\n"
    "\r\n"
    "  53.30000000 -113.60000000  WINOK ENRT CY 2105431\r\n"
    "  47.39500000 -122.31000000  XAMPL KPDX K1 4464727\r\n"
    "  91.00000000 -122.00000000  NORTH ENRT K1 2105431\r\n"
    "  47.00000000 -122.00000000  NOTYP ENRT K1 W\r\n"
    "99\r\n"
    "  47.00000000 -122.00000000  AFTER ENRT K1 2105431\r\n";

// Version 1200 (the localizer column carries the magnetic course); every row code of the
// format, of which the reader takes NDBs, VORs, DMEs and localizers; one bad row.
const char NavFile[] =
    "I\n1200 Version - data cycle 2401, build 20240105, metadata NavXP1200. Composed for the tests.\n\n"
    " 2  47.20000000 -122.50000000      300      356    25      0.000   SQ ENRT K1 SAMPLE NDB\n"
    " 3  47.43537000 -122.30962000      354    11680   130     19.000  SEA ENRT K1 SEATTLE VORTAC\n"
    " 3  46.97164000 -122.90183000      200    11340   130     19.000  OLM ENRT K1 OLYMPIA VORTAC\n"
    " 4  47.42840000 -122.30806000      425    11030    18  59220.340 ISNQ KSEA K1 16L ILS-cat-III\n"
    " 5  47.43000000 -122.30806000      425    10990    18    180.340 ISNR KSEA K1 16R LOC\n"
    " 6  47.46080000 -122.30940000      425    11030    18 300180.340 ISNQ KSEA K1 16L GS\n"
    " 7  47.55000000 -122.31000000      380        0     0    180.340 ISNQ KSEA K1 16L OM\n"
    "12  47.43537000 -122.30962000      354    11680   130      0.000  SEA ENRT K1 SEATTLE VORTAC DME\n"
    "12  47.43430000 -122.30630000      369    11030    25      0.000 ISNQ KSEA K1 SEATTLE-TACOMA INTL DME-ILS\n"
    "13  47.20010000 -122.50000000      300      356    25      0.000   SQ ENRT K1 SAMPLE NDB DME\n"
    "13  47.70000000 -122.10000000      100    11500    25      0.000  KVD ENRT K1 KAVRIN DME\n"
    "14  47.43100000 -122.30800000      432    56789   0.0    180.343 R16LY KSEA K1 16L LPV\n"
    "16  47.46380000 -122.30775000      432    56789  55.0 300180.343 R16LY KSEA K1 16L W16A\n"
    " 3  47.00000000 -122.00000000      100    MHZ      130     19.000  BAD ENRT K1 BAD VOR\n"
    "99\n";

// Version 1100 as the airway files say, with no 99 at the end: the composed V27 and its
// shared V4 segment, a one-way high segment, A1 in two pieces (one of them from the other
// WINOK), and a segment to a point the fixes do not have.
const char AwyFile[] =
    "I\n1100 Version - data cycle 2401, build 20240105, metadata AwyXP1100. Composed for the tests.\n\n"
    "  OLM K1  3 WINOK K1 11 N 1  40 179 V27\n"
    "WINOK K1 11 TAXOE K1 11 N 1  40 179 V27\n"
    "TAXOE K1 11   SEA K1  3 N 1  40 179 V27-V4\n"
    "TAXOE K1 11   SEA K1  3 F 2 180 450 J999\n"
    "   SQ K1  2   SEA K1  3 N 1  40 179 A1\n"
    "WINOK CY 11   KVD K1  3 N 1  40 179 A1\n"
    "WINOK CY 11 TAXOE K1 11 N 2 180 450 A1\n"
    "NOPE1 K1 11   SEA K1  3 N 1  40 179 V27\n";

// Rows count by their sequence number and not by their place: the OLM transition of TAXOE1 is
// listed 030, 010, 020 and must come out as TAXOE, WINOK, OLM. The VA, CA and FM legs, the PRDAT
// and RWY rows and the missed approach after RW16L are there to show that they add no point to a
// part. Altitudes come both as feet (08000) and as flight levels (FL120, which is 12000).
const char CifpFile[] =
    "SID:010,4,TAXOE1,RW16B, , , , ,    , ,   ,VA, , , , , ,      ,    ,    ,1630,    ,+,01000,     ,18000, ,   ,    ,   , , , , , , , , ;\n"
    "SID:020,4,TAXOE1,RW16B,XAMPL,K1,P,C,E   ,R,010,DF, , , , , ,      ,    ,    ,    ,    ,+,03000,     ,     ,-,230,    ,   , , , , , , , , ;\n"
    "SID:010,5,TAXOE1, ,XAMPL,K1,P,C,E   , ,010,IF, , , , , ,      ,    ,    ,    ,    ,+,03000,     ,18000, ,   ,    ,   , , , , , , , , ;\n"
    "SID:020,5,TAXOE1, ,TAXOE,K1,E,A,EE  , ,010,TF, , , , , ,      ,    ,    ,    ,    ,B,08000,06000,     , ,   ,    ,   , , , , , , , , ;\n"
    "SID:030,6,TAXOE1,OLM,OLM,K1,D, ,VE  , ,020,TF, , , , , ,      ,    ,    ,    ,    ,+,FL120,     ,     , ,   ,    ,   , , , , , , , , ;\n"
    "SID:010,6,TAXOE1,OLM,TAXOE,K1,E,A,E   , ,020,IF, , , , , ,      ,    ,    ,    ,    , ,     ,     ,18000, ,   ,    ,   , , , , , , , , ;\n"
    "SID:020,6,TAXOE1,OLM,WINOK,K1,E,A,E   , ,020,TF, , , , , ,      ,    ,    ,    ,    ,+,10000,     ,     , ,   ,    ,   , , , , , , , , ;\n"
    "STAR:010,1,WINOK2,OLM,OLM,K1,D, ,V   , ,   ,IF, , , , , ,      ,    ,    ,    ,    , ,     ,     ,18000, ,   ,    ,   , , , , , , , , ;\n"
    "STAR:020,1,WINOK2,OLM,WINOK,K1,E,A,E   , ,   ,TF, ,OLM,K1,D, ,      ,0210,0250,    ,    , ,     ,     ,     , ,   ,    ,   , , , , , , , , ;\n"
    "STAR:010,2,WINOK2,ALL,WINOK,K1,E,A,E   , ,   ,IF, , , , , ,      ,    ,    ,    ,    ,B,FL190,12000,18000,-,280,    ,   , , , , , , , , ;\n"
    "STAR:020,2,WINOK2,ALL,TAXOE,K1,E,A,EE  , ,   ,TF, , , , , ,      ,    ,    ,    ,    ,+,08000,     ,     ,-,250,    ,   , , , , , , , , ;\n"
    "STAR:010,3,WINOK2,RW16L,TAXOE,K1,E,A,E   , ,   ,IF, , , , , ,      ,    ,    ,    ,    ,+,08000,     ,18000, ,   ,    ,   , , , , , , , , ;\n"
    "STAR:020,3,WINOK2,RW16L,TAXOE,K1,E,A,E   , ,   ,FM, , , , , ,      ,    ,    ,1630,    , ,     ,     ,     , ,   ,    ,   , , , , , , , , ;\n"
    "APPCH:010,A,I16L,OLM,OLM,K1,D, ,V  A, ,   ,IF, , , , , ,      ,    ,    ,    ,    ,+,06000,     ,18000, ,   ,    ,   , , , , , , , , ;\n"
    "APPCH:020,A,I16L,OLM,XAMPL,K1,P,C,EE B, ,   ,TF, , , , , ,      ,    ,    ,    ,    , ,04000,     ,     ,-,210,    ,   , , , , , , , , ;\n"
    "APPCH:010,I,I16L, ,XAMPL,K1,P,C,E  I, ,   ,IF, ,ISNQ,K1,P,I,      ,    ,    ,    ,    ,J,04000,04000,18000, ,   ,    ,   , , , , , , ,D,S;\n"
    "APPCH:020,I,I16L, ,EXFAF,K1,P,C,E  F, ,   ,CF, ,ISNQ,K1,P,I,      ,    ,    ,1640,0050,H,02900,02900,     , ,   ,-300,   , , , , , , ,D,S;\n"
    "APPCH:030,I,I16L, ,RW16L,K1,P,G,GY M, ,   ,CF, ,ISNQ,K1,P,I,      ,    ,    ,1640,0090, ,00480,     ,     , ,   ,-300,   , , , , , , ,D,S;\n"
    "APPCH:040,I,I16L, , , , , ,  M , ,   ,CA, , , , , ,      ,    ,    ,1640,    ,+,01000,     ,     , ,   ,    ,   , , , , , , ,D,S;\n"
    "APPCH:050,I,I16L, ,OLM,K1,D, ,V   ,R,   ,DF, , , , , ,      ,    ,    ,    ,    ,+,05000,     ,     , ,   ,    ,   , , , , , , ,D,S;\n"
    "APPCH:060,I,I16L, ,OLM,K1,D, ,VE H,R,   ,HM, , , , , ,      ,    ,    ,0300,T010,+,05000,     ,     , ,   ,    ,   , , , , , , ,D,S;\n"
    "PRDAT:Y,LPV       ,Y,LNAV/VNAV ,Y,LNAV      , , , , , , , , ,D,S;\n"
    "RWY:RW16L,     ,      ,00430, ,ISNQ,3,   ;N47275000,W122182800,0000;\n";

// clang-format on

// One CIFP leg row with the fields a test varies and the others blank, as the files have them:
// `section` is "E,A", "D, " or "P,C"; `altitude` the code and first altitude ("+,12000").
std::string Leg(int sequence, const char *procedure, const char *transition, const char *fix,
                const char *section, const char *path, const char *altitude = " ,     ")
{
    // The row is always an SID row of route type 5 and region K1, so transitions and runways
    // differ between tests only by the transition field. A row longer than 255 characters would be
    // cut and lose its ";" and line end, so the arguments must stay as short as real fields. The
    // default altitude is a blank code and a blank value, which gives a point without altitude.
    char text[256];
    snprintf(text, sizeof text,
             "SID:%03d,5,%s,%s,%s,K1,%s,E   , ,   ,%s, , , , , ,      ,    ,    ,    ,    ,%s,     ,"
             "     , ,   ,    ,   , , , , , , , , ;\n",
             sequence, procedure, transition, fix, section, path, altitude);
    return text;
}

// A fresh directory is made for each test, holding both the CSV tables and an X-Plane folder.
// Loading is left to the test, so that it can replace or add files first; a file written after
// Load is seen at that point only if it is one that is read on first use.
class XplaneFolder : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The folders are made before the files, since the files are written into them. There is
        // no apt.dat, so the airports and runways of these tests come from the CSV tables while
        // fixes, navaids, localizers, airways and procedures come from X-Plane's files.
        WriteCsvFiles(dir_);
        MakeDir("xplane");
        MakeDir("xplane/CIFP");
        dir_.Write("xplane/earth_fix.dat", FixFile);
        dir_.Write("xplane/earth_nav.dat", NavFile);
        dir_.Write("xplane/earth_awy.dat", AwyFile);
        dir_.Write("xplane/CIFP/KSEA.dat", CifpFile);
    }
    // mkdir makes a single level, so a parent has to be made before its child, as "xplane" before
    // "xplane/CIFP".
    void MakeDir(const char *name) { mkdir((dir_.path() + "/" + name).c_str(), 0755); }
    // Loads the directory; returns what the load wrote on stderr.
    std::string Load()
    {
        // The capture spans just the load, so messages from procedure files, which are read later,
        // are not in the returned text. The result is checked with EXPECT because the ASSERT
        // macros return without a value and cannot stand in a function that returns a string.
        testing::internal::CaptureStderr();
        EXPECT_EQ(ZELK_HostConfigure(dir_.path().c_str(), "", 98), 1);
        return testing::internal::GetCapturedStderr();
    }

  public:
    // The waypoints of an identifier as "type/region/area" words, in table order.
    static std::string Entries(const char *ident)
    {
        // Type 1 is an NDB, 2 a VOR and 3 a fix. The area is an airport for a terminal fix and
        // empty for an enroute one, so "3/K1/KSEA" and "3/K1/" differ by where the fix belongs. An
        // identifier that is not found gives an empty text. It is public and static because tests
        // outside this fixture call it too.
        std::vector<uint32_t> found;
        zelk::FindIdent(ident, &found);
        std::string words;
        for (uint32_t i : found) {
            const zelk::DbWpt &w = zelk::Waypoints()[i];
            words += (words.empty() ? "" : " ") + std::to_string(w.type) + "/" + w.region + "/" + w.area;
        }
        return words;
    }

  protected:
    TempDir dir_;
};

TEST_F(XplaneFolder, FixesAndNavaidsReplaceTheirCsvTables)
{
    std::string err = Load();
    const zelk::LoadStats &stats = zelk::LastLoadStats();
    // Eight rows stand before the 99: six good ones, NORTH with its latitude of 91 and NOTYP with
    // a letter for its type. Two bad against six good is few enough for the file to be kept. The
    // row after the 99 counts on neither side.
    EXPECT_EQ(stats.xpRows[zelk::XpFixes], 6);
    EXPECT_EQ(stats.xpBad[zelk::XpFixes], 2) << "latitude 91 and a waypoint type that is no number";
    EXPECT_EQ(stats.rows[zelk::FileFixes], 0);
    // The glide slope, marker, LPV and W16A rows (codes 6, 7, 14 and 16) are passed over and count
    // neither as read nor as bad. The one bad row is the VOR whose frequency is MHZ.
    EXPECT_EQ(stats.xpRows[zelk::XpNavaids], 9) << "NDB, 2 VOR, 2 localizers, 4 DME rows";
    EXPECT_EQ(stats.xpBad[zelk::XpNavaids], 1);
    EXPECT_EQ(stats.rows[zelk::FileNavaids], 0);
    EXPECT_EQ(stats.rows[zelk::FileIls], 0);
    EXPECT_NE(err.find("earth_fix.dat: 2 bad rows skipped"), std::string::npos) << err;
    EXPECT_NE(err.find("earth_nav.dat: 1 bad rows skipped"), std::string::npos) << err;

    EXPECT_EQ(Entries("CSVFX"), "") << "fixes.csv is not read";
    EXPECT_EQ(Entries("CSVNV"), "");
    EXPECT_EQ(Entries("AFTER"), "") << "nothing after the 99 line";
    // Table order follows the file, which lists K1 before CY. Identifiers are therefore not
    // unique, and code that looks up a waypoint by identifier must also use the region, the area
    // or a position to choose among them.
    EXPECT_EQ(Entries("WINOK"), "3/K1/ 3/CY/") << "one ident in two regions";
    EXPECT_EQ(Entries("XAMPL"), "3/K1/KSEA 3/K1/KPDX") << "one ident at two airports";
    EXPECT_EQ(Entries("TAXOE"), "3/K1/") << "a 5-column row";
    // The VOR's DME is the VOR; the NDB's DME the NDB; an ILS's DME no waypoint; a DME alone
    // a VOR-class point.
    EXPECT_EQ(Entries("SEA"), "2/K1/");
    EXPECT_EQ(Entries("SQ"), "1/K1/");
    EXPECT_EQ(Entries("ISNQ"), "");
    EXPECT_EQ(Entries("KVD"), "2/K1/");

    std::vector<uint32_t> found;
    zelk::FindIdent("SEA", &found);
    const zelk::DbWpt &sea = zelk::Waypoints()[found[0]];
    EXPECT_STREQ(sea.name, "SEATTLE VORTAC");
    // Frequencies are held in units of 100 Hz: the file's 11680 is 116.80 MHz and becomes 1168000.
    // Variation is held with west positive, so the file's 19.000 east turns into -19.
    EXPECT_EQ(sea.frequency, 1168000u);
    EXPECT_FLOAT_EQ(sea.magVar, -19.0f) << "19 east in the file";
    EXPECT_EQ(sea.elevationFt, 354);
    PlaceAircraft(47.4, -122.3);
    ASSERT_EQ(ZELK_FindAllWpts("SQ"), 1);
    WptInfos ndb = ZELK_GetWptInfos(*ZELK_GetNAVData()->FoundWpts);
    EXPECT_STREQ(ndb.Frequency, "356");
    EXPECT_STREQ(ndb.Description, "SAMPLE NDB");

    // The localizers make the ILS table: 1200 gives the magnetic course, a 1100-style bearing
    // is made magnetic with the variation there.
    const zelk::DbIls *ils = zelk::FindIls("KSEA", "16L");
    ASSERT_NE(ils, nullptr);
    EXPECT_STREQ(ils->ident, "ISNQ");
    EXPECT_EQ(ils->frequency, 1103000u);
    // The 1200 format packs two courses into one number: 59220.340 = 164 * 360 + 180.340, so the
    // magnetic course is 164 and the true one 180.34. For 16R the file has 180.340, below 360 and
    // so without a magnetic part; there 19 degrees of east variation are taken off, which gives
    // about 161.34.
    EXPECT_DOUBLE_EQ(ils->courseDeg, 164);
    ASSERT_NE(zelk::FindIls("KSEA", "16R"), nullptr);
    EXPECT_NEAR(zelk::FindIls("KSEA", "16R")->courseDeg, 180.34 - 19, 0.5) << "19 east";
    ASSERT_EQ(ZELK_FindAllWpts("KSEA"), 1);
    ZELK_FindRwys(ZELK_GetNAVData()->FoundWpts);
    // This joins two sources: the runway comes from runways.csv and the localizer from
    // earth_nav.dat, matched by airport and runway designator.
    EXPECT_STREQ(ZELK_GetNAVData()->RwyList->IlsIdent, "ISNQ");
}

// The pieces of an airway name as "IDENT-IDENT>IDENT" (the legs as in PieceText).
std::string AirwayText(const char *name)
{
    // An airway in several pieces gives several words, in table order. An empty legDirection means
    // that the airway has no one-way leg, so its legs are written '-'; otherwise there is one
    // entry a leg, and the same 0, 1, 2 order as in PieceText applies.
    std::string text;
    for (const zelk::DbAirway &a : zelk::Airways()) {
        if (strcmp(a.name, name) != 0) continue;
        if (!text.empty()) text += ' ';
        for (size_t i = 0; i < a.points.size(); i++) {
            if (i > 0) text += a.legDirection.empty() ? '-' : "-><"[a.legDirection[i - 1]];
            text += a.points[i].ident;
        }
    }
    return text;
}

TEST_F(XplaneFolder, AirwaysChainedFromTheirSegments)
{
    std::string err = Load();
    // The file has eight rows and the one with NOPE1 is bad. The row named V27-V4 counts once but
    // gives a segment to both airways, which is why V4 exists at all. The absent 99 is reported,
    // yet the rows before it are used.
    EXPECT_EQ(zelk::LastLoadStats().xpRows[zelk::XpAirways], 7);
    EXPECT_EQ(zelk::LastLoadStats().xpBad[zelk::XpAirways], 1) << "NOPE1 is no fix";
    EXPECT_NE(err.find("earth_awy.dat: no \"99\" end line"), std::string::npos) << err;
    EXPECT_EQ(AirwayText("V901"), "") << "airways.csv is not read";
    EXPECT_EQ(AirwayText("V27"), "OLM-WINOK-TAXOE-SEA");
    EXPECT_EQ(AirwayText("V4"), "TAXOE-SEA");
    EXPECT_EQ(AirwayText("J999"), "TAXOE>SEA");
    EXPECT_EQ(AirwayText("A1"), "SQ-SEA KVD-WINOK-TAXOE") << "two pieces; WINOK is the one in CY";
    // The piece is picked by its first point, as A1 has two. WINOK in K1 lies at 47.215 N and the
    // one in CY at 53.3 N, so the latitude shows that the segment's region chose the point, where
    // the identifiers alone would read the same.
    const zelk::DbAirway *a1 = nullptr;
    for (const zelk::DbAirway &a : zelk::Airways())
        if (strcmp(a.name, "A1") == 0 && strcmp(a.points[0].ident, "KVD") == 0) a1 = &a;
    ASSERT_NE(a1, nullptr);
    EXPECT_NEAR(a1->points[1].lat, Lat(53.3), 1e-9);
}

TEST_F(XplaneFolder, AirwayPagesOfferOnlyWhatCanBeFlownFromTheWaypoint)
{
    Load();
    NavData *nav = ZELK_GetNAVData();
    PlaceAircraft(47.4, -122.3);
    struct Row {
        const char *from;
        const char *airways;    // ZELK_FindAirways
        const char *chosen;     // then chosen on the page
        const char *waypoints;  // ZELK_LoadAirwayWpts
    } rows[] = {
        {"SEA", "V27|V4|A1", "V27", "OLM/2 WINOK/3 TAXOE/3 SEA/2"},  // J999 is one way towards SEA
        {"TAXOE", "V27|V4|J999|A1", "J999", "TAXOE/3 SEA/2"},
        {"KVD", "A1", "A1", "KVD/2 WINOK/3 TAXOE/3"},
    };
    // From SEA, J999 is left out because it runs from TAXOE to SEA and cannot be flown away from
    // SEA. The waypoints come in the airway's stored order even when the start is its last point,
    // as V27 from SEA shows. From KVD, A1 gives just the piece that holds KVD and not SQ-SEA. The
    // words are identifier and waypoint type.
    for (const Row &r : rows) {
        ASSERT_GT(ZELK_FindAllWpts(r.from), 0) << r.from;
        WptRecord from = *nav->FoundWpts;
        ZELK_FindAirways(&from);
        EXPECT_EQ(NameList(), r.airways) << r.from;
        // ZELK_LoadAirwayWpts takes no argument and works on the name selected in the shared
        // NavData. The selection is cleared first so that one left by the row before cannot pass
        // for this row's, and it must point into the list that ZELK_FindAirways has just filled.
        nav->SelName = nullptr;
        for (NameRecord *n = nav->NameList; n != nullptr; n = n->Next)
            if (strcmp(n->Name, r.chosen) == 0) nav->SelName = n;
        ASSERT_NE(nav->SelName.get(), nullptr) << r.chosen;
        ZELK_LoadAirwayWpts();
        EXPECT_EQ(FoundList(), r.waypoints) << r.from;
    }
}

// The procedure parts of a kind as "PROC.TRANS[runways|except]:IDENT@ALT ..." lines.
std::string Parts(const char *airport, int kind)
{
    // The first FindProcedures for an airport also reads its CIFP file, so calling this can write
    // messages on stderr. Empty brackets mean a part for any runway. An altitude of 0 stands for
    // none and is not printed.
    std::vector<const zelk::DbProcedure *> parts;
    zelk::FindProcedures(airport, kind, &parts);
    std::string text;
    for (const zelk::DbProcedure *p : parts) {
        text += std::string(p->procedure) + "." + p->transition + "[";
        for (size_t i = 0; i < p->runways.size(); i++) text += (i ? " " : "") + p->runways[i];
        if (!p->exceptRunways.empty()) text += "|not";
        for (const std::string &r : p->exceptRunways) text += " " + r;
        text += "]:";
        for (const zelk::DbProcPoint &point : p->points)
            text += std::string(" ") + point.ident +
                    (point.altitudeFt ? "@" + std::to_string(point.altitudeFt) : "");
        text += "\n";
    }
    return text;
}

TEST_F(XplaneFolder, CifpProceduresBecomeParts)
{
    Load();
    EXPECT_TRUE(zelk::Procedures().empty()) << "procedures.csv is not read";
    // Heading and altitude legs give no point; a window keeps its upper altitude.
    EXPECT_EQ(Parts("KSEA", zelk::ProcSid), "TAXOE1.[16L 16C 16R 16]: XAMPL@3000\n"
                                            "TAXOE1.[]: XAMPL@3000 TAXOE@8000\n"
                                            "TAXOE1.OLM[]: TAXOE WINOK@10000 OLM@12000\n");
    // The RW16L transition ends in an FM leg that names TAXOE again, but the point appears once.
    // WINOK's window of FL190 to 12000 keeps 19000, as TAXOE's window of 8000 to 6000 keeps 8000
    // in the SID.
    EXPECT_EQ(Parts("KSEA", zelk::ProcStar), "WINOK2.OLM[]: OLM WINOK\n"
                                             "WINOK2.[]: WINOK@19000 TAXOE@8000\n"
                                             "WINOK2.[16L]: TAXOE@8000\n");
    // The final approach ends at its FAF; the missed approach is not part of it.
    EXPECT_EQ(Parts("KSEA", zelk::ProcApproach), "I16L.OLM[]: OLM@6000 XAMPL@4000\n"
                                                 "I16L.[16L]: XAMPL@4000 EXFAF@2900\n");
    std::vector<const zelk::DbProcedure *> sid;
    zelk::FindProcedures("KSEA", zelk::ProcSid, &sid);
    // The two XAMPL fixes lie 0.005 degrees of latitude apart, about 0.3 NM, and have the same
    // region, so a wrong choice would hardly show on a map. Comparing the waypoint's index settles
    // it where identifier and region could not.
    EXPECT_EQ(sid[0]->points[0].waypoint, zelk::MatchWaypoint("XAMPL", Lat(47.39), Lon(-122.31), 0.1, -1))
        << "the terminal XAMPL of KSEA, not KPDX's";
    EXPECT_EQ(Parts("KPDX", zelk::ProcSid), "") << "no CIFP file: no procedures, none from procedures.csv";
}

TEST_F(XplaneFolder, RunwayTransitionsExactBeforeBothBeforeAll)
{
    // This replaces the fixture's KSEA file, so it has to come before the procedures are first
    // asked for. The same procedure has a part for 16L alone, one for RW16B and one for ALL, and a
    // runway should get just one of them.
    dir_.Write("xplane/CIFP/KSEA.dat", Leg(10, "MIXED1", "RW16L", "TAXOE", "E,A", "IF") +
                                           Leg(10, "MIXED1", "RW16B", "WINOK", "E,A", "IF") +
                                           Leg(10, "MIXED1", "ALL", "OLM", "D, ", "IF"));
    Load();
    // RW16B stands for 16L, 16C, 16R and plain 16. As 16L has a part of its own, it is taken out
    // of that list. The ALL part then excludes the runways that the other two serve, leaving it
    // for runways such as 34R.
    EXPECT_EQ(Parts("KSEA", zelk::ProcSid), "MIXED1.[16L]: TAXOE\n"
                                            "MIXED1.[16C 16R 16]: WINOK\n"
                                            "MIXED1.[|not 16L 16C 16R 16]: OLM\n");
    std::vector<const zelk::DbProcedure *> parts;
    zelk::FindProcedures("KSEA", zelk::ProcSid, &parts);
    // The columns follow the order of the parts above: 16L, RW16B, ALL. A blank runway means that
    // none is chosen yet, and then no part is ruled out.
    struct Row {
        const char *runway;
        int served[3];
    } rows[] = {{"16L", {1, 0, 0}}, {"16R", {0, 1, 0}}, {"34R", {0, 0, 1}}, {"  ", {1, 1, 1}}};
    for (const Row &r : rows)
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(zelk::ProcedureServesRunway(*parts[i], r.runway), r.served[i]) << r.runway;
}

// The plan as "IDENT@ALTITUDE" words.
std::string PlanText()
{
    // The plan is walked in flying order with both airports included. A waypoint without an
    // altitude constraint shows as "@0", so the text tells a lost altitude from a lost waypoint.
    std::string plan;
    for (int i = 0; i < ZELK_FplGetNWpts(); i++)
        plan += std::string(i ? " " : "") + ZELK_FplGetWpt(i)->Ident + "@" +
                std::to_string(ZELK_FplGetWpt(i)->AltConstraint);
    return plan;
}

TEST_F(XplaneFolder, DepartureAndArrivalThroughTheEntryPoints)
{
    Load();
    NavData *nav = ZELK_GetNAVData();
    PlaceAircraft(47.45, -122.31);
    ASSERT_EQ(ZELK_FindAllWpts("KSEA"), 1);
    // The record is copied because the next ZELK_FindAllWpts puts KPDX into the same list. The
    // plan, the runway and the procedure choices are state shared by the whole process, hence the
    // ZELK_FplClear before each half of the test.
    WptRecord ksea = *nav->FoundWpts;
    ASSERT_EQ(ZELK_FindAllWpts("KPDX"), 1);
    WptRecord kpdx = *nav->FoundWpts;
    ZELK_FplClear();
    ZELK_FplNewWpt(ksea, 0);
    ZELK_FplNewWpt(kpdx, 1);
    strcpy(nav->DepRwy, "16L");
    ZELK_FindNames(&ksea, "SID");
    EXPECT_EQ(NameList(), "TAXOE1");
    ZELK_FindTrans(&ksea, "SID", "TAXOE1");
    EXPECT_EQ(NameList(), "OLM");
    // The choices are padded with blanks, ten characters for the procedure and five for the
    // transition, and must still match the unpadded names from the file. The runway is set earlier
    // because the lists and the parts to insert depend on it.
    strcpy(nav->DepSid, "TAXOE1    ");
    strcpy(nav->DepTrans, "OLM  ");
    ZELK_FplAddSid(ZELK_FplGetWpt(0));
    // Three parts are joined: the RW16B transition, the common route and the OLM transition. Where
    // one ends at the point with which the next begins, that point is kept once: XAMPL from the
    // first two, and TAXOE from the last two with the 8000 of the common route, as the transition
    // gives it no altitude. The points go between the two airports.
    EXPECT_EQ(PlanText(), "KSEA@0 XAMPL@3000 TAXOE@8000 WINOK@10000 OLM@12000 KPDX@0");
    EXPECT_EQ(ZELK_FplGetWpt(4)->Type, WPT_VOR);

    // Arriving at KSEA: the OLM transition, the common route (WINOK's altitude from it, the
    // transition's WINOK having none), the RW16L transition ending in vectors, the approach
    // to its FAF.
    ZELK_FplClear();
    ZELK_FplNewWpt(kpdx, 0);
    ZELK_FplNewWpt(ksea, 1);
    strcpy(nav->ArrRwy, "16L");
    strcpy(nav->ArrStar, "WINOK2    ");
    strcpy(nav->ArrTrans, "OLM  ");
    nav->FafDist = 0;
    ZELK_FplAddStar(ZELK_FplGetWpt(1));
    // The airport is looked up anew as the last waypoint: it was number 1, but ZELK_FplAddStar has
    // inserted points before it and moved it back. Using the old index would point at OLM.
    ZELK_FplAddApp(ZELK_FplGetWpt(ZELK_FplGetNWpts() - 1));
    EXPECT_EQ(PlanText(), "KPDX@0 OLM@0 WINOK@19000 TAXOE@8000 XAMPL@4000 EXFAF@2900 KSEA@0");
}

TEST_F(XplaneFolder, ProcedureFilesAreReadWhenTheirAirportIsAskedFor)
{
    // Five rows: NOWHR is well formed but names a fix that is not in the data, so it is counted
    // apart from the bad ones. The three bad ones are the altitude FLXYZ, the row with two fields
    // and the line without a row code. That is more bad than good, yet WINOK is still delivered,
    // so the refusal that applies to the earth files does not apply here.
    dir_.Write("xplane/CIFP/KPDX.dat", Leg(10, "BAD1", " ", "NOWHR", "E,A", "IF") +
                                           Leg(20, "BAD1", " ", "TAXOE", "E,A", "TF", "+,FLXYZ") +
                                           "SID:030,5\n"
                                           "no row code\n" +
                                           Leg(40, "BAD1", " ", "WINOK", "E,A", "TF", "+,12000"));
    std::string err = Load();
    EXPECT_EQ(err.find("KPDX"), std::string::npos) << "nothing read at start-up: " << err;
    // The capture starts after the load and covers two identical requests. The second must give
    // the same answer without reading and complaining again, which the count of two lines below
    // confirms.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Parts("KPDX", zelk::ProcSid), "BAD1.[]: WINOK@12000\n");
    EXPECT_EQ(Parts("KPDX", zelk::ProcSid), "BAD1.[]: WINOK@12000\n");
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("KPDX.dat: 3 bad rows skipped"), std::string::npos) << err;
    EXPECT_NE(err.find("KPDX.dat: 1 legs name a fix"), std::string::npos) << err;
    size_t lines = 0;
    for (char c : err) lines += c == '\n';
    EXPECT_EQ(lines, 2u) << "once, at the first use: " << err;
    EXPECT_EQ(Parts("../xplane/CIFP/KPDX", zelk::ProcSid), "") << "only an identifier names a file";
}

TEST_F(XplaneFolder, ProcedureAltitudesLieWithinMinus2000To100000FeetAlsoAsFlightLevels)
{
    // One procedure a leg; the rows whose altitude lies outside are bad and counted.
    dir_.Write("xplane/CIFP/KPDX.dat", Leg(10, "ALTA1", " ", "TAXOE", "E,A", "IF", "+,FL-99") +
                                           Leg(10, "ALTB1", " ", "TAXOE", "E,A", "IF", "+,-2001") +
                                           Leg(10, "ALTC1", " ", "TAXOE", "E,A", "IF", "+,FL1001") +
                                           Leg(10, "ALTD1", " ", "TAXOE", "E,A", "IF", "+,-2000") +
                                           Leg(10, "ALTE1", " ", "TAXOE", "E,A", "IF", "+,FL1000") +
                                           Leg(10, "ALTF1", " ", "TAXOE", "E,A", "IF", "+,FL120"));
    Load();
    // The counts for a procedure file are written when it is first used, so the capture belongs
    // around Parts and not around Load.
    testing::internal::CaptureStderr();
    // A flight level is multiplied by 100 before the limits are applied: FL-99 is -9900 and FL1001
    // is 100100, both outside, while FL1000 is exactly 100000 and still allowed. In plain feet
    // -2000 passes and -2001 does not. A rejected leg was the only one of its procedure, so the
    // whole procedure disappears from the list.
    EXPECT_EQ(Parts("KPDX", zelk::ProcSid),
              "ALTD1.[]: TAXOE@-2000\nALTE1.[]: TAXOE@100000\nALTF1.[]: TAXOE@12000\n");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("KPDX.dat: 3 bad rows skipped"), std::string::npos) << err;
}

TEST_F(XplaneFolder, InstallationLayersCustomDataBeforeDefaultData)
{
    // The text stops before the identifier, so the two fix files differ in nothing but CUSTM and
    // DEFLT. Its cycle is 2402 against the 2401 of the navaid file, which provokes the message
    // checked at the end.
    std::string fix = "I\n1101 Version - data cycle 2402\n  47.2 -122.5 ";
    MakeDir("xplane/Custom Data");
    MakeDir("xplane/Custom Data/CIFP");
    MakeDir("xplane/Resources");
    MakeDir("xplane/Resources/default data");
    MakeDir("xplane/Resources/default data/CIFP");
    dir_.Write("xplane/Custom Data/earth_fix.dat", fix + "CUSTM ENRT K1\n99\n");
    dir_.Write("xplane/Resources/default data/earth_fix.dat", fix + "DEFLT ENRT K1\n99\n");
    dir_.Write("xplane/Resources/default data/earth_nav.dat", NavFile);
    dir_.Write("xplane/Custom Data/CIFP/KSEA.dat", Leg(10, "CUST1", " ", "CUSTM", "E,A", "IF"));
    dir_.Write("xplane/Resources/default data/CIFP/KPDX.dat", Leg(10, "DEFL1", " ", "SEA", "D, ", "IF"));
    std::string err = Load();
    // The layer is chosen file by file and not for the folder as a whole: fixes come from Custom
    // Data, navaids from the default data, and the procedure files likewise, KSEA from one layer
    // and KPDX from the other.
    EXPECT_EQ(Entries("CUSTM"), "3/K1/");
    EXPECT_EQ(Entries("DEFLT"), "");
    EXPECT_EQ(Entries("SEA"), "2/K1/") << "the default layer's navaids: Custom Data has none";
    EXPECT_EQ(Entries("TAXOE"), "") << "the folder's own files are not read beside the layers";
    EXPECT_EQ(Parts("KSEA", zelk::ProcSid), "CUST1.[]: CUSTM\n");
    EXPECT_EQ(Parts("KPDX", zelk::ProcSid), "DEFL1.[]: SEA\n");
    // The "-" for earth_awy.dat means that neither layer has one. The fixture did write one
    // directly into the folder, but once the layers exist it is not used, just as TAXOE is not
    // found.
    EXPECT_NE(err.find("different data cycles (earth_fix.dat 2402, earth_nav.dat 2401, earth_awy.dat -)"),
              std::string::npos)
        << err;
}

// ---- which file is read: versions, refusals, layers, gzip ---------------------------------------

// Writes `text` gzipped.
void WriteGzip(const std::string &path, const std::string &text)
{
    // The text is written in one call, whose length is an unsigned int, so it must fit one. A
    // failed ASSERT leaves this function but not the test that called it, so the test goes on and
    // its own checks fail as well.
    gzFile gz = gzopen(path.c_str(), "wb");
    ASSERT_NE(gz, nullptr) << path;
    gzwrite(gz, text.data(), static_cast<unsigned>(text.size()));
    // Closing writes out what is still buffered and then the gzip trailer. Without it the file
    // would be incomplete, and the unpacked size from which EstimateRows scales would not be
    // there.
    gzclose(gz);
}

// The parts from which the cases are built: a header with a known version and one good row. Adding
// a counted number of bad rows then sets the share of bad ones exactly.
const char FixHeader[] = "I\n1101 Version - data cycle 2401\n";
const char FixRow[] = "  47.2 -122.5 XPFIX ENRT K1 2105431\n";

struct FileCase {
    const char *name;
    const char *path;  // under xplane/; "Custom Data/..." adds the default layer with XPDEF
    std::string text;
    // Plain writes the text as it is, even under a name that ends in .gz, which is how the damaged
    // gzip file is made. Directory and Fifo do not use the text.
    enum { Plain, Gzip, Directory, Fifo } kind;
    const char *fixes;    // Entries("XPFIX") + "|" + Entries("CSVFX") + "|" + Entries("XPDEF")
    const char *message;  // what stderr must hold, after the database directory ("" = nothing)
};

// The limit for bad rows is tried on both sides: two bad of three refuses the file, one of two
// does not. In the expected fixes, "3//" is the CSV fix, which has no X-Plane region, and "3/K1/"
// one from an X-Plane file. A refusal in Custom Data leads to the default data first, and to
// fixes.csv only where no further layer exists. The messages write DIR for the test's directory.
const FileCase FileCases[] = {
    {"a version this reader does not know: not read, the CSV table stays", "earth_fix.dat",
     std::string("I\n1300 Version\n") + FixRow + "99\n", FileCase::Plain, "|3//|",
     "/xplane/earth_fix.dat: version 1300 is not one this reader knows; not read, fixes.csv read instead\n"},
    {"no version line", "earth_fix.dat", std::string("I\n") + FixRow + "99\n", FileCase::Plain, "|3//|",
     "/xplane/earth_fix.dat: has no version line; not read, fixes.csv read instead\n"},
    {"more bad rows than good ones", "earth_fix.dat",
     std::string(FixHeader) + FixRow + "  95 -122.5 BAD1 ENRT K1\n  47 -122.5 BAD2 ENRT\n99\n",
     FileCase::Plain, "|3//|",
     "/xplane/earth_fix.dat: 2 of its 3 rows are bad; not read, fixes.csv read instead\n"},
    {"half of the rows bad is read", "earth_fix.dat",
     std::string(FixHeader) + FixRow + "  95 -122.5 BAD1 ENRT K1\n99\n", FileCase::Plain, "3/K1/||",
     "/xplane/earth_fix.dat: 1 bad rows skipped\n"},
    {"gzip with CR LF line ends", "earth_fix.dat.gz",
     std::string("I\r\n1200 Version\r\n") + FixRow + "99\r\n", FileCase::Gzip, "3/K1/||", ""},
    {"damaged gzip", "earth_fix.dat.gz", "\x1f\x8b\x08\x00garbage", FileCase::Plain, "|3//|",
     "/xplane/earth_fix.dat.gz: is damaged (its gzip data do not read); not read, fixes.csv read instead\n"},
    {"a directory in the file's place", "earth_fix.dat", "", FileCase::Directory, "|3//|",
     "/xplane/earth_fix.dat: is no regular file; not read, fixes.csv read instead\n"},
    {"a FIFO in the file's place does not hold the load up", "earth_fix.dat", "", FileCase::Fifo, "|3//|",
     "/xplane/earth_fix.dat: is no regular file; not read, fixes.csv read instead\n"},
    {"an empty Custom Data file gives way to the default data's", "Custom Data/earth_fix.dat", "",
     FileCase::Plain, "||3/K1/",
     "/xplane/Custom Data/earth_fix.dat: is empty; not read, DIR/xplane/Resources/default data/earth_fix.dat "
     "read instead\n"},
    {"a refused Custom Data file too", "Custom Data/earth_fix.dat", std::string("I\n9999 Version\n") + FixRow,
     FileCase::Plain, "||3/K1/",
     "/xplane/Custom Data/earth_fix.dat: version 9999 is not one this reader knows; not read, "
     "DIR/xplane/Resources/default data/earth_fix.dat read instead\n"},
    {"a good Custom Data file wins", "Custom Data/earth_fix.dat", std::string(FixHeader) + FixRow + "99\n",
     FileCase::Plain, "3/K1/||", ""},
};

TEST(XplaneFiles, UnknownVersionsAndMostlyBadFilesAreRefusedForTheNextLayerOrTheCsvTable)
{
    for (const FileCase &c : FileCases) {
        TempDir dir;
        WriteCsvFiles(dir);
        std::string xplane = dir.path() + "/xplane", path = xplane + "/" + c.path;
        mkdir(xplane.c_str(), 0755);
        // Twelve is the length of "Custom Data/". For these cases the default layer gets a good
        // file of its own with XPDEF, so that a refused file has something to give way to.
        if (strncmp(c.path, "Custom Data/", 12) == 0) {
            mkdir((xplane + "/Custom Data").c_str(), 0755);
            mkdir((xplane + "/Resources").c_str(), 0755);
            mkdir((xplane + "/Resources/default data").c_str(), 0755);
            dir.Write("xplane/Resources/default data/earth_fix.dat",
                      std::string(FixHeader) + "  47.3 -122.5 XPDEF ENRT K1\n99\n");
        }
        switch (c.kind) {
        case FileCase::Plain: dir.Write(("xplane/" + std::string(c.path)).c_str(), c.text); break;
        case FileCase::Gzip: WriteGzip(path, c.text); break;
        case FileCase::Directory: mkdir(path.c_str(), 0755); break;
        // Opening a FIFO for reading normally waits until something opens it for writing, and
        // nothing here does. A loader that opened the path without regard to its kind would hang
        // the test rather than fail it.
        case FileCase::Fifo: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); break;
        }
        testing::internal::CaptureStderr();
        // The load succeeds in every case, since a refused fix file costs no more than its own
        // table.
        EXPECT_EQ(zelk::LoadDatabase(dir.path().c_str()), 1) << c.name;
        std::string err = testing::internal::GetCapturedStderr();
        std::string expected = c.message;
        for (size_t at; (at = expected.find("DIR")) != std::string::npos;)
            expected.replace(at, 3, dir.path());
        // The whole of stderr is compared and not searched, so an extra message fails a case too.
        // An empty message gets no prefix and demands complete silence.
        if (!expected.empty()) expected = "ZELK: " + dir.path() + expected;
        EXPECT_EQ(err, expected) << c.name;
        std::string fixes = XplaneFolder::Entries("XPFIX") + "|" + XplaneFolder::Entries("CSVFX") + "|" +
                            XplaneFolder::Entries("XPDEF");
        EXPECT_EQ(fixes, c.fixes) << c.name;
        const zelk::LoadStats &stats = zelk::LastLoadStats();
        // The row count must agree with the lookup: fixes.csv has been read exactly when the
        // expected text holds "3//". This catches a table that was read and then hidden by the
        // X-Plane fixes.
        EXPECT_EQ(stats.rows[zelk::FileFixes] > 0, std::string(c.fixes).find("3//") != std::string::npos)
            << c.name;
    }
}

// ---- the older versions: fix 600, nav 810, awy 640 (FlightGear's files) -----------------------

// clang-format off
const char OldFixFile[] =
    "I\r\n600 Version - data cycle 2013.10, build 20131334, metadata FixXP700. Composed.\r\n\r\n"
    " 47.307692 -122.804919 HOOME\r\n"
    " 47.851553 -122.680517 LOFAL\r\n"
    " 11.000000  052.314364 13.26\r\n"
    " 10.000000  020.000000 HOOME\r\n"
    "99\r\n";
// Here a navaid row has no region column; the name follows the identifier, and a localizer names
// its airport and runway directly. Seven rows stand before the 99, and six are taken, as the glide
// slope with code 6 is passed over.
const char OldNavFile[] =
    "\r\n810 Version - data cycle 2013.10, build 20131334, metadata NavXP810. Composed.\r\n\r\n"
    "2  47.50000000 -122.50000000      0   362  50    0.0 SQ   SOUTH NDB\r\n"
    "3  47.43536111 -122.30961111    354 11680 130   19.0 SEA  SEATTLE VORTAC\r\n"
    "12 47.43536111 -122.30961111    354 11680 130    0.0 SEA  SEATTLE VORTAC DME\r\n"
    "4  47.42939200 -122.30805600    338 11030  18     180.343 ISNQ KSEA 16L ILS-cat-I\r\n"
    "6  47.46379733 -122.30775222    338 11030  10  300180.343 ISNQ KSEA 16L GS\r\n"
    "12 47.43433300 -122.30630000    369 11030  18       0.000 ISNQ KSEA 16L DME-ILS\r\n"
    "13 57.10393300  009.99280800     57 11670 199    0.0 AAL  AALBORG TACAN\r\n"
    "99\r\n";
// An airway row gives each end as an identifier with a position and no region, then the level, 1
// or 2, the two altitudes and the names. V4 stands once at each level between the same points, and
// J1 leads to a point that neither of the two files above contains.
const char OldAwyFile[] =
    "I\r\n640 Version - data cycle 2013.10, build 20131334, metadata AwyXP700. Composed.\r\n\r\n"
    "HOOME  47.307692 -122.804919 SEA    47.435378 -122.309622 1 030 180 V27\r\n"
    "LOFAL  47.851553 -122.680517 SEA    47.435378 -122.309622 1 040 180 V4-V495\r\n"
    "LOFAL  47.851553 -122.680517 SEA    47.435378 -122.309622 2 180 450 V4\r\n"
    "LOFAL  47.851553 -122.680517 NOWHR  48.000000 -122.000000 2 180 450 J1\r\n"
    "99\r\n";
// clang-format on

TEST(XplaneFiles, OlderVersionsReadWithTheSemanticsOfTheNewer)
{
    TempDir dir;
    WriteCsvFiles(dir);
    mkdir((dir.path() + "/xplane").c_str(), 0755);
    // These versions also use other file names, without "earth_". Two are gzipped and one is
    // plain, so the loader has to decide for each file by itself.
    WriteGzip(dir.path() + "/xplane/fix.dat.gz", OldFixFile);
    WriteGzip(dir.path() + "/xplane/nav.dat.gz", OldNavFile);
    dir.Write("xplane/awy.dat", OldAwyFile);
    testing::internal::CaptureStderr();
    ASSERT_EQ(zelk::LoadDatabase(dir.path().c_str()), 1);
    std::string err = testing::internal::GetCapturedStderr();
    // The one bad fix is the row whose identifier is 13.26. The exact comparison also shows that
    // J1's unknown point causes no message here, whereas NOPE1 counts as a bad row in the 1100
    // format.
    EXPECT_EQ(err, "ZELK: " + dir.path() + "/xplane/fix.dat.gz: 1 bad rows skipped\n");
    const zelk::LoadStats &stats = zelk::LastLoadStats();
    EXPECT_EQ(stats.xpVersion[zelk::XpFixes], 600);
    EXPECT_EQ(stats.xpRows[zelk::XpFixes], 3);
    EXPECT_EQ(stats.xpVersion[zelk::XpNavaids], 810);
    EXPECT_EQ(stats.xpRows[zelk::XpNavaids], 6) << "NDB, VOR, its DME, localizer, ILS DME, TACAN";
    EXPECT_EQ(stats.xpVersion[zelk::XpAirways], 640);
    EXPECT_EQ(stats.xpRows[zelk::XpAirways], 4);

    EXPECT_EQ(XplaneFolder::Entries("HOOME"), "3// 3//") << "no region: one identifier, two places";
    EXPECT_EQ(XplaneFolder::Entries("SQ"), "1//");
    EXPECT_EQ(XplaneFolder::Entries("SEA"), "2//") << "the VOR's DME is the VOR";
    EXPECT_EQ(XplaneFolder::Entries("ISNQ"), "") << "an ILS's DME is no waypoint";
    EXPECT_EQ(XplaneFolder::Entries("AAL"), "2//");
    EXPECT_EQ(XplaneFolder::Entries("CSVNV"), "");
    std::vector<uint32_t> found;
    zelk::FindIdent("SEA", &found);
    ASSERT_EQ(found.size(), 1u);
    const zelk::DbWpt &sea = zelk::Waypoints()[found[0]];
    EXPECT_STREQ(sea.name, "SEATTLE VORTAC");
    EXPECT_EQ(sea.frequency, 1168000u);
    EXPECT_FLOAT_EQ(sea.magVar, -19.0f);
    const zelk::DbIls *ils = zelk::FindIls("KSEA", "16L");
    ASSERT_NE(ils, nullptr);
    EXPECT_STREQ(ils->ident, "ISNQ");
    EXPECT_EQ(ils->frequency, 1103000u);
    // The row has 180.343 with no magnetic part, so the course is 180.343 - 19 = 161.343.
    EXPECT_NEAR(ils->courseDeg, 180.343 - 19.0, 0.01) << "the true course made magnetic with the VOR's 19 E";

    // Points by identifier and position (the HOOME near Seattle, not the one at 10 N), both ways;
    // a point no fix or navaid is near is a point of its own.
    EXPECT_EQ(AirwayText("V27"), "HOOME-SEA");
    EXPECT_EQ(AirwayText("V4"), "LOFAL-SEA") << "listed for both levels: once";
    EXPECT_EQ(AirwayText("V495"), "LOFAL-SEA");
    EXPECT_EQ(AirwayText("J1"), "LOFAL-NOWHR");
    for (const zelk::DbAirway &a : zelk::Airways()) {
        if (strcmp(a.name, "V27") == 0) {
            EXPECT_NEAR(a.points[0].lat, Lat(47.307692), 1e-9);
        }
        if (strcmp(a.name, "J1") == 0) {
            // The index -1 says that no waypoint of the database stands behind the point. Code
            // that follows an airway must test for it before using the index on zelk::Waypoints().
            EXPECT_EQ(a.points[1].waypoint, -1);
        }
    }
}

// ---- apt.dat ------------------------------------------------------------------------------------

// clang-format off
// Version 1000 as FlightGear has it: a land airport with a tower and a long paved runway, one
// with a short one, a seaplane base, a heliport, a closed field, rows the reader passes over,
// a bad runway and a bad header (whose rows go with it).
const char AptFile[] =
    "I\r\n1000 Version - data cycle 2013.10, build 20131335, metadata AptXP1000. Composed.\r\n\r\n"
    "1      433 1 0 KSEA Seattle Tacoma Intl\r\n"
    "100   46.02   2   1 0.00 1 3 0 16L  47.46379733 -122.30775222    0.00   46.02 3  2 1 1 34R  47.43117533 -122.30804122    0.00  121.92 3  8 1 0\r\n"
    "110 2 0.25 150.29 A2 Taxiway\r\n"
    "111  47.44 -122.30\r\n"
    "21   47.45979853 -122.31027788  2 180.34   3.00 16C PAPI-4L\r\n"
    "50 11800 ATIS\r\n"
    "54 11990 TWR\r\n"
    "100 22.86 1 0 0.25 0 2 1 XX 95.0 -122.2 0 0 1 0 0 0 34 47.318 -122.224 0 0 1 0 0 0\r\n"
    "1     63 0 0 S50 Auburn Muni\r\n"
    "100 22.86 1 0 0.25 0 2 1 16 47.33860000 -122.22690000 0 0 1 0 0 0 34 47.31810000 -122.22470000 0 0 1 0 0 0\r\n"
    "16       0 0 1 6MA8 [S] Acushnet River\r\n"
    "101   30.48 0 01   41.70000000 -070.90000000 19   41.69000000 -070.89000000\r\n"
    "17     100 0 0 WA99 [H] Harborview Pad\r\n"
    "102 H1   47.60400000 -122.32300000  90.08   20.12   20.12   1 0   0 0.00 0\r\n"
    "1      100 0 0 XCLS [X] Closed Field\r\n"
    "100 22.86 1 0 0.25 0 2 1 16 47.1 -122.2 0 0 1 0 0 0 34 47.0 -122.2 0 0 1 0 0 0\r\n"
    "1      abc 0 0 BADE Bad Elevation\r\n"
    "100 22.86 1 0 0.25 0 2 1 16 47.1 -122.2 0 0 1 0 0 0 34 47.0 -122.2 0 0 1 0 0 0\r\n"
    "99\r\n";
// Version 1130: metadata, 8.33 kHz frequencies, an airport known by another code than its ICAO one.
const char AptFile1130[] =
    "I\n1130 Version - data cycle 2401. Composed.\n"
    "1 118 1 0 EHU Ezhou Huahu\n"
    "1302 icao_code ZHEC\n"
    "1302 region_code ZH\n"
    "1302 city Ezhou\n"
    "1302 datum_lat 30.341000\n"
    "1302 datum_lon 115.036000\n"
    "100 45 2 0 0.25 1 2 1 04 30.32850000 115.02100000 0 0 1 0 0 0 22 30.35400000 115.05100000 0 0 1 0 0 0\n"
    "1050 128750 ATIS\n"
    "1054 118105 TWR\n"
    "99\n";
// clang-format on

// An airport's record: class, elevation, state, frequency and runways as one text.
std::string AirportText(const char *ident)
{
    // The lookup goes through the public search and then back from the record to the table row, so
    // an airport that is absent or left out gives an empty text. Longitude is stored west positive
    // and is turned round for printing, which lets the expected texts use the file's signs.
    int32_t index = ZELK_FindAllWpts(ident) > 0 ? zelk::ResolveRecord(*ZELK_GetNAVData()->FoundWpts) : -1;
    if (index < 0) return "";
    const zelk::DbWpt &w = zelk::Waypoints()[static_cast<size_t>(index)];
    char text[256];
    snprintf(text, sizeof text, "%s %s class %d elev %d state %s freq %u at %.4f %.4f:", w.ident, w.name,
             w.wclass, w.elevationFt, w.state, w.frequency, w.lat * zelk::DegPerRad,
             -w.lon * zelk::DegPerRad);
    std::string result = text;
    // An airport's runways lie next to each other in the runway table, from firstRunway on, with
    // one entry for each end. The buffer can be reused here because its first text has already
    // been copied into result.
    for (uint32_t r = 0; r < w.runwayCount; r++) {
        const zelk::DbRunway &rw = zelk::Runways()[w.firstRunway + r];
        snprintf(text, sizeof text, " %s/%c/%d/%.1f", rw.designator, rw.surface, rw.lengthFt, rw.trueHeading);
        result += text;
    }
    return result;
}

TEST(XplaneFiles, AptDatReplacesTheAirportTables)
{
    TempDir dir;
    WriteCsvFiles(dir);
    mkdir((dir.path() + "/xplane").c_str(), 0755);
    WriteGzip(dir.path() + "/xplane/apt.dat.gz", AptFile);
    testing::internal::CaptureStderr();
    ASSERT_EQ(zelk::LoadDatabase(dir.path().c_str()), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "ZELK: " + dir.path() + "/xplane/apt.dat.gz: 2 bad rows skipped\n")
        << "a runway, a header";
    const zelk::LoadStats &stats = zelk::LastLoadStats();
    EXPECT_EQ(stats.xpVersion[zelk::XpAirports], 1000);
    // The rows of the closed field count neither as read nor as bad, and neither do those under
    // the bad header. The two bad ones are the runway end at latitude 95 and the header whose
    // elevation is abc. The helipad counts as a row but gives WA99 no runway.
    EXPECT_EQ(stats.xpRows[zelk::XpAirports], 10) << "4 headers, 3 runways, a helipad, 2 frequencies";
    EXPECT_EQ(stats.rows[zelk::FileAirports], 0);
    EXPECT_EQ(stats.rows[zelk::FileRunways], 0);
    EXPECT_EQ(AirportText("KPDX"), "") << "airports.csv is not read";
    // The runway's length from its ends (11,901 ft in the published data), its true headings.
    EXPECT_EQ(AirportText("KSEA"),
              "KSEA SEATTLE TACOMA INTL class 0 elev 433 state  freq 1180000 at 47.4475 -122.3079: "
              "16L/C/11901/180.3 34R/C/11901/0.3");
    // Without a datum an airport is placed midway between its runway's ends: (47.3386 + 47.3181) /
    // 2 = 47.32835, printed as 47.3284. It has no tower, which fits class 1 against KSEA's 0, and
    // no frequency, so that stays 0.
    EXPECT_EQ(AirportText("S50"), "S50 AUBURN MUNI class 1 elev 63 state  freq 0 at 47.3284 -122.2258: "
                                  "16/A/7498/175.8 34/A/7498/355.8");
    EXPECT_EQ(AirportText("6MA8"), "6MA8 ACUSHNET RIVER class 3 elev 0 state  freq 0 at 41.6950 -70.8950: "
                                   "01/W/4553/143.2 19/W/4553/323.3");
    EXPECT_EQ(AirportText("WA99"),
              "WA99 HARBORVIEW PAD class 3 elev 100 state  freq 0 at 47.6040 -122.3230:");
    EXPECT_EQ(AirportText("XCLS"), "") << "closed";
    EXPECT_EQ(AirportText("BADE"), "");

    // The second file takes the place of the first under the same name, and loading again must
    // leave nothing of the first load behind.
    WriteGzip(dir.path() + "/xplane/apt.dat.gz", AptFile1130);
    ASSERT_EQ(zelk::LoadDatabase(dir.path().c_str()), 1);
    // The datum 30.341 wins over the middle of the runway, which would be (30.3285 + 30.354) / 2 =
    // 30.34125 and print as 30.3413. Frequencies are in kHz in these rows, so 128750 becomes
    // 1287500 in units of 100 Hz. The ATIS is the one kept, not the tower's.
    EXPECT_EQ(AirportText("EHU"),
              "EHU EZHOU HUAHU class 0 elev 118 state ZH freq 1287500 at 30.3410 115.0360: "
              "04/C/13257/45.4 22/C/13257/225.4")
        << "placed by its datum; a tower and 13,257 ft of concrete";
    EXPECT_EQ(AirportText("ZHEC"), AirportText("EHU")) << "found by its ICAO code too";
}

// The procedure file of an airport whose identifier is not its ICAO code is found by that code,
// its terminal fixes too: in airports.csv (OurAirports' EHU, GPS code ZHEC) and in apt.dat.
TEST(XplaneFiles, ProcedureFilesByTheIcaoCode)
{
    // Both sources of airports are tried with the same procedure file, as the code comes from the
    // gps_code column in one and from the 1302 icao_code row in the other.
    for (bool apt : {false, true}) {
        TempDir dir;
        WriteCsvFiles(dir);
        dir.Write("airports.csv", "ident,type,name,latitude_deg,longitude_deg,gps_code\n"
                                  "EHU,medium_airport,Ezhou Huahu,30.341,115.036,ZHEC\n");
        mkdir((dir.path() + "/xplane").c_str(), 0755);
        mkdir((dir.path() + "/xplane/CIFP").c_str(), 0755);
        if (apt) dir.Write("xplane/apt.dat", AptFile1130);
        // ZH001 belongs to the terminal area ZHEC while the airport is listed as EHU. It can be
        // matched to the leg only if the code is used for the fixes as well as for the file's
        // name.
        dir.Write("xplane/earth_fix.dat",
                  "I\n1101 Version\n 30.30 115.00 ZH001 ZHEC ZH\n 30.40 115.10 ZH002 ENRT ZH\n99\n");
        dir.Write(
            "xplane/CIFP/ZHEC.dat",
            "SID:010,5,EHU1, ,ZH001,ZH,P,C,E   , ,   ,IF, , , , , ,      ,    ,    ,    ,    , ,     ,     ,"
            "     , ,   ,    ,   , , , , , , , , ;\n"
            "SID:020,5,EHU1, ,ZH002,ZH,E,A,E   , ,   ,TF, , , , , ,      ,    ,    ,    ,    , ,     ,     ,"
            "     , ,   ,    ,   , , , , , , , , ;\n");
        testing::internal::CaptureStderr();
        ASSERT_EQ(zelk::LoadDatabase(dir.path().c_str()), 1);
        EXPECT_EQ(Parts("EHU", zelk::ProcSid), "EHU1.[]: ZH001 ZH002\n")
            << (apt ? "apt.dat" : "airports.csv");
        std::string err = testing::internal::GetCapturedStderr();
        // Only messages about the procedure file are ruled out. The new airports.csv has no KSEA
        // while runways.csv still lists its runways, so the load may have something to say about
        // those.
        EXPECT_EQ(err.find("CIFP"), std::string::npos) << err;
    }
}

// A file too large for the library is one line and is not read; the table stays as it was.
TEST(XplaneFiles, OversizedFilesAreRefusedWithOneLine)
{
    TempDir dir;
    WriteCsvFiles(dir);
    mkdir((dir.path() + "/xplane").c_str(), 0755);
    mkdir((dir.path() + "/xplane/CIFP").c_str(), 0755);
    std::string fix = dir.path() + "/xplane/earth_fix.dat", cifp = dir.path() + "/xplane/CIFP/KSEA.dat";
    // truncate needs a file that exists, so both are made empty first. They are then stretched to
    // 64 GiB and 8 GiB; off_t stands before the shift because 64 << 30 does not fit an int.
    dir.Write("xplane/earth_fix.dat", "");
    dir.Write("xplane/CIFP/KSEA.dat", "");
    ASSERT_EQ(truncate(fix.c_str(), off_t(64) << 30), 0) << "sparse: no space taken";
    ASSERT_EQ(truncate(cifp.c_str(), off_t(8) << 30), 0);
    testing::internal::CaptureStderr();
    ASSERT_EQ(zelk::LoadDatabase(dir.path().c_str()), 1);
    EXPECT_EQ(XplaneFolder::Entries("CSVFX"), "3//");
    // This first request for KSEA is what opens the procedure file, so it has to happen before the
    // captured text is fetched. It also fixes the order of the two lines: the load's first, then
    // this one.
    EXPECT_EQ(Parts("KSEA", zelk::ProcSid), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ZELK: " + fix +
                  ": is too large for the library (more than 2.0 GiB); not read, fixes.csv read instead\n" +
                  "ZELK: " + cifp +
                  ": is too large for the library (more than 256.0 MiB); its procedures are not read\n");

    // A gzip file whose content passes the limit is refused as soon as it does.
    WriteGzip(dir.path() + "/big.gz", std::string(300000, 'x'));
    zelk::InputFile input;
    // The content is 300000 equal characters, which pack to far less than the limit of 100000
    // bytes. The size on disk therefore raises no objection, the opening succeeds, and the limit
    // has to be kept while unpacking.
    ASSERT_EQ(zelk::OpenInput(input, dir.path() + "/big", 100000), zelk::OpenDone);
    std::vector<char> buffer(1 << 16);
    long got;
    // ReadInput returns the number of bytes read, and a negative number when it gives up, with the
    // reason in input.problem. The loop ends on both 0 and -1, so the check after it is what tells
    // the end of the data from a refusal.
    while ((got = zelk::ReadInput(input, buffer.data(), buffer.size())) > 0) {
    }
    EXPECT_EQ(got, -1);
    EXPECT_EQ(input.problem, "is too large for the library (more than 0.1 MiB)");
    // The path is that of the file really opened, with its .gz, so that a message names something
    // the user can find.
    EXPECT_EQ(input.path, dir.path() + "/big.gz");
}

// Messages name the folders as the host says the user knows them.
TEST(XplaneFiles, MessagesNameTheFoldersTheHostGives)
{
    TempDir dir;
    WriteCsvFiles(dir);
    mkdir((dir.path() + "/xplane").c_str(), 0755);
    // Each of the two files provokes one message: an unknown version in the X-Plane folder, and a
    // runway in runways.csv whose airport NONE is not listed.
    dir.Write("xplane/earth_fix.dat", "I\n1300 Version\n");
    dir.Write("runways.csv", "airport_ident,le_ident\nNONE,16\n");
    // The two variables change the names in messages and not the places that are read, as the
    // files still come from the temporary directory. They are removed before the comparison
    // because the environment belongs to the whole process, and later tests compare messages with
    // real paths.
    setenv("ZELK_DB_SHOWN", "/home/pilot/navdb", 1);
    setenv("ZELK_XPLANE_SHOWN", "/usr/share/games/flightgear", 1);
    testing::internal::CaptureStderr();
    ASSERT_EQ(zelk::LoadDatabase(dir.path().c_str()), 1);
    std::string err = testing::internal::GetCapturedStderr();
    unsetenv("ZELK_DB_SHOWN");
    unsetenv("ZELK_XPLANE_SHOWN");
    EXPECT_EQ(err,
              "ZELK: /usr/share/games/flightgear/earth_fix.dat: version 1300 is not one this reader knows; "
              "not read, fixes.csv read instead\n"
              "ZELK: /home/pilot/navdb: 1 bad rows skipped (runways.csv 1)\n");
}

}  // namespace

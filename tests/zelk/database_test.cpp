// database_test.cpp - loading a directory: record mapping, bad rows, missing columns, empty
// and missing directories.
#include <gtest/gtest.h>
#include <math.h>
#include <sys/stat.h>

#include <string>

#include "fixture.h"

namespace {

using zelk::Waypoints;

// The tests write CSV files into a TempDir, load them with LoadDatabase or ZELK_HostConfigure, and
// read back the shared tables and LastLoadStats. A load replaces what the previous one stored, so
// each test must load its own data before looking anything up. Captured stderr lets a test check
// the wording of a complaint, or that there was none. Find takes the indices that FindIdent gives
// for an identifier and returns the first record of the wanted type, or nullptr.
const zelk::DbWpt *Find(const char *ident, int type)
{
    // One identifier can name several records: AAA is a VOR, an NDB and a fix in the small
    // database, so the type has to decide.
    std::vector<uint32_t> found;
    zelk::FindIdent(ident, &found);
    for (uint32_t i : found) {
        // The result points into the table itself; a caller that needs the record after another
        // load copies it, as the decimal comma test does.
        if (Waypoints()[i].type == type) return &Waypoints()[i];
    }
    // Also reached when the identifier exists only under other types. Tests that dereference the
    // result directly rely on the record being there.
    return nullptr;
}

// GoogleTest builds a new object for each test, so every test of this fixture gets its own
// directory and a fresh load.
class SmallDatabase : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The files must be on disk before the configure call, which loads them. A failed ASSERT
        // in SetUp keeps the test body from running on wrong tables.
        WriteSmallDatabase(dir_);
        ASSERT_EQ(ZELK_HostConfigure(dir_.path().c_str(), "", 98), 1);
    }
    // A member rather than a local of SetUp, so the directory lasts through the test body and is
    // removed with the fixture.
    TempDir dir_;
};

TEST_F(SmallDatabase, RecordMapping)
{
    const zelk::LoadStats &stats = zelk::LastLoadStats();
    // Rows left out on purpose are not bad rows: the closed airport, the closed runway 05/23 and
    // the DME beside AAA leave this count at 0.
    EXPECT_EQ(stats.badTotal, 0);
    EXPECT_EQ(stats.rows[zelk::FileAirports], 5);  // the closed one is left out
    const zelk::DbWpt *a = Find("ZZAA", WPT_AIRPORT);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->wclass, CLASS_LARGE_AIRPORT);
    // The doubled quotes in the file read as one, the letters become capitals, and the name is cut
    // after 25 characters, inside "Main".
    EXPECT_STREQ(a->name, "ALPHA INTERNATIONAL, \"MAI");
    // The part of iso_region after the hyphen: ZZ-AL gives AL.
    EXPECT_STREQ(a->state, "AL");
    EXPECT_EQ(a->elevationFt, 433);
    EXPECT_EQ(a->runwayCount, 6u);      // three open runways, two ends each
    // Frequencies are held in tenths of kHz: 118.025 MHz is 118025 kHz, stored as 1180250. The TWR
    // row before it and the second ATIS at 124.5 do not count.
    EXPECT_EQ(a->frequency, 1180250u);  // the first ATIS
    EXPECT_TRUE(isnan(a->magVar));      // airports have no published variation
    // An OurAirports made-up ident is replaced by the GPS code, both are keys.
    const zelk::DbWpt *b = Find("ZZBB", WPT_AIRPORT);
    ASSERT_NE(b, nullptr);
    // Compares pointers: both keys must lead to the same record, not to two copies of it.
    EXPECT_EQ(b, Find("ZZ-0002", WPT_AIRPORT));
    EXPECT_STREQ(b->ident, "ZZBB");
    // Accented letters lose their accents and the long dash becomes a plain hyphen.
    EXPECT_STREQ(b->name, "BETA-VILLE AEROPORT");
    EXPECT_EQ(b->wclass, CLASS_MEDIUM_AIRPORT);
    EXPECT_EQ(Find("ZZCC", WPT_AIRPORT)->wclass, CLASS_OTHER_AIRPORT);  // no runway rows
    EXPECT_EQ(Find("ZZHP", WPT_AIRPORT)->wclass, CLASS_OTHER_AIRPORT);  // heliport
    EXPECT_EQ(Find("ZZCL", WPT_AIRPORT), nullptr);
    EXPECT_EQ(Find("AAA", WPT_AIRPORT), nullptr);  // IATA codes are not identifiers

    const zelk::DbWpt *vor = Find("AAA", WPT_VOR);
    ASSERT_NE(vor, nullptr);
    EXPECT_EQ(vor->wclass, CLASS_NAVAID);
    EXPECT_EQ(vor->frequency, 1168000u);
    // The sign turns around on loading: the file counts east as positive, the record west.
    EXPECT_FLOAT_EQ(vor->magVar, 2.0f);  // -2 east in the file
    EXPECT_STREQ(vor->state, "AL");      // from its associated airport
    // This NDB has no associated airport, so its iso_country stands in for the state.
    EXPECT_STREQ(Find("AAA", WPT_NDB)->state, "ZZ");
    EXPECT_EQ(Find("BB", WPT_NDB)->frequency, 3625u);  // NDB-DME is an NDB
    EXPECT_NE(Find("AAA", WPT_INTERSECTION), nullptr);
    // The DME beside the AAA VORTAC is that VOR; the lone TACAN is a VOR of its own.
    std::vector<uint32_t> aaa;
    // The three are the VORTAC, the NDB and the fix. The DME row at 10.06 N, next to the VORTAC at
    // 10.05 N, must add no fourth.
    zelk::FindIdent("AAA", &aaa);
    EXPECT_EQ(aaa.size(), 3u);
    const zelk::DbWpt *tacan = Find("TTT", WPT_VOR);
    ASSERT_NE(tacan, nullptr);
    EXPECT_FLOAT_EQ(tacan->magVar, -3.0f);  // slaved variation used when no other
}

TEST_F(SmallDatabase, RunwaysAndSurfaces)
{
    const zelk::DbWpt *a = Find("ZZAA", WPT_AIRPORT);
    // An airport's runway ends lie together from firstRunway on, runwayCount of them, two for each
    // row with the le end first. So r[0] and r[1] are 16L and 34R, r[2] and r[3] are 09 and 27.
    const zelk::DbRunway *r = &zelk::Runways()[a->firstRunway];
    EXPECT_STREQ(r[0].designator, "16L");
    EXPECT_EQ(r[0].surface, 'A');  // PEM
    EXPECT_EQ(r[0].trueHeading, 180);
    EXPECT_EQ(r[1].trueHeading, 360);
    EXPECT_STREQ(r[2].designator, "09");
    EXPECT_EQ(r[2].surface, 'C');             // CONC-G
    // The row gives no headings. Its ends lie at 19.99 E and 20.01 E on the same latitude, so 09
    // points east; the tolerance allows for the small great-circle difference from exactly 90.
    EXPECT_NEAR(r[2].trueHeading, 90, 0.01);  // from the threshold positions
    EXPECT_NEAR(r[3].trueHeading, 270, 0.01);
    EXPECT_EQ(r[4].surface, 'G');  // Turf
    // Runway 04 has neither a heading nor threshold positions, so its heading stays unknown as NaN
    // rather than 0.
    EXPECT_TRUE(isnan(r[4].trueHeading));
    EXPECT_EQ(Find("DUP", WPT_AIRPORT)->runwayCount, 2u);
    EXPECT_EQ(zelk::Runways()[Find("DUP", WPT_AIRPORT)->firstRunway].surface, 'W');
}

TEST_F(SmallDatabase, ProceduresAirwaysIls)
{
    std::vector<const zelk::DbProcedure *> sids;
    zelk::FindProcedures("ZZAA", zelk::ProcSid, &sids);
    // Each pair of procedure and transition makes one part, in the order of the file; the checks
    // below index by that order.
    ASSERT_EQ(sids.size(), 6u);  // parts: NORTH1 x3, SOUTH2 x2, VERYLONGSID12
    EXPECT_STREQ(sids[0]->procedure, "NORTH1");
    // An empty transition marks the part common to the whole procedure.
    EXPECT_STREQ(sids[0]->transition, "");
    ASSERT_EQ(sids[0]->points.size(), 2u);
    EXPECT_STREQ(sids[0]->points[0].ident, "FIXAA");
    EXPECT_EQ(sids[0]->points[1].altitudeFt, 5000);
    EXPECT_EQ(sids[0]->runways.size(), 1u);
    // An empty runway list means no restriction, not that no runway is served.
    EXPECT_TRUE(sids[2]->runways.empty());   // ALL
    EXPECT_EQ(sids[3]->runways.size(), 2u);  // "34R 09"
    EXPECT_TRUE(zelk::ProcedureServesRunway(*sids[3], "09"));
    EXPECT_FALSE(zelk::ProcedureServesRunway(*sids[3], "16L"));
    // A designator of blanks stands for no chosen runway and matches, though this part serves only
    // 34R and 09.
    EXPECT_TRUE(zelk::ProcedureServesRunway(*sids[3], "   "));
    ASSERT_GE(zelk::Airways().size(), 3u);
    const zelk::DbAirway &v1 = zelk::Airways()[0];
    EXPECT_STREQ(v1.name, "V1");
    // The file has the rows as 30, 10, 20, 40, 50, so file order would put FIXBB first.
    ASSERT_EQ(v1.points.size(), 5u);  // sorted by sequence
    const char *order[] = {"AAA", "FIXAA", "FIXBB", "FIXCC", "NOWHR"};
    for (int i = 0; i < 5; i++) EXPECT_STREQ(v1.points[i].ident, order[i]);
    // Three records are called AAA; the airway row's own position, 10.05 N, picks the VOR over the
    // fix at 10.2 N and the NDB at 12 N.
    EXPECT_EQ(Waypoints()[v1.points[0].waypoint].type, WPT_VOR);  // the AAA at that place
    // No record is called NOWHR. The point stays in the airway with its identifier, and -1 must be
    // checked for before indexing Waypoints().
    EXPECT_EQ(v1.points[4].waypoint, -1);
    ASSERT_NE(zelk::FindIls("ZZAA", "16L"), nullptr);
    EXPECT_EQ(zelk::FindIls("ZZAA", "16L")->frequency, 1103000u);
    EXPECT_EQ(zelk::FindIls("ZZAA", "34R"), nullptr);
}

// Each row of a table: a file, its text, the rows the load must take and count bad.
struct BadCase {
    const char *name;
    const char *file;
    const char *text;
    // Index of the file in the rows and bad arrays of LoadStats; it must belong to the same file
    // as the name above.
    int which;
    // Rows taken and rows counted bad. Both are 0 when a required column is missing, since then
    // the file is refused as a whole.
    long rows, bad;
};

// In the first case GOOD and QUOTE load, while BADLAT, OUT, the empty identifier, SHORT and the
// overlong identifier make 5 bad. In the second, the quoted line break in DDDD must not split its
// row, which gives 4.
const BadCase BadCases[] = {
    {"bad airport rows", "airports.csv",
     "ident,type,name,latitude_deg,longitude_deg\n"
     "GOOD,small_airport,Good,10,20\n"
     "BADLAT,small_airport,Bad,abc,20\n"
     "OUT,small_airport,Out,95,20\n"
     ",small_airport,No ident,10,20\n"
     "SHORT,small_airport\n"
     "WAYTOOLONGIDENT,small_airport,Long,10,20\n"
     "QUOTE,small_airport,\"unterminated,10,20\n",  // read with the quote as a character
     zelk::FileAirports, 2, 5},
    {"a stray quote costs no other row", "airports.csv",
     "ident,type,name,latitude_deg,longitude_deg\n"
     "AAAA,small_airport,\"Stray,10,20\n"
     "BBBB,small_airport,Fine,11,20\n"
     "CCCC,small_airport,\"Quoted, \"\"fine\"\"\",12,20\n"
     "DDDD,small_airport,\"Two\nlines\",13,20\n",
     zelk::FileAirports, 4, 0},
    {"navaid types", "navaids.csv",
     "ident,type,latitude_deg,longitude_deg,frequency_khz\n"
     "VV,VOR,10,20,113000\n"
     "XX,ILS,10,20,110000\n"
     "YY,NDB,10,-181,300\n",
     zelk::FileNavaids, 1, 2},
    {"fixes with garbage", "fixes.csv",
     "ident,latitude_deg,longitude_deg,region\n"
     "FIXA,10,20,ZZ\n"
     "FIX B,10,20,ZZ\n"
     "FIXC,10\n"
     "\x01\x02\x03\n",
     zelk::FileFixes, 1, 3},
    {"positions that are not decimal degrees in range", "fixes.csv",
     "ident,latitude_deg,longitude_deg,region\n"
     "GOOD,10.5,-20.25,ZZ\n"
     "HEX,0x1p5,20,ZZ\n"
     "INF,inf,20,ZZ\n"
     "NAN,10,nan,ZZ\n"
     "NORTH,90.001,20,ZZ\n"
     "WEST,10,-180.5,ZZ\n"
     "HUGE,1e400,20,ZZ\n",
     zelk::FileFixes, 1, 6},
    {"missing required column", "navaids.csv",
     "ident,type,longitude_deg\n"
     "VV,VOR,20\n",
     zelk::FileNavaids, 0, 0},
    {"CR line ends", "fixes.csv", "ident,latitude_deg,longitude_deg,region\rFIXA,10,20,ZZ\rFIXB,11,20,ZZ\r",
     zelk::FileFixes, 2, 0},
    {"header only", "fixes.csv", "ident,latitude_deg,longitude_deg,region\n", zelk::FileFixes, 0, 0},
    {"procedure rows", "procedures.csv",
     "airport,kind,procedure,transition,runways,sequence,ident,latitude_deg,longitude_deg,altitude_ft\n"
     "ZZAA,SID,ONE1,,ALL,10,FIX,10,20,\n"
     "ZZAA,DEPARTURE,ONE1,,ALL,10,FIX,10,20,\n"
     "ZZAA,SID,ONE1,,ALL,x,FIX,10,20,\n"
     "ZZAA,SID,,,ALL,10,FIX,10,20,\n",
     zelk::FileProcedures, 1, 3},
};

TEST(DatabaseLoad, BadRowsAreSkippedAndCountedOnOneLine)
{
    for (const BadCase &c : BadCases) {
        // A new directory for each case holds just the one file, so nothing from an earlier case
        // is loaded; the other files being absent is no error.
        TempDir dir;
        dir.Write(c.file, c.text);
        testing::internal::CaptureStderr();
        // Bad rows do not fail the load; only the counts and the message tell of them.
        EXPECT_EQ(zelk::LoadDatabase(dir.path().c_str()), 1) << c.name;
        std::string err = testing::internal::GetCapturedStderr();
        const zelk::LoadStats &stats = zelk::LastLoadStats();
        EXPECT_EQ(stats.rows[c.which], c.rows) << c.name;
        EXPECT_EQ(stats.bad[c.which], c.bad) << c.name;
        // The total equals this one file's count, so no other file may have added to it.
        EXPECT_EQ(stats.badTotal, c.bad) << c.name;
        size_t lines = 0;
        for (char ch : err) lines += ch == '\n';
        if (c.bad > 0) {
            EXPECT_EQ(lines, 1u) << c.name << ": " << err;
            EXPECT_NE(err.find(std::to_string(c.bad) + " bad rows"), std::string::npos) << err;
        } else if (c.rows == 0 && std::string(c.name) == "missing required column") {
            // This branch is chosen by the case's name, so renaming that case sends it to the
            // check for silence below.
            EXPECT_NE(err.find("no column \"latitude_deg\""), std::string::npos) << err;
        } else {
            EXPECT_EQ(err, "") << c.name;
        }
    }
}

TEST(DatabaseLoad, RunwaysOfUnknownAirportsAreBadThoseOfClosedOnesLeftOut)
{
    TempDir dir;
    dir.Write("airports.csv",
              "ident,type,latitude_deg,longitude_deg\nZZAA,small_airport,10,20\nZZCL,closed,10,21\n");
    // Only the first row is taken. NONE, the row without runway names and the one without an
    // airport are the 3 bad ones; the closed ZZCL's row counts as neither.
    dir.Write("runways.csv",
              "airport_ident,le_ident,he_ident\nZZAA,09,27\nNONE,09,27\nZZAA,,\nZZCL,09,27\n,09,27\n");
    // Taken: 118.5. Bad: the unknown airport NONE and the frequency 1124.7. The row of ZZCL is
    // left out uncounted.
    dir.Write("airport-frequencies.csv", "airport_ident,type,frequency_mhz\nZZAA,ATIS,118.5\nZZCL,ATIS,118."
                                         "6\nNONE,ATIS,118.7\nZZAA,TWR,1124.7\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(zelk::LoadDatabase(dir.path().c_str()), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(zelk::LastLoadStats().rows[zelk::FileRunways], 1);
    EXPECT_EQ(zelk::LastLoadStats().bad[zelk::FileRunways], 3);
    EXPECT_EQ(zelk::LastLoadStats().rows[zelk::FileFrequencies], 1);
    EXPECT_EQ(zelk::LastLoadStats().bad[zelk::FileFrequencies], 2);
}

TEST(DatabaseLoad, RowsNameAnAirportByItsIdentifierBeforeAnotherAirportsGpsCode)
{
    TempDir dir;
    // A made-up identifier whose GPS code is the identifier of the airport next in the file.
    dir.Write("airports.csv", "ident,type,latitude_deg,longitude_deg,gps_code\n"
                              "RU-0035,medium_airport,43.39,45.70,URMG\n"
                              "URMG,medium_airport,43.30,45.78,URMG\n");
    // URMG is a key of both airports. If the GPS code counted equally, 08/26 could land on
    // RU-0035, which comes first in the file.
    dir.Write("runways.csv", "airport_ident,le_ident,he_ident\nURMG,08,26\nRU-0035,09,27\n");
    ASSERT_EQ(zelk::LoadDatabase(dir.path().c_str()), 1);
    ASSERT_EQ(Waypoints().size(), 2u);
    EXPECT_EQ(Waypoints()[0].runwayCount, 2u);
    EXPECT_STREQ(zelk::Runways()[Waypoints()[0].firstRunway].designator, "09");
    EXPECT_EQ(Waypoints()[1].runwayCount, 2u);
    EXPECT_STREQ(zelk::Runways()[Waypoints()[1].firstRunway].designator, "08");
}

// OurAirports renames an airport in airports.csv and keeps the old identifier in the rows of
// its runways and frequencies for a while; their airport_ref, the airport's id, still names it.
TEST(DatabaseLoad, RowsUnderAnAirportsFormerIdentifierAreMatchedByItsId)
{
    TempDir dir;
    dir.Write("airports.csv", "id,ident,type,latitude_deg,longitude_deg\n"
                              "2491,EGUY,medium_airport,52.36,-0.11\n"
                              "2503,ZZCL,closed,53.3,-0.55\n"
                              "7,ZZAA,small_airport,10,20\n");
    dir.Write("runways.csv",
              "id,airport_ref,airport_ident,le_ident,he_ident\n"
              "1,2491,GB-1222,09,27\n"  // the former identifier: matched by the id
              "2,7,ZZAA,04,22\n"
              "3,2503,GB-1225,08,26\n"  // a closed airport's, by its id: left out
              "4,9999,GB-9999,01,19\n"  // neither names an airport: bad
              "5,2491,ZZAA,03,21\n");   // the identifier goes first
    dir.Write("airport-frequencies.csv", "id,airport_ref,airport_ident,type,frequency_mhz\n"
                                         "1,2491,GB-1222,ATIS,126.5\n"
                                         "2,2503,GB-1225,ATIS,118.1\n"
                                         "3,9999,GB-9999,ATIS,118.2\n");
    testing::internal::CaptureStderr();
    ASSERT_EQ(zelk::LoadDatabase(dir.path().c_str()), 1);
    std::string err = testing::internal::GetCapturedStderr();
    const zelk::LoadStats &stats = zelk::LastLoadStats();
    // Rows 1, 2 and 5 are taken, row 3 is left out and row 4 is bad.
    EXPECT_EQ(stats.rows[zelk::FileRunways], 3);
    EXPECT_EQ(stats.bad[zelk::FileRunways], 1);
    EXPECT_EQ(stats.rows[zelk::FileFrequencies], 1);
    EXPECT_EQ(stats.bad[zelk::FileFrequencies], 1);
    const std::string summary = ": 2 bad rows skipped (runways.csv 1, airport-frequencies.csv 1)\n";
    // The whole text is compared, so the summary must name just the files with bad rows, and
    // nothing else may be printed.
    EXPECT_EQ(err, "ZELK: " + dir.path() + summary);
    // The closed airport gets no record, so index 1 is ZZAA, the third airport row.
    ASSERT_EQ(Waypoints().size(), 2u);
    EXPECT_EQ(Waypoints()[0].runwayCount, 2u);  // both ends of its one runway row
    EXPECT_STREQ(zelk::Runways()[Waypoints()[0].firstRunway].designator, "09");
    EXPECT_EQ(Waypoints()[0].frequency, 1265000u);  // 126.5 MHz in tenths of kHz
    // Its own row 04/22 plus row 5, whose airport_ref says 2491 but whose identifier says ZZAA:
    // two rows, four ends.
    EXPECT_EQ(Waypoints()[1].runwayCount, 4u);
}

TEST(DatabaseLoad, EmptyDirectoryGivesAnEmptyDatabase)
{
    TempDir dir;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ZELK_HostConfigure(dir.path().c_str(), "", 98), 1);
    // A directory without any of the files is a valid, empty database, so nothing is reported.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(Waypoints().empty());
    EXPECT_EQ(ZELK_FindAllWpts("KSEA"), 0);
    EXPECT_EQ(ZELK_GetNAVData()->FoundWpts.get(), nullptr);
    WptRecord nearest = ZELK_GetNearestWpt(0, 0.8, 2.1);
    // With nothing to find, the search returns a record with an empty identifier; callers test
    // that, as there is no pointer to check.
    EXPECT_EQ(nearest.Ident[0], '\0');
    EXPECT_EQ(ZELK_FindRegionWpts(0), 0);
    EXPECT_EQ(ZELK_FindMagVar(0.8, 2.1), 0.0);
}

TEST(DatabaseLoad, MissingDirectoryIsAClearError)
{
    TempDir dir;
    std::string missing = dir.path() + "/no-such-dir";
    testing::internal::CaptureStderr();
    // Unlike an empty directory, a missing one makes the call return 0.
    EXPECT_EQ(ZELK_HostConfigure(missing.c_str(), "", 98), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no such directory"), std::string::npos) << err;
    EXPECT_NE(err.find(missing), std::string::npos) << err;
    // After the failed load the tables are empty and the searches can still be called.
    EXPECT_TRUE(Waypoints().empty());
    EXPECT_EQ(ZELK_FindAllWpts("SEA"), 0);
    EXPECT_EQ(ZELK_GetNearestWpt(0, 0, 0).Ident[0], '\0');

    dir.Write("plainfile", "x");
    testing::internal::CaptureStderr();
    EXPECT_EQ(zelk::LoadDatabase((dir.path() + "/plainfile").c_str()), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not a directory"), std::string::npos);
}

// A directory or a FIFO in a file's place (a FIFO swapped in while the load runs included: the
// file is opened without blocking and checked on the open descriptor) is reported and skipped.
TEST(DatabaseLoad, AnUnreadableFileIsReportedAndSkipped)
{
    for (bool fifo : {false, true}) {
        TempDir dir;
        std::string airports = dir.path() + "/airports.csv";
        // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a
        // blocking open would hang the test.
        if (fifo)
            ASSERT_EQ(mkfifo(airports.c_str(), 0644), 0);
        else
            ASSERT_EQ(mkdir(airports.c_str(), 0755), 0);
        // A good file beside the unreadable one shows that the load carries on: its fix is the
        // single waypoint expected below.
        dir.Write("fixes.csv", "ident,latitude_deg,longitude_deg,region\nFIXA,10,20,ZZ\n");
        testing::internal::CaptureStderr();
        EXPECT_EQ(zelk::LoadDatabase(dir.path().c_str()), 1);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "ZELK: " + airports + ": is no regular file; ignored\n");
        EXPECT_EQ(Waypoints().size(), 1u);
    }
}

// A host may have switched the process to a decimal comma: every file reads as it does in "C".
TEST(DatabaseLoad, AHostsDecimalCommaChangesNoRow)
{
    TempDir dir;
    WriteSmallDatabase(dir);
    ASSERT_EQ(zelk::LoadDatabase(dir.path().c_str()), 1);
    // A copy, not a reference: the next load refills the statistics, and a reference would compare
    // them with themselves.
    const zelk::LoadStats inC = zelk::LastLoadStats();
    const zelk::DbWpt vorInC = *Find("AAA", WPT_VOR);

    // Set only after the reference load in "C". The destructor restores "C" on every way out, the
    // skip and a failed ASSERT included, so later tests are not affected.
    DecimalCommaLocale comma;
    if (!comma.ok()) GTEST_SKIP() << DecimalCommaLocale::Missing;
    testing::internal::CaptureStderr();
    ASSERT_EQ(zelk::LoadDatabase(dir.path().c_str()), 1);
    std::string err = testing::internal::GetCapturedStderr();
    const zelk::LoadStats &stats = zelk::LastLoadStats();
    EXPECT_EQ(stats.badTotal, 0) << err;
    for (int f = 0; f < zelk::DbFileCount; f++) EXPECT_EQ(stats.rows[f], inC.rows[f]) << zelk::DbFileNames[f];
    const zelk::DbWpt *vor = Find("AAA", WPT_VOR);
    ASSERT_NE(vor, nullptr);
    // Exact equality is meant: the same text must give the same number. A parser that followed the
    // locale would stop at the point and read 10.05 as 10.
    EXPECT_EQ(vor->lat, vorInC.lat);
    EXPECT_EQ(vor->lon, vorInC.lon);
    EXPECT_EQ(vor->frequency, vorInC.frequency);
    EXPECT_EQ(vor->magVar, vorInC.magVar);
    EXPECT_EQ(ZELK_FindAllWpts("ZZAA"), 1);
    ASSERT_NE(zelk::FindIls("ZZAA", "16L"), nullptr);
    EXPECT_EQ(zelk::FindIls("ZZAA", "16L")->frequency, 1103000u);
}

TEST(DatabaseLoad, ConfigureReportsTheSimulatorVersionAndRoutes)
{
    TempDir dir;
    ZELK_HostConfigure(dir.path().c_str(), "/tmp/routes-x", 2000);
    EXPECT_EQ(ZELK_GetNAVData()->SimVersion, 2000);
    EXPECT_STREQ(ZELK_HostRoutesDir(), "/tmp/routes-x");
    // A null directory or routes path keeps the earlier value, while the version is taken from
    // every call; 98 after 2000 shows the change.
    ZELK_HostConfigure(nullptr, nullptr, 98);  // keeps both
    EXPECT_EQ(ZELK_GetNAVData()->SimVersion, 98);
    EXPECT_STREQ(ZELK_HostRoutesDir(), "/tmp/routes-x");
    EXPECT_EQ(zelk::DatabaseDir(), dir.path());
}

}  // namespace

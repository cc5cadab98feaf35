// Route files of other planning tools loaded on the bundled database: the fact sheet's
// examples and one trip with procedures and an airway in every format, compared point by
// point; real-shaped variants of a file; what cannot be resolved and how it is reported;
// the files refused with the plan untouched.
#include <fcntl.h>
#include <unistd.h>

#include "tests/zelk_plan/foreign_routes_fixture.h"

namespace {

// KSEA - SEA - OLM - KPDX as the fact sheet writes it in each format.
const char FmsV1100[] = "I\n1100 Version\nCYCLE 2401\nADEP KSEA\nADES KPDX\nNUMENR 4\n"
                        "1 KSEA ADEP 433.000000 47.449000 -122.309400\n"
                        "3 SEA DRCT 10000.000000 47.435278 -122.309722\n"
                        "3 OLM DRCT 10000.000000 46.970556 -122.902222\n"
                        "1 KPDX ADES 31.000000 45.588611 -122.597500\n";
// Version 3 rows have no ADEP or DRCT column, so the altitude is the third field and the place the
// fourth and fifth. The closing "0 ----" row is padding: the expected plan has the same four
// points as the 1100 file.
const char FmsV3[] = "I\n3 version\n1\n3\n"
                     "1 KSEA 433.000000 47.449000 -122.309400\n"
                     "3 SEA 10000.000000 47.435278 -122.309722\n"
                     "3 OLM 10000.000000 46.970556 -122.902222\n"
                     "1 KPDX 31.000000 45.588611 -122.597500\n"
                     "0 ---- 0.000000 0.000000 0.000000\n";
// Places here are degrees and decimal minutes with '*' for the degree sign: N47* 26.12' is 47 +
// 26.12 / 60 = 47.43533, not quite the 47.435278 of the fms rows. The identifier must therefore be
// matched near the place, not at exactly the same coordinates.
const char IniPln[] =
    "[flightplan]\r\nAppVersion=9.1.40901\r\ntitle=KSEA to KPDX\r\ndescription=KSEA, KPDX\r\n"
    "type=IFR\r\nroutetype=1\r\ncruising_altitude=10000\r\n"
    "departure_id=KSEA, N47* 26.94', W122* 18.56', +000433.00\r\ndeparture_position=16L\r\n"
    "destination_id=KPDX, N45* 35.32', W122* 35.85', +000031.00\r\n"
    "departure_name=Seattle-Tacoma Intl\r\ndestination_name=Portland Intl\r\n"
    "waypoint.0=, KSEA, , KSEA, A, N47* 26.94', W122* 18.56', +000433.00,\r\n"
    "waypoint.1=K1, SEA, , SEA, V, N47* 26.12', W122* 18.58', +010000.00,\r\n"
    "waypoint.2=K1, OLM, , OLM, V, N46* 58.23', W122* 54.13', +010000.00,\r\n"
    "waypoint.3=, KPDX, , KPDX, A, N45* 35.32', W122* 35.85', +000031.00,\r\n";
// Places here are degrees, minutes and seconds: N47° 26' 7.00" is 47 + 26 / 60 + 7 / 3600 =
// 47.435278. The XML comment between two waypoints, and the Descr and AppVersion elements, must
// add no point.
const char XmlPln[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimBase.Document Type="AceXML" version="1,0">
    <Descr>AceXML Document</Descr>
    <FlightPlan.FlightPlan>
        <Title>KSEA to KPDX</Title>
        <FPType>IFR</FPType>
        <RouteType>VOR</RouteType>
        <CruisingAlt>10000</CruisingAlt>
        <DepartureID>KSEA</DepartureID>
        <DepartureLLA>N47° 26' 56.40",W122° 18' 33.84",+000433.00</DepartureLLA>
        <DestinationID>KPDX</DestinationID>
        <DestinationLLA>N45° 35' 19.00",W122° 35' 51.00",+000031.00</DestinationLLA>
        <Descr>KSEA, KPDX</Descr>
        <AppVersion>
            <AppVersionMajor>10</AppVersionMajor>
            <AppVersionBuild>61472</AppVersionBuild>
        </AppVersion>
        <ATCWaypoint id="KSEA">
            <ATCWaypointType>Airport</ATCWaypointType>
            <WorldPosition>N47° 26' 56.40",W122° 18' 33.84",+000433.00</WorldPosition>
            <ICAO><ICAOIdent>KSEA</ICAOIdent></ICAO>
        </ATCWaypoint>
        <ATCWaypoint id="SEA">
            <ATCWaypointType>VOR</ATCWaypointType>
            <WorldPosition>N47° 26' 7.00",W122° 18' 35.00",+010000.00</WorldPosition>
            <ICAO><ICAORegion>K1</ICAORegion><ICAOIdent>SEA</ICAOIdent></ICAO>
        </ATCWaypoint>
        <!-- a tool's stamp -->
        <ATCWaypoint id="OLM">
            <ATCWaypointType>VOR</ATCWaypointType>
            <WorldPosition>N46° 58' 14.00",W122° 54' 8.00",+010000.00</WorldPosition>
            <ICAO><ICAORegion>K1</ICAORegion><ICAOIdent>OLM</ICAOIdent></ICAO>
        </ATCWaypoint>
        <ATCWaypoint id="KPDX">
            <ATCWaypointType>Airport</ATCWaypointType>
            <WorldPosition>N45° 35' 19.00",W122° 35' 51.00",+000031.00</WorldPosition>
            <ICAO><ICAOIdent>KPDX</ICAOIdent></ICAO>
        </ATCWaypoint>
    </FlightPlan.FlightPlan>
</SimBase.Document>
)";
// No waypoint has a WorldPosition, so every place has to come from the database, and SEA and OLM
// carry no altitude. The two airports appear only as DepartureID and DestinationID, and the loader
// has to put them at the ends of the plan itself. A runway without a procedure name raises no
// message.
const char XmlEfbPln[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimBase.Document>
    <FlightPlan.FlightPlan>
        <DepartureID>KSEA</DepartureID>
        <DestinationID>KPDX</DestinationID>
        <AppVersion><AppVersionMajor>12</AppVersionMajor></AppVersion>
        <DepartureDetails><RunwayNumberFP>16</RunwayNumberFP><RunwayDesignatorFP>LEFT</RunwayDesignatorFP></DepartureDetails>
        <ATCWaypoint id="SEA">
            <ATCWaypointType>VOR</ATCWaypointType>
            <ICAO><ICAORegion>K1</ICAORegion><ICAOIdent>SEA</ICAOIdent></ICAO>
        </ATCWaypoint>
        <ATCWaypoint id="OLM">
            <ATCWaypointType>VOR</ATCWaypointType>
            <ICAO><ICAORegion>K1</ICAORegion><ICAOIdent>OLM</ICAOIdent></ICAO>
        </ATCWaypoint>
    </FlightPlan.FlightPlan>
</SimBase.Document>
)";

// The fact sheet's variant with a SID, an airway, a STAR and an approach: of these the
// bundled database has only the approach I10R at KPDX.
const char FmsWithProcedures[] =
    "I\n1100 Version\nCYCLE 2401\nADEP KSEA\nDEPRWY RW16L\nSID SUMMA1\nSIDTRANS OLM\n"
    "ADES KPDX\nDESRWY RW10R\nSTAR HHOOD1\nSTARTRANS BTG\nAPP I10R\nNUMENR 4\n"
    "1 KSEA ADEP 433.000000 47.449000 -122.309400\n"
    "3 OLM DRCT 0.000000 46.970556 -122.902222\n"
    "3 BTG V27 0.000000 45.747500 -122.591111\n"
    "1 KPDX ADES 31.000000 45.588611 -122.597500\n";

// Every case is loaded under the one listed name KSEAKPDX. The plan's identifiers, the messages
// and the route name are checked for each case, the single fields only where the plan is the plain
// four-point one.
TEST_F(ForeignRouteTest, TheFactSheetExamplesLoadPointByPoint)
{
    // The messages field is the whole text of Messages(), so an empty string means that nothing at
    // all was reported. In the two procedure cases SUMMA1 and HHOOD1 make up the "2 PROCEDURES",
    // and V27 is reported on a line of its own. IPD1R and FPD1R come from the approach I10R, which
    // the route string does not name.
    struct Case {
        const char *file, *text, *plan, *messages;
        int altitude;  // of SEA and OLM
    } cases[] = {
        {"KSEAKPDX.fms", FmsV1100, "KSEA SEA OLM KPDX", "", 10000},
        {"KSEAKPDX.fms", FmsV3, "KSEA SEA OLM KPDX", "", 10000},
        {"KSEAKPDX.PLN", IniPln, "KSEA SEA OLM KPDX", "", 10000},
        {"KSEAKPDX.pln", XmlPln, "KSEA SEA OLM KPDX", "", 10000},
        {"KSEAKPDX.pln", XmlEfbPln, "KSEA SEA OLM KPDX", "", 0},
        {"KSEAKPDX.txt", "KSEA DCT SEA DCT OLM DCT KPDX\n", "KSEA SEA OLM KPDX", "", 0},
        {"KSEAKPDX.txt", "KSEA SEA OLM KPDX", "KSEA SEA OLM KPDX", "", 0},
        {"KSEAKPDX.fms", FmsWithProcedures, "KSEA OLM BTG IPD1R FPD1R KPDX",
         "2 PROCEDURES NOT FOUND|V27 NOT FOUND", 0},
        {"KSEAKPDX.txt", "N0250A100 KSEA SUMMA1 OLM V27 BTG HHOOD1 KPDX", "KSEA OLM BTG KPDX",
         "2 PROCEDURES NOT FOUND|V27 NOT FOUND", 0},
    };
    // The coordinates only pick the right record among those with the same identifier, so two
    // decimals are enough. The record itself has the database's exact place, which is what the
    // loaded points are compared with.
    const WptRecord ksea = DatabaseRecord("KSEA", 47.449, -122.311),
                    sea = DatabaseRecord("SEA", 47.435, -122.31), olm = DatabaseRecord("OLM", 46.97, -122.90),
                    kpdx = DatabaseRecord("KPDX", 45.59, -122.60);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + std::string(c.text).substr(0, 60));
        // The cases share the base name KSEAKPDX with different extensions, so a file left from
        // the case before could be loaded in place of this one.
        RemoveFiles();
        // Load clears the messages before it loads, so the next check sees only what this file
        // caused.
        EXPECT_EQ(Load(c.file, c.text, "KSEAKPDX"), c.plan);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_STREQ(nav->RteName, "KSEAKPDX");
        // The two procedure cases give other points, for which the four records below are no
        // match.
        if (strcmp(c.plan, "KSEA SEA OLM KPDX") != 0) continue;
        const WptRecord *expected[] = {&ksea, &sea, &olm, &kpdx};
        for (int i = 0; i < 4; i++) {  // the database's records, not the file's rounded places
            const WptRecord &w = *ZELK_FplGetWpt(i);
            EXPECT_EQ(w.Type, expected[i]->Type) << i;
            // Type, class and place are compared exactly, without tolerance. That holds only if
            // the loader takes over the database record whole and does not convert the file's
            // figures.
            EXPECT_EQ(w.Class, expected[i]->Class) << i;
            EXPECT_EQ(w.Lat, expected[i]->Lat) << i;
            EXPECT_EQ(w.Lon, expected[i]->Lon) << i;
            EXPECT_EQ(w.MagVar, expected[i]->MagVar) << i;
            // Only SEA and OLM take the altitude of their row. The files also give 433 ft for KSEA
            // and 31 ft for KPDX, but these must not become constraints, so 0 is expected at both
            // ends.
            EXPECT_EQ(w.AltConstraint, i == 1 || i == 2 ? c.altitude : 0) << i;
        }
        // A waypoint's LegDist is the length of the leg that ends at it, here OLM to KPDX, so
        // loading has to work out the legs as well as the points.
        EXPECT_NEAR(ZELK_FplGetWpt(3)->LegDist, zelk::DistanceNm(olm.Lat, olm.Lon, kpdx.Lat, kpdx.Lon), 1e-9);
        // Loading makes no waypoint active.
        EXPECT_EQ(nav->ToWpt.get(), nullptr);
    }
}

// One trip with a SID and its transition, an airway, a STAR and an approach that the bundled
// database has, in every format: the same plan, the procedures' points and the airway's as
// the DEPARTURE, ARRIVAL and AIRWAYS pages would insert them, none twice.
TEST_F(ForeignRouteTest, ProceduresAndAirwaysComeFromTheDatabaseInEveryFormat)
{
    // The SID PUGTA2 with its transition gives RAVNA to OLM, the airway V902 gives TOLEX between
    // OLM and COWLZ, the STAR COWLZ1 gives VANCX, and the approach gives IPD1R and FPD1R. OLM is
    // named both by the SID's transition and by a row of its own, yet stands in the plan once.
    const char *full = "KSEA RAVNA PUGTA NISQU OLM TOLEX COWLZ VANCX IPD1R FPD1R KPDX";
    struct Case {
        const char *file, *text, *plan;
    } cases[] = {
        {"TRIP.fms",
         "I\n1100 Version\nCYCLE 2401\nADEP KSEA\nDEPRWY RW16L\nSID PUGTA2\nSIDTRANS OLM\nADES KPDX\n"
         "DESRWY RW10R\nSTAR COWLZ1\nAPP I10R\nNUMENR 4\n"
         "1 KSEA ADEP 433.000000 47.449000 -122.309400\n3 OLM DRCT 0.000000 46.970556 -122.902222\n"
         "11 COWLZ V902 0.000000 46.163891 -122.697402\n1 KPDX ADES 31.000000 45.588611 -122.597500\n",
         full},
        {"TRIP.pln",
         R"(<SimBase.Document><FlightPlan.FlightPlan>
              <DepartureID>KSEA</DepartureID><DestinationID>KPDX</DestinationID>
              <DepartureDetails><RunwayNumberFP>16</RunwayNumberFP><RunwayDesignatorFP>LEFT</RunwayDesignatorFP>
                <DepartureFP>PUGTA2</DepartureFP><TransitionFP>OLM</TransitionFP></DepartureDetails>
              <ATCWaypoint id="OLM"><ATCWaypointType>VOR</ATCWaypointType><ICAO><ICAOIdent>OLM</ICAOIdent></ICAO></ATCWaypoint>
              <ATCWaypoint id="COWLZ"><ATCWaypointType>Intersection</ATCWaypointType><ATCAirway>V902</ATCAirway>
                <ICAO><ICAOIdent>COWLZ</ICAOIdent></ICAO></ATCWaypoint>
              <ArrivalDetails><ArrivalFP>COWLZ1</ArrivalFP></ArrivalDetails>
              <ApproachDetails><ApproachTypeFP>ILS</ApproachTypeFP><RunwayNumberFP>10</RunwayNumberFP>
                <RunwayDesignatorFP>RIGHT</RunwayDesignatorFP></ApproachDetails>
            </FlightPlan.FlightPlan></SimBase.Document>)",
         full},
        {"TRIP.pln",  // the older planner's layout: points with procedure tags
         R"(<SimBase.Document><FlightPlan.FlightPlan>
              <ATCWaypoint id="KSEA"><ATCWaypointType>Airport</ATCWaypointType>
                <WorldPosition>N47° 26' 56.40",W122° 18' 33.84",+000433.00</WorldPosition></ATCWaypoint>
              <ATCWaypoint id="RAVNA"><ATCWaypointType>Intersection</ATCWaypointType><DepartureFP>PUGTA2</DepartureFP>
                <RunwayNumberFP>16</RunwayNumberFP><RunwayDesignatorFP>LEFT</RunwayDesignatorFP>
                <WorldPosition>N47° 18' 50.00",W122° 18' 36.00",+003000.00</WorldPosition></ATCWaypoint>
              <ATCWaypoint id="OLM"><ATCWaypointType>VOR</ATCWaypointType><DepartureFP>PUGTA2</DepartureFP>
                <WorldPosition>N46° 58' 14.00",W122° 54' 8.00",+010000.00</WorldPosition></ATCWaypoint>
              <ATCWaypoint id="COWLZ"><ATCWaypointType>Intersection</ATCWaypointType><ATCAirway>V902</ATCAirway>
                <WorldPosition>N46° 9' 50.00",W122° 41' 51.00",+000000.00</WorldPosition></ATCWaypoint>
              <ATCWaypoint id="VANCX"><ATCWaypointType>Intersection</ATCWaypointType><ArrivalFP>COWLZ1</ArrivalFP>
                <WorldPosition>N45° 40' 15.00",W122° 35' 56.00",+006000.00</WorldPosition></ATCWaypoint>
              <ATCWaypoint id="FPD1R"><ATCWaypointType>Intersection</ATCWaypointType><ApproachTypeFP>ILS</ApproachTypeFP>
                <RunwayNumberFP>10</RunwayNumberFP><RunwayDesignatorFP>RIGHT</RunwayDesignatorFP>
                <WorldPosition>N45° 38' 7.70",W122° 43' 32.40",+001600.00</WorldPosition></ATCWaypoint>
              <ATCWaypoint id="KPDX"><ATCWaypointType>Airport</ATCWaypointType>
                <WorldPosition>N45° 35' 19.00",W122° 35' 51.00",+000031.00</WorldPosition></ATCWaypoint>
            </FlightPlan.FlightPlan></SimBase.Document>)",
         full},
        {"TRIP.txt", "KSEA/16L PUGTA2 OLM V902 COWLZ COWLZ1 KPDX",
         "KSEA RAVNA PUGTA NISQU OLM TOLEX COWLZ VANCX KPDX"},
        {"TRIP.txt", "KSEA/16L PUGTA2.OLM V902 COWLZ.COWLZ1 KPDX",
         "KSEA RAVNA PUGTA NISQU OLM TOLEX COWLZ VANCX KPDX"},
        {"TRIP.PLN",  // no procedures in this format
         "[flightplan]\nwaypoint.0=, KSEA, , KSEA, A, N47* 26.94', W122* 18.56', +000433.00,\n"
         "waypoint.1=K1, OLM, , OLM, V, N46* 58.23', W122* 54.13', +000000.00,\n"
         "waypoint.2=K1, COWLZ, , COWLZ, I, N46* 9.83', W122* 41.84', +000000.00, V902\n"
         "waypoint.3=, KPDX, , KPDX, A, N45* 35.32', W122* 35.85', +000031.00,\n",
         "KSEA OLM TOLEX COWLZ KPDX"},
    };
    // Formats that cannot name every part expect a shorter plan: the route strings give no
    // approach, so IPD1R and FPD1R are missing, and the INI file keeps only the airway's TOLEX.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file + std::string(": ") + std::string(c.text).substr(0, 50));
        RemoveFiles();
        EXPECT_EQ(Load(c.file, c.text, "TRIP"), c.plan);
        // Every procedure and airway named in these files is in the database, so any message is a
        // failure.
        EXPECT_EQ(Messages(), "");
    }
    // The procedures' altitudes come with their points (PUGTA2 and COWLZ1 from the database).
    ASSERT_EQ(ZELK_FplGetNWpts(), 5);
    // The loop ends with the INI case and its five-point plan, so the first case is loaded again
    // to get all the procedure points back.
    RemoveFiles();
    ASSERT_EQ(Load(cases[0].file, cases[0].text, "TRIP"), full);
    // One altitude for each point of the full plan, in order: RAVNA 3000, PUGTA 6000, NISQU 8000,
    // then VANCX 6000, IPD1R 3000 and FPD1R 1600. The file gives none of these; its only figures
    // other than zero are the 433 and 31 ft of the airports, which again are no constraints.
    const int altitudes[] = {0, 3000, 6000, 8000, 0, 0, 0, 6000, 3000, 1600, 0};
    // Reading eleven waypoints is in order only because the assertion before has matched the whole
    // plan.
    for (int i = 0; i < 11; i++) EXPECT_EQ(ZELK_FplGetWpt(i)->AltConstraint, altitudes[i]) << i;
}

// What real files look like beside the examples: the same plan, or the one point that is not
// the database's as a pilot-defined waypoint at the file's place, reported.
TEST_F(ForeignRouteTest, RealShapedVariantsLoadTheSamePlan)
{
    // The cases below cut pieces out of these rows by searching for a row's start. Searching for
    // the last "1 KPDX" repeats the destination row, and starting at "3 SEA" drops the departure
    // row, which leaves KSEA to the ADEP line.
    const std::string rows =
        "1 KSEA ADEP 433.0 47.449000 -122.309400\n3 SEA DRCT 10000.0 47.435278 -122.309722\n"
        "3 OLM DRCT 10000.0 46.970556 -122.902222\n1 KPDX ADES 31.0 45.588611 -122.597500\n";
    // The step of 2 passes both bytes of the CR LF just written. With a smaller step the search
    // would find the same line feed again and the loop would not end.
    auto crlf = [](std::string text) {
        for (size_t i = 0; (i = text.find('\n', i)) != std::string::npos; i += 2) text.replace(i, 1, "\r\n");
        return text;
    };
    // Some texts are put together at run time, hence std::string. The expected values show what
    // the loader puts up with: NUMENR 9 over four rows is accepted, so the count is not held
    // against the rows, and the long identifier +46.500_-122.700 is cut to its first 11 characters
    // in the plan.
    struct Case {
        const char *why;
        std::string file, text;
        const char *plan, *messages;
    } cases[] = {
        {"CR LF and a byte-order mark", "A.fms", "\xEF\xBB\xBF" + crlf(FmsV1100), "KSEA SEA OLM KPDX", ""},
        {"blanks, tabs, blank lines, trailing fields", "A.fms",
         "  I  \n\n1100   version \nADEP\tKSEA\nADES KPDX\nNUMENR 9\n\n"
         "1 KSEA ADEP 433.0 47.449000 -122.309400 APT\n 3\tSEA  DRCT 10000 47.435278 -122.309722   VOR \n"
         "3 OLM DRCT 10000.0 46.970556 -122.902222\n1 KPDX ADES 31.0 45.588611 -122.597500\n",
         "KSEA SEA OLM KPDX", ""},
        {"lower case, no CYCLE, no NUMENR, a Mac's A", "A.FMS",
         "a\n1100 Version\nadep ksea\nades kpdx\n1 ksea adep 433.0 47.449000 -122.309400\n"
         "3 sea drct 10000.0 47.435278 -122.309722\n3 olm drct 10000.0 46.970556 -122.902222\n"
         "1 kpdx ades 31.0 45.588611 -122.597500\n",
         "KSEA SEA OLM KPDX", ""},
        {"version 3 rows in a 1100 file", "A.fms",
         "I\n1100 Version\n"
         "1 KSEA 433.0 47.449000 -122.309400\n3 SEA 10000.0 47.435278 -122.309722\n"
         "3 OLM 10000.0 46.970556 -122.902222\n1 KPDX 31.0 45.588611 -122.597500\n",
         "KSEA SEA OLM KPDX", ""},
        {"repeated rows", "A.fms", "I\n1100 Version\n" + rows + rows.substr(rows.rfind("1 KPDX")),
         "KSEA SEA OLM KPDX", ""},
        {"the departure only in the header", "A.fms",
         "I\n1100 Version\nADEP KSEA\n" + rows.substr(rows.find("3 SEA")), "KSEA SEA OLM KPDX", ""},
        {"a point 5 NM off its navaid", "A.fms",
         "I\n1100 Version\n1 KSEA ADEP 0 47.449 -122.3094\n3 SEA DRCT 0 47.518611 -122.309722\n"
         "1 KPDX ADES 0 45.588611 -122.5975\n",
         "KSEA SEA KPDX", "1 PT USER DEFINED"},
        {"unknown identifiers and a lat/lon point", "A.fms",
         "I\n1100 Version\n1 KSEA ADEP 0 47.449 -122.3094\n11 QQQQQ DRCT 0 47.0 -122.5\n"
         "11 25N70 DRCT 0 25.0 -170.0\n28 +46.500_-122.700 DRCT 0 46.5 -122.7\n1 1N7 ADES 0 40.88 -74.96\n",
         "KSEA QQQQQ 25N70 +46.500_-12 1N7", "3 PTS USER DEFINED"},
        {"INI: short layout, keys in any case, gaps and disorder, seconds and a real degree sign", "A.pln",
         "[FlightPlan]\nWaypoint.10 = KPDX, A, N45\xB0 35' 19\", W122\xB0 35' 51\", +000031.00,\n"
         "waypoint.2=OLM, V, N46* 58.23', W122* 54.13', +010000.00,\nwaypoint.0=KSEA, A, N47* 26.94', "
         "W122* 18.56', +000433.00\nwaypoint.1=SEA, V, N47* 26.12', W122* 18.58', +010000.00\n",
         "KSEA SEA OLM KPDX", ""},
        {"route string: lower case, line breaks, a pasted message's dash, speed changes", "A.txt",
         "-n0250a100 ksea dct\r\n  sea/N0250A080 OLM   OLM\tdct C/OLM/N0250A080PLUS kpdx DCT\n",
         "KSEA SEA OLM KPDX", ""},
        {"route string: US dotted form", "A.txt", "KSEA..SEA..OLM..KPDX", "KSEA SEA OLM KPDX", ""},
        {"route string: unknown words are reported", "A.txt", "KSEA SEA QQQQ OLM ZZZZZ KPDX",
         "KSEA SEA OLM KPDX", "2 PTS NOT FOUND"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        RemoveFiles();
        // All cases are listed as "A" whatever the case of the extension, so A.FMS has to be found
        // as well as A.fms.
        EXPECT_EQ(Load(c.file, c.text, "A"), c.plan);
        EXPECT_EQ(Messages(), c.messages);
    }
    // The point 5 NM off SEA stays where the file has it, as the pilot's own.
    RemoveFiles();
    // The index 6 is the place of the "5 NM off its navaid" case in the table; a case added above
    // it would shift it. The assertion also makes sure that waypoint 1 exists before it is read.
    ASSERT_EQ(Load(cases[6].file, cases[6].text, "A"), "KSEA SEA KPDX");
    const WptRecord &off = *ZELK_FplGetWpt(1);
    // Class 5 marks a waypoint defined by the pilot, as opposed to one taken from the database.
    EXPECT_EQ(off.Class, 5);
    EXPECT_NEAR(off.Lat, Lat(47.518611), 1e-12);
    EXPECT_NEAR(off.Lon, Lon(-122.309722), 1e-12);
    // The latitudes differ by 47.518611 - 47.435398 = 0.083213 degrees, and at 60.04046 NM to the
    // degree that is 4.996 NM. The small difference in longitude hardly adds to it, so the
    // tolerance of 0.05 holds.
    EXPECT_NEAR(zelk::DistanceNm(off.Lat, off.Lon, Lat(47.435398), Lon(-122.309998)), 5.0, 0.05);
}

// Airways of a route string are expanded along the database's airway, either way along it;
// latitude/longitude and place/bearing/distance words become the pilot's points; an airway
// without both ends on it is flown direct and reported.
TEST_F(ForeignRouteTest, RouteStringsExpandAirwaysAndPlacePilotPoints)
{
    // The order of the cases matters, as the one with latitude/longitude words is used again by
    // its index below. V903 is on the database, as the OLM V903 UBG case shows, but SEA is not on
    // it, so SEA V903 UBG is flown direct. A name of 14 characters with " NOT FOUND" makes 24
    // characters and still fits the line; one of 15 is counted instead. Points and airways are
    // reported on separate lines.
    struct Case {
        const char *route, *plan, *messages;
    } cases[] = {
        {"SEA V901 CVV", "SEA KAVRN ZELKO PAE MUKLE WHIDB CVV", ""},
        {"CVV V901 SEA", "CVV WHIDB MUKLE PAE ZELKO KAVRN SEA", ""},
        {"KSEA SEA V902 OLM V903 UBG KPDX", "KSEA SEA PUGTA TCM NISQU OLM CHEHA LONGV UBG KPDX", ""},
        {"PAE J950 BTG V902 PDX", "PAE SEA OLM BTG VANCX PDX", ""},
        {"SEA V903 UBG", "SEA UBG", "V903 NOT FOUND"},
        {"SEA 4620N12200W 46N122W 46N22 SEA180040", "SEA 4620N12200W 46N122W 46N22 SEA180040", ""},
        {"SEA V901", "SEA", "V901 NOT FOUND"},
        // One of its kind is named when the name fits the message line, else counted.
        {"SEA OLMX OLM", "SEA OLM", "OLMX NOT FOUND"},
        {"SEA ABCDEFGHIJKLMN OLM", "SEA OLM", "ABCDEFGHIJKLMN NOT FOUND"},
        {"SEA ABCDEFGHIJKLMNO OLM", "SEA OLM", "1 PT NOT FOUND"},
        {"SEA OLMX V903 UBG V999 OLM", "SEA UBG OLM", "OLMX NOT FOUND|2 AIRWAYS NOT FOUND"},
        // A radial past 359 makes no place/bearing/distance word.
        {"SEA SEA359001 SEA400040 SEA999040 SEA360010 OLM", "SEA SEA359001 OLM", "3 PTS NOT FOUND"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.route);
        RemoveFiles();
        EXPECT_EQ(Load("R.txt", c.route, "R"), c.plan);
        // For reversed and joined airways the message text must be empty, so a point shared by two
        // airways or named at both ends causes no report.
        EXPECT_EQ(Messages(), c.messages);
    }
    // The loop ends on another route, so the one with the pilot's points is loaded again before
    // its places are checked.
    RemoveFiles();
    ASSERT_EQ(Load("R.txt", cases[5].route, "R"), cases[5].plan);
    // 4620N12200W has degrees and minutes, so its latitude is 46 + 20 / 60. 46N122W has whole
    // degrees. 46N22 is the short form whose longitude leaves out the hundred, so it is the same
    // place as the word before.
    const double places[][2] = {{46 + 20 / 60.0, -122}, {46, -122}, {46, -122}};
    for (int i = 0; i < 3; i++) {
        // Waypoint 0 is SEA, hence i + 1.
        const WptRecord &w = *ZELK_FplGetWpt(i + 1);
        EXPECT_EQ(w.Class, 5) << i;
        EXPECT_NEAR(w.Lat, Lat(places[i][0]), 1e-12) << i;
        EXPECT_NEAR(w.Lon, Lon(places[i][1]), 1e-12) << i;
    }
    // 40 NM out on SEA's magnetic radial 180: due south of it plus its easterly variation.
    const WptRecord &sea = *ZELK_FplGetWpt(0), &pbd = *ZELK_FplGetWpt(4);
    // In SEA180040 the first three digits are the radial and the last three the distance in NM.
    EXPECT_NEAR(zelk::DistanceNm(sea.Lat, sea.Lon, pbd.Lat, pbd.Lon), 40, 1e-6);
    // MagVar counts West as positive, so an easterly variation is negative and subtracting it adds
    // to the radial. A variation of 16 E, held as -16, would make radial 180 a true course of 196.
    // The wrap keeps the result within one turn, as a course is given.
    EXPECT_NEAR(zelk::CourseDeg(sea.Lat, sea.Lon, pbd.Lat, pbd.Lon), zelk::WrapDeg360(180 - sea.MagVar),
                1e-6);
}

// An altitude is a number of at most 100,000 ft in every format, and a point's constraint one
// the plan holds (-2000..99999 ft): otherwise the file is damaged.
TEST_F(ForeignRouteTest, AnAltitudeThatDoesNotReadOrLiesOutOfRangeIsDamageInEveryFormat)
{
    // SEA with the altitude `value`, in each format.
    auto fms = [](const std::string &value) {
        // The file has one row and no ADEP or ADES line, so a good altitude gives a plan of SEA
        // alone.
        return "I\n1100 Version\n3 SEA DRCT " + value + " 47.435278 -122.309722\n";
    };
    auto ini = [](const std::string &value) {
        return "[flightplan]\nwaypoint.0=K1, SEA, , SEA, V, N47* 26.12', W122* 18.58', " + value + ",\n";
    };
    // The degree sign is written as its two UTF-8 bytes. The blank after \xB0 also ends the
    // escape, which would otherwise take in any hexadecimal digit that follows.
    auto xml = [](const std::string &value) {
        return "<SimBase.Document><FlightPlan.FlightPlan><ATCWaypoint id=\"SEA\"><ATCWaypointType>VOR"
               "</ATCWaypointType><WorldPosition>N47\xC2\xB0 26' 7.00\",W122\xC2\xB0 18' 35.00\"," +
               value + "</WorldPosition></ATCWaypoint></FlightPlan.FlightPlan></SimBase.Document>";
    };
    // This value lies far outside the -2000 to 99999 ft a constraint can have, so it cannot be
    // mistaken for an expected altitude.
    const int32_t Refused = INT32_MIN;
    struct Case {
        // The values sit on both sides of the limits: -2000 loads and -2001 does not. 100000 is
        // still an altitude but more than a constraint holds, and 150000 is past both limits. The
        // words "nan" and "1e6" are ones a plain C number conversion would accept, so the reader
        // has to turn them down itself.
        const char *value;
        int32_t constraint;
    } cases[] = {
        {"+009000.00", 9000},    {"-002000.00", -2000}, {"+150000.00", Refused}, {"+100000.00", Refused},
        {"-002001.00", Refused}, {"nan", Refused},      {"1e6", Refused},        {"ten", Refused},
    };
    for (const Case &c : cases) {
        // Only the first element names its type; the other two are bare braces and take it over.
        // Both .pln texts use the same file name, so the reader has to tell INI from XML by the
        // content.
        for (const auto &[file, text] : {std::pair<const char *, std::string>{"A.fms", fms(c.value)},
                                         {"A.pln", ini(c.value)},
                                         {"A.pln", xml(c.value)}}) {
            SCOPED_TRACE(std::string(file) + " " + text);
            RemoveFiles();
            // Load gives "REFUSED" when the damaged-route message was shown, and otherwise the
            // plan's identifiers.
            std::string plan = Load(file, text, "A");
            if (c.constraint == Refused) {
                EXPECT_EQ(plan, "REFUSED");
            } else {
                // This has to stop the test on any other plan, because the next line reads
                // waypoint 0.
                ASSERT_EQ(plan, "SEA");
                EXPECT_EQ(ZELK_FplGetWpt(0)->AltConstraint, c.constraint);
            }
        }
    }
}

// A control byte (a tab, a line end, an escape) inside a name a file gives would reach the
// unit's lines and the plan as it is: every reader refuses such a file as damaged. Blanks
// around a name are no part of it.
TEST_F(ForeignRouteTest, AControlByteInANameMakesTheFileDamagedInEveryReader)
{
    // SEA comes first so that the airway has a point to start from. The second waypoint has the id
    // "X" but is expected as OLM, so ICAOIdent goes before the id attribute. Neither has a place,
    // which leaves both to the database.
    auto xml = [](const std::string &ident, const std::string &airway) {
        return "<SimBase.Document><FlightPlan.FlightPlan><ATCWaypoint id=\"SEA\"><ATCWaypointType>VOR"
               "</ATCWaypointType></ATCWaypoint><ATCWaypoint id=\"X\"><ATCWaypointType>VOR</ATCWaypointType>"
               "<ATCAirway>" +
               airway + "</ATCAirway><ICAO><ICAOIdent>" + ident +
               "</ICAOIdent></ICAO></ATCWaypoint></FlightPlan.FlightPlan></SimBase.Document>";
    };
    // Some literals are split after \x01 and \x7f because the next characters, "EA" and "02", are
    // hexadecimal digits and would be read as part of the escape. In the XML cases &#10; and &#9;
    // become a line end and a tab only once the document is parsed, so the check has to look at
    // the decoded name.
    struct Case {
        const char *why, *file;
        std::string text, plan;
    } cases[] = {
        {"fms: a control byte in an identifier", "A.fms",
         "I\n1100 Version\n3 S\x01"
         "EA DRCT 0 47.435278 -122.309722\n",
         "REFUSED"},
        {"fms: an escape in a procedure's name", "A.fms",
         "I\n1100 Version\nSID PUG\x1b[2JTA2\n1 KSEA ADEP 0 47.449 -122.3094\n", "REFUSED"},
        {"fms: a delete in an airway", "A.fms",
         "I\n1100 Version\n3 SEA DRCT 0 47.435278 -122.309722\n3 OLM V9\x7f"
         "02 0 46.970556 -122.902222\n",
         "REFUSED"},
        {"INI: a tab inside an identifier", "A.pln",
         "[flightplan]\nwaypoint.0=K1, S\tEA, , SEA, V, N47* 26.12', W122* 18.58', +000000.00,\n", "REFUSED"},
        {"XML: a line end inside an identifier", "A.pln", xml("O&#10;LM", ""), "REFUSED"},
        {"XML: a tab inside an airway", "A.pln", xml("OLM", "V9&#9;02"), "REFUSED"},
        {"INI: blanks around", "A.pln",
         "[flightplan]\nwaypoint.0=K1,\t SEA\t, , SEA, V, N47* 26.12', W122* 18.58', +000000.00,\n", "SEA"},
        {"XML: line ends around", "A.pln", xml("\n      OLM\n    ", "\n V902 "), "SEA PUGTA TCM NISQU OLM"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        RemoveFiles();
        EXPECT_EQ(Load(c.file, c.text, "A"), c.plan);
    }
}

// A file that does not parse, names no point, holds more than the plan, or is no regular
// file, is refused with the damaged-route message; the plan, its active waypoint and the
// route's name stay as they were.
TEST_F(ForeignRouteTest, DamagedFilesAreRefusedAndThePlanStaysAsItWas)
{
    // 201 rows, each with its own name and a latitude 0.01 degree further on, from 10 to 12. As no
    // two are alike, none can be dropped as a repeated row.
    std::string tooMany = "I\n1100 Version\n";
    for (int i = 0; i < 201; i++)
        tooMany += "28 P" + std::to_string(i) + " DRCT 0 " + std::to_string(10 + i * 0.01) + " 20\n";
    // KSEA and 198 points make 199 rows, and the points of the SID PUGTA2 take the plan past its
    // limit. Counting the file's rows is therefore not enough: the limit must hold for the plan
    // with its procedures put in.
    std::string fullWithSid = "I\n1100 Version\nSID PUGTA2\nDEPRWY 16L\n1 KSEA ADEP 0 47.449 -122.3094\n";
    for (int i = 0; i < 198; i++)
        fullWithSid += "28 P" + std::to_string(i) + " DRCT 0 " + std::to_string(10 + i * 0.01) + " 20\n";
    struct Case {
        const char *why, *file;
        // The text is a std::string because the binary case has a zero byte in it. Its length of
        // 18 is given explicitly, as a plain literal would end at that byte and leave an ordinary
        // short file.
        std::string text;
    } cases[] = {
        {"fms: empty", "X.fms", ""},
        {"fms: no version line", "X.fms", "I\n1 KSEA ADEP 0 47.449 -122.3094\n"},
        {"fms: foreign", "X.fms", "<html>no plan</html>\n"},
        {"fms: a row cut short", "X.fms", "I\n1100 Version\n1 KSEA ADEP 0 47.449\n"},
        {"fms: a number that does not read", "X.fms", "I\n1100 Version\n1 KSEA ADEP 0 47,449 -122.3094\n"},
        {"fms: off the globe", "X.fms", "I\n1100 Version\n1 KSEA ADEP 0 91 -122.3094\n"},
        {"fms: an altitude no plan holds", "X.fms", "I\n1100 Version\n3 SEA DRCT 100000 47.435 -122.31\n"},
        {"fms: no rows", "X.fms", "I\n1100 Version\nADEP KSEA\nNUMENR 0\n"},
        {"fms: only padding", "X.fms", "I\n3 version\n1\n0\n0 ---- 0.000000 0.000000 0.000000\n"},
        {"fms: more than the plan holds", "X.fms", tooMany},
        {"fms: more than the plan holds with its SID", "X.fms", fullWithSid},
        {"fms: binary", "X.fms", std::string("I\n1100 Version\n\0\x01\xff", 18)},
        {"INI: no section", "X.pln", "waypoint.0=KSEA, A, N47* 26.94', W122* 18.56', +000433.00\n"},
        {"INI: no waypoints", "X.pln", "[flightplan]\ntitle=KSEA to KPDX\n"},
        {"INI: a position that does not read", "X.pln",
         "[flightplan]\nwaypoint.0=KSEA, A, X47* 26.94', W122* 18.56'\n"},
        {"INI: minutes past 59", "X.pln", "[flightplan]\nwaypoint.0=KSEA, A, N47* 66.94', W122* 18.56'\n"},
        {"XML: not well formed", "X.pln", "<SimBase.Document><FlightPlan.FlightPlan><ATCWaypoint>"},
        {"XML: another document", "X.pln", "<?xml version=\"1.0\"?><html><body/></html>"},
        {"XML: no waypoint", "X.pln", "<SimBase.Document><FlightPlan.FlightPlan/></SimBase.Document>"},
        {"XML: a waypoint without place the database does not know", "X.pln",
         "<SimBase.Document><FlightPlan.FlightPlan><ATCWaypoint "
         "id=\"QQQQQ\"/></FlightPlan.FlightPlan></SimBase.Document>"},
        {"text: nothing but directs and levels", "X.txt", "N0250A100 DCT DCT\n"},
        {"text: no word the database knows", "X.txt", "QQQQQ WWWWW\n"},
    };
    // This plan is the state every refused file must leave alone. GOOD.fms stays in the directory
    // to the end, since the listing below expects it.
    Write("GOOD.fms", FmsV1100);
    ZELK_FplHDLoad("GOOD");
    ASSERT_EQ(PlanIdents(), "KSEA SEA OLM KPDX");
    // Loading leaves no active waypoint, so one is set by hand; otherwise a refused load that
    // cleared it would go unnoticed.
    nav->ToWpt = ZELK_FplGetWpt(2);
    // The address is kept, not the identifier, so a plan that was emptied and built again with the
    // same names would be noticed too.
    const WptRecord *active = nav->ToWpt.get();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // Only the files named X are removed, since RemoveFiles would take GOOD.fms as well. The
        // results are not checked because at most one of the three exists, and none before the
        // first case.
        unlink((routes_ + "/X.fms").c_str());
        unlink((routes_ + "/X.pln").c_str());
        unlink((routes_ + "/X.txt").c_str());
        Write(c.file, c.text);
        ClearMessages();
        ZELK_FplHDLoad("X");
        // The whole text is compared, so a refused file must give this one message and no report
        // of points or procedures beside it.
        EXPECT_EQ(Messages(), "ROUTE FILE DAMAGED");
        EXPECT_EQ(PlanIdents(), "KSEA SEA OLM KPDX");
        EXPECT_EQ(nav->ToWpt.get(), active);
        // The name must not change to X before the file has been accepted.
        EXPECT_STREQ(nav->RteName, "GOOD");
    }
    // What is not a regular file is neither listed nor loaded, and nothing waits on a FIFO.
    unlink((routes_ + "/X.txt").c_str());
    // Opening a FIFO to read blocks until someone opens it to write. A loader that opened the file
    // before looking at its kind would hang here.
    ASSERT_EQ(mkfifo((routes_ + "/PIPE.fms").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((routes_ + "/DIR.pln").c_str(), 0755), 0);
    // The path leads one level up, so this is a good route file outside the routes directory. The
    // link below points to it, so when LINK is turned down the reason is the link and not the
    // content.
    Write("../ELSEWHRE.fms", FmsV1100);
    ASSERT_EQ(symlink((dir_.path() + "/ELSEWHRE.fms").c_str(), (routes_ + "/LINK.fms").c_str()), 0);
    // Listing must leave out the FIFO, the directory and the link although all three have route
    // extensions. The files named X are gone by now, so GOOD is the only name left.
    ZELK_FplHDFindRte();
    EXPECT_EQ(NameList(), "GOOD");
    // ELSEWHRE is a real file, but in the parent directory, so its bare name must not be found
    // either.
    for (const char *name : {"PIPE", "DIR", "LINK", "ELSEWHRE"}) {
        SCOPED_TRACE(name);
        ClearMessages();
        ZELK_FplHDLoad(name);
        // These names get the message for a missing route, not the one for a damaged file, because
        // they do not count as route files at all.
        EXPECT_EQ(Messages(), "ROUTE NOT FOUND");
        EXPECT_EQ(PlanIdents(), "KSEA SEA OLM KPDX");
    }
}

}  // namespace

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
const char FmsV3[] = "I\n3 version\n1\n3\n"
                     "1 KSEA 433.000000 47.449000 -122.309400\n"
                     "3 SEA 10000.000000 47.435278 -122.309722\n"
                     "3 OLM 10000.000000 46.970556 -122.902222\n"
                     "1 KPDX 31.000000 45.588611 -122.597500\n"
                     "0 ---- 0.000000 0.000000 0.000000\n";
const char IniPln[] = "[flightplan]\r\nAppVersion=9.1.40901\r\ntitle=KSEA to KPDX\r\ndescription=KSEA, KPDX\r\n"
                      "type=IFR\r\nroutetype=1\r\ncruising_altitude=10000\r\n"
                      "departure_id=KSEA, N47* 26.94', W122* 18.56', +000433.00\r\ndeparture_position=16L\r\n"
                      "destination_id=KPDX, N45* 35.32', W122* 35.85', +000031.00\r\n"
                      "departure_name=Seattle-Tacoma Intl\r\ndestination_name=Portland Intl\r\n"
                      "waypoint.0=, KSEA, , KSEA, A, N47* 26.94', W122* 18.56', +000433.00,\r\n"
                      "waypoint.1=K1, SEA, , SEA, V, N47* 26.12', W122* 18.58', +010000.00,\r\n"
                      "waypoint.2=K1, OLM, , OLM, V, N46* 58.23', W122* 54.13', +010000.00,\r\n"
                      "waypoint.3=, KPDX, , KPDX, A, N45* 35.32', W122* 35.85', +000031.00,\r\n";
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
const char FmsWithProcedures[] = "I\n1100 Version\nCYCLE 2401\nADEP KSEA\nDEPRWY RW16L\nSID SUMMA1\nSIDTRANS OLM\n"
                                 "ADES KPDX\nDESRWY RW10R\nSTAR HHOOD1\nSTARTRANS BTG\nAPP I10R\nNUMENR 4\n"
                                 "1 KSEA ADEP 433.000000 47.449000 -122.309400\n"
                                 "3 OLM DRCT 0.000000 46.970556 -122.902222\n"
                                 "3 BTG V27 0.000000 45.747500 -122.591111\n"
                                 "1 KPDX ADES 31.000000 45.588611 -122.597500\n";

TEST_F(ForeignRouteTest, TheFactSheetExamplesLoadPointByPoint)
{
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
         "2 PROCEDURES NOT FOUND|1 AIRWAY NOT FOUND", 0},
        {"KSEAKPDX.txt", "N0250A100 KSEA SUMMA1 OLM V27 BTG HHOOD1 KPDX", "KSEA OLM BTG KPDX",
         "2 PROCEDURES NOT FOUND|1 AIRWAY NOT FOUND", 0},
    };
    const WptRecord ksea = DatabaseRecord("KSEA", 47.449, -122.311), sea = DatabaseRecord("SEA", 47.435, -122.31),
                    olm = DatabaseRecord("OLM", 46.97, -122.90), kpdx = DatabaseRecord("KPDX", 45.59, -122.60);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + std::string(c.text).substr(0, 60));
        RemoveFiles();
        EXPECT_EQ(Load(c.file, c.text, "KSEAKPDX"), c.plan);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_STREQ(nav->RteName, "KSEAKPDX");
        if (strcmp(c.plan, "KSEA SEA OLM KPDX") != 0) continue;
        const WptRecord *expected[] = {&ksea, &sea, &olm, &kpdx};
        for (int i = 0; i < 4; i++) {  // the database's records, not the file's rounded places
            const WptRecord &w = *ZELK_FplGetWpt(i);
            EXPECT_EQ(w.Type, expected[i]->Type) << i;
            EXPECT_EQ(w.Class, expected[i]->Class) << i;
            EXPECT_EQ(w.Lat, expected[i]->Lat) << i;
            EXPECT_EQ(w.Lon, expected[i]->Lon) << i;
            EXPECT_EQ(w.MagVar, expected[i]->MagVar) << i;
            EXPECT_EQ(w.AltConstraint, i == 1 || i == 2 ? c.altitude : 0) << i;
        }
        EXPECT_NEAR(ZELK_FplGetWpt(3)->LegDist, zelk::DistanceNm(olm.Lat, olm.Lon, kpdx.Lat, kpdx.Lon), 1e-9);
        EXPECT_EQ(nav->ToWpt.get(), nullptr);
    }
}

// One trip with a SID and its transition, an airway, a STAR and an approach that the bundled
// database has, in every format: the same plan, the procedures' points and the airway's as
// the DEPARTURE, ARRIVAL and AIRWAYS pages would insert them, none twice.
TEST_F(ForeignRouteTest, ProceduresAndAirwaysComeFromTheDatabaseInEveryFormat)
{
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
        {"TRIP.txt", "KSEA/16L PUGTA2 OLM V902 COWLZ COWLZ1 KPDX", "KSEA RAVNA PUGTA NISQU OLM TOLEX COWLZ VANCX KPDX"},
        {"TRIP.txt", "KSEA/16L PUGTA2.OLM V902 COWLZ.COWLZ1 KPDX", "KSEA RAVNA PUGTA NISQU OLM TOLEX COWLZ VANCX KPDX"},
        {"TRIP.PLN",  // no procedures in this format
         "[flightplan]\nwaypoint.0=, KSEA, , KSEA, A, N47* 26.94', W122* 18.56', +000433.00,\n"
         "waypoint.1=K1, OLM, , OLM, V, N46* 58.23', W122* 54.13', +000000.00,\n"
         "waypoint.2=K1, COWLZ, , COWLZ, I, N46* 9.83', W122* 41.84', +000000.00, V902\n"
         "waypoint.3=, KPDX, , KPDX, A, N45* 35.32', W122* 35.85', +000031.00,\n",
         "KSEA OLM TOLEX COWLZ KPDX"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file + std::string(": ") + std::string(c.text).substr(0, 50));
        RemoveFiles();
        EXPECT_EQ(Load(c.file, c.text, "TRIP"), c.plan);
        EXPECT_EQ(Messages(), "");
    }
    // The procedures' altitudes come with their points (PUGTA2 and COWLZ1 from the database).
    ASSERT_EQ(ZELK_FplGetNWpts(), 5);
    RemoveFiles();
    ASSERT_EQ(Load(cases[0].file, cases[0].text, "TRIP"), full);
    const int altitudes[] = {0, 3000, 6000, 8000, 0, 0, 0, 6000, 3000, 1600, 0};
    for (int i = 0; i < 11; i++) EXPECT_EQ(ZELK_FplGetWpt(i)->AltConstraint, altitudes[i]) << i;
}

}  // namespace

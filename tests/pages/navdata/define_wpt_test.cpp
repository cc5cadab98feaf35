// DEFINE WPT through the real dispatcher and the fake library.
#include <math.h>
#include <string.h>

#include <string>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "shell/navbind.h"
#include "tests/support/gauge_fixture.h"

namespace {

const std::string Blank(25, ' ');

// The aircraft at N 47 30.0 W122 15.0; the database holds a VOR SEA north-west of it and a VOR
// SYD in the southern and eastern hemispheres; a plan of four waypoints.
class DefineWptTest : public GaugeTest {
  protected:
    void SetUp() override
    {
        GaugeTest::SetUp();
        fake::AddToDatabase(fake::Wpt("SEA", 2, 47.4, -122.3));
        fake::AddToDatabase(fake::Wpt("SYD", 2, -33.9, 151.2));
        fake::SetPlan({"KSEA", "ALPHA", "BRAVO", "KPDX"});
        fake::SetMagVar(15.5);
        Install();
        nav().AcftLat = 47.5 * DegToRad;
        nav().AcftLon = 122.25 * DegToRad;
    }
    // The flight-plan page, ENTER on row `row` with an identifier the database does not hold.
    void Arrive(int row, const char *ident = "ABC12")
    {
        EnterPage(PAGE_FPL);
        Page.SelectedPlanRow = row;
        memset(EntryBuffer, ' ', ENTRY_MAX_LENGTH);
        memcpy(EntryBuffer, ident, strlen(ident));
        EnterPage(PAGE_DEFINE_WPT);
    }
    // REF WPT typed and searched; the information page accepts its first match.
    void ChooseReference(const char *ident)
    {
        Press(KEY_L1);
        Type(ident);
        Press(KEY_ENTER);
        ASSERT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
        Page.WptAccepted = 1;
        EnterPage(PAGE_DEFINE_WPT);
    }
    void EnterNumber(int key, const char *digits)
    {
        Press(key);
        Type(digits);
        Press(KEY_ENTER);
    }
    // The position texts of a point, as the library writes them.
    static std::string LatText(double lat, double lon)
    {
        char latText[16] = "", lonText[16] = "";
        NavLib.ZELK_GetStringPos(lat, lon, latText, lonText);
        return latText;
    }
    static std::string LonText(double lat, double lon)
    {
        char latText[16] = "", lonText[16] = "";
        NavLib.ZELK_GetStringPos(lat, lon, latText, lonText);
        return lonText;
    }
    // The positions the page's last draw had the library write: the new waypoint's (lines 4
    // and 5 on the right) and the reference's (on the left), exact.
    struct DrawnPositions {
        double newLat = 0, newLon = 0, refLat = 0, refLon = 0;
    };
    static DrawnPositions Drawn()
    {
        DrawnPositions drawn;
        const fake::Call *calls[2] = {nullptr, nullptr};  // the last two, the reference's last
        for (int i = fake::CallCount() - 1, found = 0; i >= 0 && found < 2; i--)
            if (std::string(fake::CallAt(i).name) == "ZELK_GetStringPos")
                calls[1 - found++] = &fake::CallAt(i);
        EXPECT_NE(calls[0], nullptr);
        if (calls[0] == nullptr) return drawn;
        drawn = {calls[0]->number[0], calls[0]->number[1], calls[1]->number[0], calls[1]->number[1]};
        return drawn;
    }
    void ExpectField(int line, int start, int end, int type) const
    {
        EXPECT_TRUE(EntryField.open);
        EXPECT_EQ(EntryField.line, line);
        EXPECT_EQ(EntryField.type, type);
        EXPECT_EQ(EntryField.length, end - start + 1);
        EXPECT_EQ(Highlight(line), std::make_pair(start, end));
    }
};

TEST_F(DefineWptTest, ArrivalNamesTheWaypointAndPlacesItAtTheAircraft)
{
    Arrive(3);
    ExpectScreen({"       DEFINE WPT        ", "REF WPT               WPT", "-----               ABC12",
                  "N -- --.-       N 47 30.0", "W--- --.-       W122 15.0", "RADIAL                   ",
                  "---             GPS POS->", "DISTANCE                 ", "---.-                    ",
                  Blank, "<-ACCEPT         RETURN->"});
    for (int line = 1; line <= 11; line++) EXPECT_EQ(Highlight(line), std::make_pair(-1, -1));
    EXPECT_FALSE(EntryField.open);
    Press(KEY_L5);  // the row the page was opened for: before plan number 3
    ASSERT_NE(fake::LastCall("ZELK_FplNewWpt"), nullptr);
    EXPECT_EQ(fake::LastCall("ZELK_FplNewWpt")->number[0], 2);
}

TEST_F(DefineWptTest, RadialAndDistanceFromADatabaseReference)
{
    Arrive(3);
    Press(KEY_L1);
    ExpectField(3, 0, 4, ENTRY_ALPHA);
    ChooseReference("SEA");
    const WptRecord sea = fake::Wpt("SEA", 2, 47.4, -122.3);
    EXPECT_EQ(Line(3), "SEA               ABC12");
    EXPECT_EQ(Line(4), "N 47 24.0       N 47 24.0");  // the new waypoint starts on the reference
    EXPECT_EQ(Line(5), "W122 18.0       W122 18.0");

    EnterNumber(KEY_L3, "090");
    EXPECT_EQ(Line(7), "090             GPS POS->");
    EnterNumber(KEY_L4, "125");
    EXPECT_EQ(Line(9), "12.5                    ");

    const fake::Call *calc = fake::LastCall("ZELK_CalcDefWpt");
    ASSERT_NE(calc, nullptr);
    EXPECT_DOUBLE_EQ(calc->number[0], sea.Lat);
    EXPECT_DOUBLE_EQ(calc->number[1], sea.Lon);
    EXPECT_DOUBLE_EQ(calc->number[2], 90);
    EXPECT_DOUBLE_EQ(calc->number[3], 12.5);
    const DrawnPositions drawn = Drawn();
    EXPECT_NEAR(NavLib.ZELK_CalcWptDistance(sea.Lat, sea.Lon, drawn.newLat, drawn.newLon), 12.5, 1e-6);
    EXPECT_NEAR(NavLib.ZELK_CalcWptBearing(sea.Lat, sea.Lon, drawn.newLat, drawn.newLon), 90, 1e-6);
    EXPECT_EQ(Line(4), "N 47 24.0       " + LatText(drawn.newLat, drawn.newLon));
    EXPECT_EQ(Line(5), "W122 18.0       " + LonText(drawn.newLat, drawn.newLon));
    EXPECT_NE(Line(5), "W122 18.0       W122 18.0");
}

// The fields open over the values shown; ENTER without typing keeps them, the point of "12.5"
// included.
TEST_F(DefineWptTest, RadialAndDistanceConfirmedWithoutTypingStay)
{
    Arrive(3);
    ChooseReference("SEA");
    EnterNumber(KEY_L3, "090");
    EnterNumber(KEY_L4, "125");
    // Taken once both values are in, so reopening and confirming either field must reproduce the
    // whole screen.
    const std::vector<std::string> before = Screen();
    for (int key : {KEY_L4, KEY_L3}) {
        SCOPED_TRACE(key);
        Press({key, KEY_ENTER});
        ExpectScreen(before);
        EXPECT_DOUBLE_EQ(fake::LastCall("ZELK_CalcDefWpt")->number[2], 90);
        // The field opens over "12.5" with its point. Read as plain tenths the way typed digits
        // are, the value would change with each confirmation.
        EXPECT_DOUBLE_EQ(fake::LastCall("ZELK_CalcDefWpt")->number[3], 12.5);
    }
    EnterNumber(KEY_L4, "5");  // typed again: tenths as before
    EXPECT_EQ(Line(9), "0.5" + std::string(20, ' '));
}

TEST_F(DefineWptTest, AcceptInsertsThePilotWaypointAtTheSelectedRow)
{
    Arrive(3);
    ChooseReference("SEA");
    EnterNumber(KEY_L3, "090");
    EnterNumber(KEY_L4, "125");
    const DrawnPositions drawn = Drawn();
    Press(KEY_L5);

    EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
    EXPECT_EQ(Page.SelectedPlanRow, 3);  // the flight-plan page's row again
    const fake::Call *insert = fake::LastCall("ZELK_FplNewWpt");
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->number[0], 2);
    const WptRecord &w = insert->wpt;
    EXPECT_STREQ(w.Name, "ABC12");
    EXPECT_STREQ(w.Ident, "ABC12");
    EXPECT_EQ(w.Class, 5);
    EXPECT_EQ(w.AltConstraint, 0);
    EXPECT_DOUBLE_EQ(w.MagVar, 15.5);
    EXPECT_DOUBLE_EQ(w.Lat, drawn.newLat);
    EXPECT_DOUBLE_EQ(w.Lon, drawn.newLon);
    const fake::Call *magVar = fake::LastCall("ZELK_FindMagVar");
    ASSERT_NE(magVar, nullptr);
    EXPECT_DOUBLE_EQ(magVar->number[0], drawn.newLat);
    EXPECT_DOUBLE_EQ(magVar->number[1], drawn.newLon);
    ASSERT_EQ(fake::PlanCount(), 5);
    EXPECT_STREQ(fake::PlanAt(2)->Ident, "ABC12");
    EXPECT_STREQ(fake::PlanAt(3)->Ident, "BRAVO");
}

TEST_F(DefineWptTest, AcceptWithoutAChangeUsesTheAircraftPositionAtEntry)
{
    Arrive(1, "XY");
    nav().AcftLat = 10 * DegToRad;  // the aircraft moves on; the waypoint does not
    Press(KEY_L5);
    const fake::Call *insert = fake::LastCall("ZELK_FplNewWpt");
    ASSERT_NE(insert, nullptr);
    // Row 1 becomes index 0, an insertion before the first waypoint.
    EXPECT_EQ(insert->number[0], 0);
    EXPECT_STREQ(insert->wpt.Name, "XY   ");  // five characters of the typed field
    EXPECT_DOUBLE_EQ(insert->wpt.Lat, 47.5 * DegToRad);
    EXPECT_DOUBLE_EQ(insert->wpt.Lon, 122.25 * DegToRad);
}

TEST_F(DefineWptTest, AcceptWithoutASelectedRowInsertsFirstNotAtMinusOne)
{
    // Row 0 means that no row was selected. Subtracting one would give -1, so the index has to
    // stop at 0.
    Arrive(0);
    Press(KEY_L5);
    const fake::Call *insert = fake::LastCall("ZELK_FplNewWpt");
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->number[0], 0);
}

TEST_F(DefineWptTest, ReturnInsertsNothing)
{
    Arrive(3);
    ChooseReference("SEA");
    Press(KEY_R5);
    EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
    // Choosing a reference has already changed the definition, but nothing may reach the plan
    // until ACCEPT.
    EXPECT_EQ(fake::CallCount("ZELK_FplNewWpt"), 0);
    EXPECT_EQ(fake::PlanCount(), 4);
}

// A field is known by where it opens: its line, columns and type.
TEST_F(DefineWptTest, FieldsOpenWhereTheirValuesShowAndPressedTwiceMoveToTheLongitude)
{
    struct Step {
        int key, line, start, end, type;
    };
    // Arriving from row 2 or 6 of the plan must not count as the latitude field being open.
    for (int row : {2, 6}) {
        SCOPED_TRACE(row);
        Arrive(row);
        const Step steps[] = {
            {KEY_L2, 4, 0, 8, ENTRY_LATITUDE},   {KEY_L2, 5, 0, 8, ENTRY_LONGITUDE},
            {KEY_R2, 4, 16, 24, ENTRY_LATITUDE}, {KEY_R2, 5, 16, 24, ENTRY_LONGITUDE},
            {KEY_R2, 4, 16, 24, ENTRY_LATITUDE}, {KEY_L1, 3, 0, 4, ENTRY_ALPHA},
            {KEY_L3, 7, 0, 4, ENTRY_NUMERIC},    {KEY_L4, 9, 0, 4, ENTRY_NUMERIC},
            {KEY_L2, 4, 0, 8, ENTRY_LATITUDE},
        };
        if (row == 6) Press(KEY_R2), ExpectField(4, 16, 24, ENTRY_LATITUDE), Press(KEY_R5), Arrive(row);
        for (const Step &s : steps) {
            SCOPED_TRACE(testing::Message() << "step " << &s - steps);
            Press(s.key);
            ExpectField(s.line, s.start, s.end, s.type);
            for (int line = 1; line <= 11; line++) {
                if (line != s.line) {
                    EXPECT_EQ(Highlight(line), std::make_pair(-1, -1)) << "line " << line;
                }
            }
        }
        Press(KEY_R5);
    }
}

TEST_F(DefineWptTest, TypedReferencePositionThenRadialAndDistance)
{
    Arrive(3);
    Press(KEY_L2);
    Type("N45000");
    Press(KEY_ENTER);
    EXPECT_EQ(Line(4), "N 45 00.0       N 47 30.0");
    ExpectField(5, 0, 8, ENTRY_LONGITUDE);  // the reference longitude follows
    Type("W1220000");
    Press(KEY_ENTER);
    EXPECT_FALSE(EntryField.open);
    EXPECT_EQ(Line(3), "-----               ABC12");
    EXPECT_EQ(Line(5), "W122 00.0       W122 15.0");

    EnterNumber(KEY_L3, "180");
    EnterNumber(KEY_L4, "600");
    const fake::Call *calc = fake::LastCall("ZELK_CalcDefWpt");
    ASSERT_NE(calc, nullptr);
    EXPECT_DOUBLE_EQ(calc->number[0], 45 * DegToRad);
    EXPECT_DOUBLE_EQ(calc->number[1], 122 * DegToRad);
    EXPECT_DOUBLE_EQ(calc->number[2], 180);
    EXPECT_DOUBLE_EQ(calc->number[3], 60);
    EXPECT_EQ(Line(4), "N 45 00.0       N 44 00.0");  // 60 NM is 0.9993 degrees
    EXPECT_EQ(Line(5), "W122 00.0       W122 00.0");
}

TEST_F(DefineWptTest, RadialOrDistanceBeforeAReferenceUsesTheZeroPosition)
{
    Arrive(3);
    // Neither a reference nor a distance is set, and still the entry calls the library, with zeros
    // for the missing values.
    EnterNumber(KEY_L3, "0");
    EXPECT_EQ(Line(7), "---             GPS POS->");  // 0 shows the placeholder
    const fake::Call *calc = fake::LastCall("ZELK_CalcDefWpt");
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->number[0], 0);
    EXPECT_EQ(calc->number[1], 0);
    EXPECT_EQ(calc->number[2], 0);
    EXPECT_EQ(Line(4), "N -- --.-       N 00 00.0");  // what the library returned
}

TEST_F(DefineWptTest, ANewPositionDropsTheReference)
{
    Arrive(3);
    ChooseReference("SEA");
    EnterNumber(KEY_L3, "090");
    EnterNumber(KEY_L4, "125");

    Press(KEY_R2);
    Type("N45300");
    Press(KEY_ENTER);
    EXPECT_DOUBLE_EQ(Drawn().newLat, 45.5 * DegToRad);
    ExpectField(5, 16, 24, ENTRY_LONGITUDE);  // the new longitude follows

    Type("W1200000");
    Press(KEY_ENTER);
    ExpectScreen({"       DEFINE WPT        ", "REF WPT               WPT", "-----               ABC12",
                  "N -- --.-       N 45 30.0", "W--- --.-       W120 00.0", "RADIAL                   ",
                  "---             GPS POS->", "DISTANCE                 ", "---.-                    ",
                  Blank, "<-ACCEPT         RETURN->"});
    const DrawnPositions drawn = Drawn();  // the reference gone: no position, RADIAL or DISTANCE
    EXPECT_EQ(drawn.refLat, 0);
    EXPECT_EQ(drawn.refLon, 0);
}

TEST_F(DefineWptTest, SouthernAndEasternReferenceShowsPlaceholdersButIsUsed)
{
    Arrive(3);
    ChooseReference("SYD");
    const WptRecord syd = fake::Wpt("SYD", 2, -33.9, 151.2);
    EXPECT_EQ(Line(3), "SYD               ABC12");
    EXPECT_EQ(Line(4), "N -- --.-       S 33 54.0");
    EXPECT_EQ(Line(5), "W--- --.-       E151 12.0");
    EnterNumber(KEY_L3, "045");
    EnterNumber(KEY_L4, "300");
    EXPECT_EQ(Line(7), "045             GPS POS->");
    EXPECT_EQ(Line(9), "30.0                    ");
    const fake::Call *calc = fake::LastCall("ZELK_CalcDefWpt");
    ASSERT_NE(calc, nullptr);
    EXPECT_DOUBLE_EQ(calc->number[0], syd.Lat);
    EXPECT_DOUBLE_EQ(calc->number[1], syd.Lon);
    const DrawnPositions drawn = Drawn();
    EXPECT_NEAR(NavLib.ZELK_CalcWptDistance(syd.Lat, syd.Lon, drawn.newLat, drawn.newLon), 30, 1e-6);
    EXPECT_EQ(Line(4), "N -- --.-       " + LatText(drawn.newLat, drawn.newLon));
}

TEST_F(DefineWptTest, GpsPosTakesTheAircraftPositionNowAndDropsTheReference)
{
    Arrive(3);
    ChooseReference("SEA");
    EnterNumber(KEY_L3, "090");
    // Moved after the page was entered, to show that GPS POS reads the position at the key press
    // and not the one saved on arrival.
    nav().AcftLat = 48 * DegToRad;
    nav().AcftLon = 123 * DegToRad;
    Press(KEY_R3);
    EXPECT_EQ(Line(3), "-----               ABC12");
    EXPECT_EQ(Line(4), "N -- --.-       N 48 00.0");
    EXPECT_EQ(Line(5), "W--- --.-       W123 00.0");
    EXPECT_EQ(Line(7), "---             GPS POS->");
    EXPECT_EQ(Line(9), "---.-                    ");
}

TEST_F(DefineWptTest, UnknownReferenceClosesTheFieldAndStays)
{
    Arrive(3);
    Press(KEY_L1);
    Type("XYZ");
    Press(KEY_ENTER);
    EXPECT_EQ(Page.CurrentPage, PAGE_DEFINE_WPT);
    EXPECT_FALSE(EntryField.open);
    EXPECT_EQ(Highlight(3), std::make_pair(-1, -1));
    ASSERT_NE(fake::LastCall("ZELK_FindAllWpts"), nullptr);
    EXPECT_STREQ(fake::LastCall("ZELK_FindAllWpts")->text[0], "XYZ            ");
    EnterNumber(KEY_L3, "090");  // redrawn: still no reference
    EXPECT_EQ(Line(3), "-----               ABC12");
}

// L1 and ENTER without typing search the reference shown, not what the latitude field opened
// before left in the entry buffer behind its five characters.
TEST_F(DefineWptTest, ReferenceSearchedAgainWithoutTypingLooksUpTheIdentifierShown)
{
    // Five characters fill the field completely, so no space is left at its end to separate the
    // identifier from older text behind it.
    fake::AddToDatabase(fake::Wpt("PAINE", 2, 47.9, -122.3));
    Arrive(3);
    ChooseReference("PAINE");
    EXPECT_EQ(Line(3), "PAINE               ABC12");
    Press(KEY_R2);  // "N 47 54.0" into the entry buffer
    Press(KEY_L1);
    Press(KEY_ENTER);
    ASSERT_NE(fake::LastCall("ZELK_FindAllWpts"), nullptr);
    // The latitude text has "54.0" from its sixth character on. If L1 replaced just the first
    // five, the search would be for PAINE54.0.
    EXPECT_STREQ(fake::LastCall("ZELK_FindAllWpts")->text[0], "PAINE          ");
    ASSERT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
    EXPECT_EQ(Line(1), "    WPT PAINE  1/1      ");
}

// Coming back from the search or the list menu without a choice must not restart the
// definition from whatever the entry buffer then holds.
TEST_F(DefineWptTest, BackWithoutAChoiceKeepsTheDefinition)
{
    Arrive(3);
    ChooseReference("SEA");
    EnterNumber(KEY_L3, "090");
    const std::vector<std::string> before = Screen();

    Press(KEY_L1);  // search again, then RETURN on the information page
    Type("SEA");
    Press(KEY_ENTER);
    ASSERT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
    // Stands in for RETURN on the information page. The entry buffer now holds SEA, so a restarted
    // definition would rename the waypoint.
    Page.WptAccepted = 0;
    EnterPage(PAGE_DEFINE_WPT);
    ExpectScreen(before);

    Press(KEY_L4);  // LIST from an open field, then RETURN on the list menu
    Press(KEY_LIST);
    ASSERT_EQ(Page.CurrentPage, PAGE_LIST_MENU);
    Press(KEY_R5);
    ASSERT_EQ(Page.CurrentPage, PAGE_DEFINE_WPT);
    ExpectScreen(before);

    Press(KEY_L5);
    const fake::Call *insert = fake::LastCall("ZELK_FplNewWpt");
    ASSERT_NE(insert, nullptr);
    // The REF WPT and DISTANCE fields have put their own numbers into Page.EntryTarget by now, so
    // index 2 can come out right only from the row saved on arrival.
    EXPECT_EQ(insert->number[0], 2);
    EXPECT_STREQ(insert->wpt.Ident, "ABC12");
}

TEST_F(DefineWptTest, ListFromAnOpenFieldChoosesTheReference)
{
    Arrive(3);
    Press(KEY_LIST);  // no field open: nothing
    EXPECT_EQ(Page.CurrentPage, PAGE_DEFINE_WPT);

    Press(KEY_L1);
    Press(KEY_LIST);
    ASSERT_EQ(Page.CurrentPage, PAGE_LIST_MENU);
    // The list pages are shared, so they have to be told which page to go back to.
    EXPECT_EQ(Page.ListReturnPage, PAGE_DEFINE_WPT);
    EXPECT_EQ(Line(7), Blank);  // no airways from here
    Press(KEY_L2);              // VORs: SEA, SYD
    ASSERT_EQ(Page.CurrentPage, PAGE_LIST_WPTS);
    // The list shows SEA first and SYD second, so 2 picks the southern one, which can't be
    // mistaken for the position the page began with.
    Type("2");
    Press(KEY_ENTER);
    ASSERT_EQ(Page.CurrentPage, PAGE_DEFINE_WPT);
    // The flag is used up on return. Left set, a later entry to the page could take an old choice
    // for a new one.
    EXPECT_EQ(Page.WptAccepted, 0);
    EXPECT_EQ(Line(3), "SYD               ABC12");
    EXPECT_EQ(Line(4), "N -- --.-       S 33 54.0");
    EXPECT_EQ(Line(7), "---             GPS POS->");
    EXPECT_EQ(Line(9), "---.-                    ");  // the list's distance is no DISTANCE

    Press(KEY_L5);
    ASSERT_NE(fake::LastCall("ZELK_FplNewWpt"), nullptr);
    EXPECT_EQ(fake::LastCall("ZELK_FplNewWpt")->number[0], 2);
}

}  // namespace

// The names the LOAD page lists other tools' route files under, with their clashes, and the
// .fms export that every save writes: its text, its round trip, and what it never does (list
// itself, write through a link).
#include <sys/stat.h>
#include <unistd.h>

#include "tests/zelk_plan/foreign_routes_fixture.h"
#include "zelk/route_list.h"

namespace {

const char Fms[] = "I\n1100 Version\n1 KSEA ADEP 0 47.449 -122.3094\n3 SEA DRCT 0 47.435 -122.31\n";

std::string Names(const std::vector<zelk::ListedRoute> &routes)
{
    std::string text;
    for (const zelk::ListedRoute &r : routes) text += (text.empty() ? "" : " ") + r.name + "=" + r.file;
    return text;
}

// The extension goes, letters turn to capitals, characters other than letters and digits are
// dropped and the rest is cut to eight, so Seattle to Portland v2 ends as SEATTLET. When nothing
// is left, as for .fms or a name of non-ASCII letters, the name is ROUTE.
TEST(RouteNames, FileNamesGiveRouteNamesAndClashesGetADigit)
{
    struct Case {
        const char *file, *name;
    } names[] = {
        {"KSEAKPDX.fms", "KSEAKPDX"},
        {"ksea-kpdx.PLN", "KSEAKPDX"},
        {"Seattle to Portland v2.txt", "SEATTLET"},
        {"a.b.fms", "AB"},
        {"\xC3\x84.fms", "ROUTE"},
        {".fms", "ROUTE"},
    };
    for (const Case &c : names) EXPECT_EQ(zelk::NameFromFileName(c.file), c.name) << c.file;

    using zelk::ListedRoute;
    // Three files reduce to KSEAKPDX. Capitals sort before small letters, so KSEAKPDX.fms comes
    // first and keeps the name. It already has eight characters, so the digit replaces the last
    // one: KSEAKPD2 belongs to another file, which leaves KSEAKPD3 and KSEAKPD4. In the same way
    // a.fms skips A2, which a2.txt holds, and becomes A3.
    std::vector<ListedRoute> files = {
        {"", "ksea-kpdx.PLN", zelk::RouteFilePln}, {"", "KSEAKPDX.fms", zelk::RouteFileFms},
        {"", "kseakpdx.txt", zelk::RouteFileText}, {"", "KSEAKPD2.fms", zelk::RouteFileFms},
        {"", "TRIP.fms", zelk::RouteFileFms},      {"", "A.fms", zelk::RouteFileFms},
        {"", "a.fms", zelk::RouteFileFms},         {"", "a2.txt", zelk::RouteFileText},
    };
    // The own TRIP keeps its name; KSEAKPD2 keeps the one it has; the others of a name take the
    // next free digit in the order of their file names.
    EXPECT_EQ(Names(zelk::NameRoutes({"TRIP"}, files)),
              "A=A.fms A2=a2.txt A3=a.fms KSEAKPD2=KSEAKPD2.fms KSEAKPD3=ksea-kpdx.PLN KSEAKPD4=kseakpdx.txt "
              "KSEAKPDX=KSEAKPDX.fms TRIP=TRIP.RTE TRIP2=TRIP.fms");
}

TEST_F(ForeignRouteTest, ListedNamesLoadTheFilesTheyStandFor)
{
    SetPlan();
    ZELK_FplHDSave("KSEA");  // the library's own route
    Write("KSEA.fms", Fms);
    Write("ksea.txt", "KSEA OLM");
    Write("notes.txt", "Remember: file the plan, then call ground.\n");  // no route string
    // A good route string under an extension that is not listed: the count of 3 below shows that
    // content alone does not make a route file.
    Write("other.doc", "KSEA SEA");
    EXPECT_EQ(ZELK_FplHDFindRte(), 3);
    EXPECT_EQ(NameList(), "KSEA|KSEA2|KSEA3");
    ZELK_FplHDLoad("KSEA3");
    EXPECT_EQ(PlanIdents(), "KSEA OLM");
    EXPECT_STREQ(nav->RteName, "KSEA3");
    ZELK_FplHDLoad("KSEA2");
    EXPECT_EQ(PlanIdents(), "KSEA SEA");
    ZELK_FplHDLoad("KSEA");
    EXPECT_EQ(PlanIdents(), "KSEA OLM KPDX");
    EXPECT_EQ(Messages(), "");
}

TEST_F(ForeignRouteTest, ASaveExportsThePlanAsFmsThatReadsBackToTheSamePlan)
{
    // Database waypoints of every kind, procedure points with constraints, an airway's points
    // and a pilot's point: a plan as the unit builds it.
    Write("TRIP.fms",
          "I\n1100 Version\nADEP KSEA\nDEPRWY RW16L\nSID PUGTA2\nSIDTRANS OLM\nADES KPDX\nDESRWY RW10R\n"
          "APP I10R\n1 KSEA ADEP 0 47.449 -122.3094\n3 OLM DRCT 0 46.9716 -122.902\n"
          "11 COWLZ V902 0 46.163891 -122.697402\n28 MYPT DRCT 4500 45.9 -122.8\n"
          "1 KPDX ADES 0 45.5887 -122.598\n");
    ZELK_FplHDLoad("TRIP");
    // The file lists five waypoints; the rest come from its procedure and airway lines. TOLEX, for
    // one, lies between OLM and COWLZ on V902. OLM appears once although it is both the transition
    // and a listed waypoint.
    ASSERT_EQ(PlanIdents(), "KSEA RAVNA PUGTA NISQU OLM TOLEX COWLZ MYPT IPD1R FPD1R KPDX");
    std::vector<WptRecord> plan;
    for (int i = 0; i < ZELK_FplGetNWpts(); i++) plan.push_back(*ZELK_FplGetWpt(i));
    ZELK_FplHDSave("TRIP");
    EXPECT_EQ(Messages(), "");

    std::string exported = ReadText(routes_ + "/EXPORT/TRIP.fms");
    // The SID, SIDTRANS and APP lines of TRIP.fms are not written again: the points they inserted
    // are now waypoint lines of their own.
    EXPECT_EQ(exported.substr(0, exported.find("NUMENR")),
              "I\n1100 Version\nCYCLE 0000\nADEP KSEA\nADES KPDX\n");
    EXPECT_NE(exported.find("\nNUMENR 11\n1 KSEA ADEP 433.000000 47.449162 -122.311134\n"
                            "11 RAVNA DRCT 3000.000000 47.313901 -122.310000\n"),
              std::string::npos);
    EXPECT_NE(exported.find("\n28 MYPT DRCT 4500.000000 45.900000 -122.800000\n11 IPD1R"), std::string::npos)
        << "the pilot's point as type 28";
    EXPECT_NE(exported.find("\n1 KPDX ADES 31.000000 "), std::string::npos);
    ZELK_FplHDFindRte();
    EXPECT_EQ(NameList(), "TRIP|TRIP2") << "the export folder is not listed";

    RemoveFiles();
    Write("BACK.fms", exported);
    ZELK_FplClear();
    ZELK_FplHDLoad("BACK");
    EXPECT_EQ(Messages(), "");
    ASSERT_EQ(ZELK_FplGetNWpts(), (int)plan.size());
    for (size_t i = 0; i < plan.size(); i++) {
        SCOPED_TRACE(plan[i].Ident);
        const WptRecord &w = *ZELK_FplGetWpt((int)i);
        EXPECT_STREQ(w.Ident, plan[i].Ident);
        EXPECT_EQ(w.Type, plan[i].Type);
        // The exported lines have no field for class or variation, so the load has to get both
        // back from elsewhere.
        EXPECT_EQ(w.Class, plan[i].Class);
        EXPECT_NEAR(w.Lat, plan[i].Lat, 1e-8);
        EXPECT_NEAR(w.Lon, plan[i].Lon, 1e-8);
        EXPECT_NEAR(w.MagVar, plan[i].MagVar, 1e-6);
        EXPECT_EQ(w.AltConstraint, plan[i].AltConstraint);
        EXPECT_NEAR(w.LegDist, plan[i].LegDist, 1e-4);
    }
}

TEST_F(ForeignRouteTest, TheExportNeverWritesThroughALinkAndSaysWhenItCannot)
{
    SetPlan();
    TempDir elsewhere;
    ASSERT_EQ(symlink(elsewhere.path().c_str(), (routes_ + "/EXPORT").c_str()), 0);
    ZELK_FplHDSave("TRIP");
    EXPECT_EQ(Messages(), "ROUTE NOT EXPORTED");
    EXPECT_STREQ(nav->RteName, "TRIP") << "the route itself is saved";
    EXPECT_NE(access((elsewhere.path() + "/TRIP.fms").c_str(), F_OK), 0);
    EXPECT_NE(access((elsewhere.path() + "/TRIP.TMP").c_str(), F_OK), 0);

    unlink((routes_ + "/EXPORT").c_str());
    ASSERT_EQ(mkdir((routes_ + "/EXPORT").c_str(), 0755), 0);
    // Opening this name for writing would create victim at the link's end, so the link has to go
    // first. The export then succeeds, while a linked EXPORT folder, as above, makes it fail.
    ASSERT_EQ(symlink((elsewhere.path() + "/victim").c_str(), (routes_ + "/EXPORT/TRIP.TMP").c_str()), 0);
    ClearMessages();
    ZELK_FplHDSave("TRIP");
    EXPECT_EQ(Messages(), "");
    EXPECT_NE(access((elsewhere.path() + "/victim").c_str(), F_OK), 0) << "nothing made at the link's end";
    struct stat info;
    // lstat looks at the entry itself; stat would follow a link and describe its target.
    ASSERT_EQ(lstat((routes_ + "/EXPORT/TRIP.fms").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
}

}  // namespace

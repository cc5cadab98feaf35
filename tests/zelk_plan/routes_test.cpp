// Stored routes: the round trip, the route list, the names refused, the save that fails
// before its rename, the files refused on load with the plan untouched, and what is not a
// route file (links, FIFOs, directories) neither listed, loaded, nor written through.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

#include "tests/zelk_plan/plan_fixture.h"
#include "zelk/routes.h"

namespace {

class RouteTest : public PlanTest {
  protected:
    // The fault setting lives in the library, not in the fixture. It is cleared here because
    // TearDown also runs after a failed ASSERT has left a test early; otherwise the saves of later
    // tests would fail too.
    void TearDown() override
    {
        zelk::SetRouteSaveFault(zelk::RouteSaveNoFault);
        PlanTest::TearDown();
    }
    // Twenty waypoints of every type and class, with constraints, variations and odd idents.
    void MakeTwentyWaypointPlan()
    {
        std::vector<WptRecord> points;
        for (int i = 0; i < 20; i++) {
            char ident[12];
            snprintf(ident, sizeof ident, "W%02d", i);
            // The steps cross zero in both coordinates and stay in range: latitude runs from
            // -45.12 to 17.58 and longitude from 170.99 to -153.91 for i = 19. Types cycle through
            // 0 to 3 and classes through 0 to 5.
            WptRecord w = Point(ident, -45.123456789 + i * 3.3, 170.987654321 - i * 17.1, i % 4);
            w.Class = i % 6;
            w.MagVar = -12.34 + i;
            w.AltConstraint = i * 1000;
            points.push_back(w);
        }
        strcpy(points[7].Ident, "A B%");  // a blank and the escape character survive
        // Fields in the file are separated by blanks, so an empty identifier needs a spelling of
        // its own or the fields after it would shift.
        points[8].Ident[0] = '\0';
        SetPlan(points);
    }
    // What the routes directory holds beside the export folder (the export tests look there).
    std::vector<std::string> Files() const
    {
        // A directory that cannot be opened gives an empty list, the same as an empty one.
        // Leftover .TMP files are listed, which lets the tests notice them. The names are sorted
        // because readdir promises no order.
        std::vector<std::string> names;
        if (DIR *dir = opendir(routes_.c_str())) {
            while (struct dirent *e = readdir(dir))
                if (e->d_name[0] != '.' && strcmp(e->d_name, "EXPORT") != 0) names.push_back(e->d_name);
            closedir(dir);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Writes the bytes as given, past the library's own writer, so a test can store damaged text
    // or names a save would refuse. A failing mkdir is ignored, as the directory often exists
    // already; if it is really missing, the fopen check reports it.
    void WriteRoute(const char *name, const std::string &text) const
    {
        mkdir(routes_.c_str(), 0755);
        FILE *f = fopen((routes_ + "/" + name + ".RTE").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
    std::string ReadRoute(const char *name) const { return ReadText(routes_ + "/" + name + ".RTE"); }
};

// Runs `call` on a thread of its own. When it has not returned after a while it is taken to
// hang in an open of the FIFO `fifo`, and the FIFO is opened from the other end to let it go.
// Returns whether it came back by itself.
bool ReturnsWithoutBlocking(const std::string &fifo, const std::function<void()> &call)
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        call();
        done = true;
    });
    // Waits up to 300 times 10 ms, about three seconds, and stops as soon as the call is done.
    for (int i = 0; i < 300 && !done; i++) usleep(10000);
    // The verdict is taken before the FIFO is opened from this side, so a call that only ends
    // because it was let go still counts as blocked.
    bool returned = done;
    // A reader hangs until a writer comes, a writer until a reader does; the read end is kept
    // open until the call is over, so a writer is not killed by SIGPIPE.
    int reader = returned ? -1 : open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    // A non-blocking open for writing fails when nobody has the FIFO open for reading; the read
    // end opened just before makes it succeed. Opening it frees a worker waiting for a writer, and
    // closing it lets that worker's reads come to the end of the file.
    int writer = returned ? -1 : open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) close(writer);
    worker.join();
    if (reader >= 0) close(reader);
    return returned;
}

TEST_F(RouteTest, ATwentyWaypointPlanSurvivesTheRoundTrip)
{
    MakeTwentyWaypointPlan();
    std::vector<WptRecord> saved;
    // Copies of the records, because the plan is cleared before the comparison.
    for (int i = 0; i < 20; i++) saved.push_back(*ZELK_FplGetWpt(i));
    EXPECT_EQ(Files(), std::vector<std::string>{}) << "no directory before the first save";

    ZELK_FplHDSave("TWENTY");
    EXPECT_EQ(Files(), std::vector<std::string>{"TWENTY.RTE"});
    EXPECT_STREQ(nav->RteName, "TWENTY");
    ZELK_FplClear();
    ZELK_FplHDLoad("TWENTY");

    ASSERT_EQ(ZELK_FplGetNWpts(), 20);
    for (int i = 0; i < 20; i++) {
        SCOPED_TRACE(i);
        const WptRecord &w = *ZELK_FplGetWpt(i);
        EXPECT_STREQ(w.Ident, saved[i].Ident);
        EXPECT_EQ(w.Type, saved[i].Type);
        EXPECT_EQ(w.Class, saved[i].Class);
        EXPECT_NEAR(w.Lat, saved[i].Lat, 1e-9);
        EXPECT_NEAR(w.Lon, saved[i].Lon, 1e-9);
        // The file keeps two decimals of the variation, so rounding may move it by up to half of
        // 0.01.
        EXPECT_NEAR(w.MagVar, saved[i].MagVar, 0.005);
        EXPECT_EQ(w.AltConstraint, saved[i].AltConstraint);
        // The leg distance is not stored in the file; the load has to work it out again from the
        // positions.
        EXPECT_NEAR(w.LegDist, saved[i].LegDist, 1e-6);
    }
    EXPECT_EQ(nav->ToWpt.get(), nullptr);
    EXPECT_FALSE(nav->MsgPending);
}

// A plan built by hand is proposed a name from its first and last waypoints, made again as
// it changes, until a save or a load gives the route a name of its own.
TEST_F(RouteTest, APlanBuiltByHandIsProposedANameUntilItHasItsOwn)
{
    EXPECT_STREQ(nav->RteName, "");
    const WptRecord ksea = Point("KSEA", 47.449, -122.309, 0), olm = Point("OLM", 46.97, -122.9, 2),
                    kpdx = Point("KPDX", 45.589, -122.597, 0), elwha = Point("ELWHA", 48.1, -123.5);
    struct Step {
        std::function<void()> edit;
        const char *name;
    } steps[] = {
        {[&] { ZELK_FplNewWpt(ksea, 0); }, ""},  // one waypoint: no proposal
        {[&] { ZELK_FplNewWpt(kpdx, 1); }, "KSEAKPDX"},
        {[&] { ZELK_FplNewWpt(olm, 1); }, "KSEAKPDX"},
        {[&] { ZELK_FplNewWpt(elwha, 3); }, "KSEAELWH"},  // cut to 8
        {[&] { ZELK_FplReverse(); }, "ELWHAKSE"},
        {[&] { ZELK_FplClear(); }, ""},
        {[&] {
             SetPlan({olm, kpdx});
         },
         "OLMKPDX"},
        {[&] { ZELK_FplHDSave("MINE"); }, "MINE"},
        {[&] { ZELK_FplNewWpt(ksea, 0); }, "MINE"},  // the route's own name stays
        {[&] { ZELK_FplClear(); }, "MINE"},
    };
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; i++) {
        SCOPED_TRACE(i);
        steps[i].edit();
        EXPECT_STREQ(nav->RteName, steps[i].name);
    }
}

TEST_F(RouteTest, TheFileIsReadableText)
{
    WptRecord airport = Point("KSEA", 47.449, -122.309, 0), vor = Point("SEA", 47.435, -122.31, 2);
    airport.MagVar = 0;
    vor.MagVar = -15.5;
    vor.AltConstraint = 3000;
    SetPlan({airport, vor});
    ZELK_FplHDSave("SEA");
    // A waypoint line holds identifier, type, class, latitude, longitude, variation and altitude
    // constraint, separated by single blanks. The END line repeats the number of waypoints, which
    // lets a load notice lines that were lost.
    EXPECT_EQ(ReadRoute("SEA"), "ZELK ROUTE 1\n"
                                "KSEA 0 4 47.44900000 -122.30900000 0.00 0\n"
                                "SEA 2 4 47.43500000 -122.31000000 -15.50 3000\n"
                                "END 2\n");
}

TEST_F(RouteTest, TheListHoldsTheStoredNamesInAlphabeticalOrder)
{
    SetPlan({Point("A", 10, 21)});
    // ALPHA is saved twice and must be listed once, since the second save replaces the file. The
    // names are saved out of order, so the sorted list cannot be the order of saving.
    for (const char *name : {"ZULU", "ALPHA", "M1", "ALPHA"}) ZELK_FplHDSave(name);
    WriteRoute("lower", "ZELK ROUTE 1\nEND 0\n");  // not a route name: not listed
    EXPECT_EQ(ZELK_FplHDFindRte(), 3);
    std::vector<std::string> listed;
    for (const NameRecord *r = nav->NameList.get(); r != nullptr; r = r->Next.get())
        listed.push_back(r->Name);
    EXPECT_EQ(listed, (std::vector<std::string>{"ALPHA", "M1", "ZULU"}));
    EXPECT_EQ(nav->NameCount, 3);
}

TEST_F(RouteTest, BadNamesAreRefusedAndTouchNoFile)
{
    SetPlan({Point("A", 10, 21)});
    ZELK_FplHDSave("GOOD");
    // The refused names are blank, start with or contain a blank, hold dots, slashes or
    // backslashes, use small letters or non-ASCII bytes, or are too long: ABCDEFGHI has nine
    // characters. The null pointer has to be refused as well, not read.
    for (const char *name :
         std::initializer_list<const char *>{"", "   ", " GOOD", "A B", "A.B", "..", "../GOOD", "A/B", "A\\B",
                                             "good", "ABCDEFGHI", "GOOD.RTE",
                                             "\xC3\x84"
                                             "A",
                                             nullptr}) {
        SCOPED_TRACE(name ? name : "(null)");
        // The message lines are wiped before each call, so that a message left by an earlier one
        // cannot satisfy the check.
        memset(nav->MsgLines, 0, sizeof nav->MsgLines);
        ZELK_FplHDSave(name);
        EXPECT_TRUE(HasMessage("INVALID ROUTE NAME"));
        memset(nav->MsgLines, 0, sizeof nav->MsgLines);
        ZELK_FplHDLoad(name);
        EXPECT_TRUE(HasMessage("INVALID ROUTE NAME"));
        EXPECT_EQ(Files(), std::vector<std::string>{"GOOD.RTE"});
        EXPECT_EQ(PlanIdents(), "A");
        EXPECT_STREQ(nav->RteName, "GOOD");
    }
    ZELK_FplHDSave("GOOD    ");  // the blanks after a name in a fixed-width field are not part of it
    EXPECT_EQ(Files(), std::vector<std::string>{"GOOD.RTE"});
}

TEST_F(RouteTest, ASaveThatFailsBeforeItsRenameLeavesTheOldRouteIntact)
{
    // The old plan has two waypoints and the new one a single one with another identifier, so the
    // load at the end tells clearly which of them the file holds.
    SetPlan({Point("OLD1", 10, 21), Point("OLD2", 10.1, 21)});
    ZELK_FplHDSave("KEEP");
    std::string before = ReadRoute("KEEP");

    SetPlan({Point("NEW", 11, 21)});
    zelk::SetRouteSaveFault(zelk::RouteSaveFailBeforeRename);
    ZELK_FplHDSave("KEEP");
    EXPECT_TRUE(HasMessage("ROUTE NOT SAVED"));
    EXPECT_EQ(ReadRoute("KEEP"), before);
    EXPECT_EQ(Files(), std::vector<std::string>{"KEEP.RTE"}) << "the temporary file is gone";

    zelk::SetRouteSaveFault(zelk::RouteSaveNoFault);
    ZELK_FplHDLoad("KEEP");
    EXPECT_EQ(PlanIdents(), "OLD1 OLD2");
}

TEST_F(RouteTest, AnUnusableRoutesDirectoryGivesAMessage)
{
    db_.Write("plainfile", "x");
    // With a regular file as its parent this directory can be neither created nor opened. The save
    // reports that, the list is just empty, and the load treats the route as not found.
    std::string blocked = db_.path() + "/plainfile/ROUTES";  // its parent is a file
    ZELK_HostConfigure(nullptr, blocked.c_str(), 98);
    SetPlan({Point("A", 10, 21)});
    ZELK_FplHDSave("NOWHERE");
    EXPECT_TRUE(HasMessage("ROUTE NOT SAVED"));
    EXPECT_STREQ(nav->RteName, "");
    EXPECT_EQ(ZELK_FplHDFindRte(), 0);
    ZELK_FplHDLoad("NOWHERE");
    EXPECT_TRUE(HasMessage("ROUTE NOT FOUND"));
    EXPECT_EQ(PlanIdents(), "A");
    ZELK_HostConfigure(nullptr, routes_.c_str(), 98);
}

TEST_F(RouteTest, OnlyRegularFilesAreRoutesAndNoLinkIsFollowed)
{
    const std::string route = "ZELK ROUTE 1\nFIXAA 3 4 10.3 20.0 0.00 3000\nEND 1\n";
    WriteRoute("GOOD", "ZELK ROUTE 1\nAAA 2 4 10.05 20.0 -2.00 0\nEND 1\n");
    // If LINK were followed, this route would load without complaint and the plan would become
    // FIXAA instead of AAA.
    db_.Write("ELSEWHRE.RTE", route);  // a sound route outside the routes directory
    ASSERT_EQ(mkfifo((routes_ + "/PIPE.RTE").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((routes_ + "/DIR.RTE").c_str(), 0755), 0);
    ASSERT_EQ(symlink((db_.path() + "/ELSEWHRE.RTE").c_str(), (routes_ + "/LINK.RTE").c_str()), 0);

    EXPECT_EQ(ZELK_FplHDFindRte(), 1);
    EXPECT_EQ(NameList(), "GOOD");
    ZELK_FplHDLoad("GOOD");
    ASSERT_EQ(PlanIdents(), "AAA");
    for (const char *name : {"PIPE", "DIR", "LINK"}) {
        SCOPED_TRACE(name);
        memset(nav->MsgLines, 0, sizeof nav->MsgLines);
        // PIPE is the only entry whose open can hang, so its path is passed for all three names;
        // for DIR and LINK it is used only if the call does not come back.
        EXPECT_TRUE(ReturnsWithoutBlocking(routes_ + "/PIPE.RTE", [&] { ZELK_FplHDLoad(name); }));
        // These entries exist, so the answer is a damaged file and not ROUTE NOT FOUND.
        EXPECT_TRUE(HasMessage("ROUTE FILE DAMAGED"));
        EXPECT_EQ(PlanIdents(), "AAA");
        EXPECT_STREQ(nav->RteName, "GOOD");
    }
}

// What a crash, or someone else, left as NAME.TMP is removed, never opened: a save neither
// hangs on a FIFO nor writes through a link to a file elsewhere.
TEST_F(RouteTest, ASaveNeverWritesThroughAStaleTemporaryFile)
{
    const std::string victim = db_.path() + "/victim", nowhere = db_.path() + "/made-through-a-link";
    struct Case {
        const char *what;
        const char *linkTo;  // null: a FIFO
    } cases[] = {
        {"a link to a file elsewhere", victim.c_str()},
        {"a link to nothing", nowhere.c_str()},
        {"a FIFO", nullptr},
    };
    SetPlan({Point("NEW", 11, 21)});
    ZELK_FplHDSave("FIRST");
    const std::string saved = ReadRoute("FIRST");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Written afresh in each round, so the check below starts from known content.
        db_.Write("victim", "precious\n");
        std::string temp = routes_ + "/SAVE.TMP";
        ASSERT_EQ(c.linkTo != nullptr ? symlink(c.linkTo, temp.c_str()) : mkfifo(temp.c_str(), 0644), 0);
        memset(nav->MsgLines, 0, sizeof nav->MsgLines);
        // Cleared so that SAVE can only come from this round's save and not from the round before.
        memset(nav->RteName, 0, sizeof nav->RteName);
        EXPECT_TRUE(ReturnsWithoutBlocking(temp, [] { ZELK_FplHDSave("SAVE"); }));
        EXPECT_FALSE(HasMessage("ROUTE NOT SAVED"));
        EXPECT_STREQ(nav->RteName, "SAVE");
        EXPECT_EQ(ReadText(victim), "precious\n");
        EXPECT_NE(access(nowhere.c_str(), F_OK), 0) << "nothing is made at the link's end";
        struct stat info;
        ASSERT_EQ(lstat((routes_ + "/SAVE.RTE").c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode)) << "the route is a file of its own";
        // The same plan under another name gives the same bytes: the text holds neither the
        // route's name nor a time.
        EXPECT_EQ(ReadRoute("SAVE"), saved);
        EXPECT_EQ(Files(), (std::vector<std::string>{"FIRST.RTE", "SAVE.RTE"}));
        // Removed so that the next round cannot pass on this round's file. SAVE.TMP is already
        // gone, as the file list above shows, so the next link or FIFO can be made under that
        // name.
        unlink((routes_ + "/SAVE.RTE").c_str());
    }
}

TEST_F(RouteTest, ADamagedTruncatedOrForeignFileIsRefusedAndThePlanStaysAsItWas)
{
    const std::string good =
        "ZELK ROUTE 1\nAAA 2 4 10.05 20.0 -2.00 0\nFIXAA 3 4 10.3 20.0 0.00 3000\nEND 2\n";
    WriteRoute("GOOD", good);
    ZELK_FplHDLoad("GOOD");
    ASSERT_EQ(PlanIdents(), "AAA FIXAA") << "a hand-written file loads";

    struct Case {
        const char *why;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"foreign", "<html>not a route</html>\n"},
        {"other version", "ZELK ROUTE 2\nEND 0\n"},
        {"truncated mid-line", good.substr(0, good.size() - 12)},
        {"truncated at a line end", good.substr(0, good.find("END"))},
        {"no final newline", good.substr(0, good.size() - 1)},
        {"count does not match", "ZELK ROUTE 1\nAAA 2 4 10.05 20.0 -2.00 0\nEND 2\n"},
        {"field missing", "ZELK ROUTE 1\nAAA 2 4 10.05 20.0 -2.00\nEND 1\n"},
        {"field extra", "ZELK ROUTE 1\nAAA 2 4 10.05 20.0 -2.00 0 9\nEND 1\n"},
        {"not a number", "ZELK ROUTE 1\nAAA 2 4 10,05 20.0 -2.00 0\nEND 1\n"},
        {"a number with an exponent", "ZELK ROUTE 1\nAAA 2 4 1.005e1 20.0 -2.00 0\nEND 1\n"},
        {"a tab between fields", "ZELK ROUTE 1\nAAA 2 4 10.05 20.0 -2.00\t0\nEND 1\n"},
        {"a CR alone ends a line", "ZELK ROUTE 1\rAAA 2 4 10.05 20.0 -2.00 0\nEND 1\n"},
        {"a byte-order mark", "\xEF\xBB\xBFZELK ROUTE 1\nAAA 2 4 10.05 20.0 -2.00 0\nEND 1\n"},
        {"latitude out of range", "ZELK ROUTE 1\nAAA 2 4 91 20.0 -2.00 0\nEND 1\n"},
        {"type out of range", "ZELK ROUTE 1\nAAA 7 4 10 20.0 -2.00 0\nEND 1\n"},
        {"bad escape", "ZELK ROUTE 1\nA%G1 2 4 10 20.0 -2.00 0\nEND 1\n"},
        {"identifier too long", "ZELK ROUTE 1\nABCDEFGHIJKL 2 4 10 20.0 -2.00 0\nEND 1\n"},
        {"raw NUL in an identifier",
         std::string("ZELK ROUTE 1\n\0\0\0m 0 4 47.449 -122.309 -15.50 0\nEND 1\n", 53)},
        {"raw control and high bytes", "ZELK ROUTE 1\nK\x01\xff"
                                       "A 0 4 47.449 -122.309 -15.50 0\nEND 1\n"},
        {"an escaped control byte", "ZELK ROUTE 1\nK%0ASEA 0 4 47.449 -122.309 -15.50 0\nEND 1\n"},
        {"too many waypoints", "ZELK ROUTE 1\nEND 201\n"},
        {"binary", std::string("ZELK ROUTE 1\n\0\0\0\nEND 1\n", 22)},
        {"oversized", "ZELK ROUTE 1\n" + std::string(70000, 'X') + "\nEND 1\n"},
    };
    nav->ToWpt = ZELK_FplGetWpt(1);
    const WptRecord *active = nav->ToWpt.get();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        WriteRoute("BAD", c.text);
        memset(nav->MsgLines, 0, sizeof nav->MsgLines);
        ZELK_FplHDLoad("BAD");
        EXPECT_TRUE(HasMessage("ROUTE FILE DAMAGED"));
        EXPECT_EQ(PlanIdents(), "AAA FIXAA");
        EXPECT_EQ(nav->ToWpt.get(), active);
        EXPECT_STREQ(nav->RteName, "GOOD");
    }
    memset(nav->MsgLines, 0, sizeof nav->MsgLines);
    ZELK_FplHDLoad("MISSING");
    EXPECT_TRUE(HasMessage("ROUTE NOT FOUND"));
    EXPECT_EQ(PlanIdents(), "AAA FIXAA");
}

}  // namespace

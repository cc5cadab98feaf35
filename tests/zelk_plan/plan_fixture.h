// plan_fixture.h - a test base for the flight-plan tests: the small fixture database loaded,
// the plan, messages and routes directory reset before each test.
#ifndef TESTS_ZELK_PLAN_PLAN_FIXTURE_H
#define TESTS_ZELK_PLAN_PLAN_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/zelk/fixture.h"
#include "zelk/lists.h"

class PlanTest : public ::testing::Test {
  public:
    // A plain waypoint record (an intersection unless `type` says otherwise).
    static WptRecord Point(const char *ident, double northDeg, double eastDeg, int type = 3)
    {
        WptRecord w{};
        zelk::FillPoint(ident, Lat(northDeg), Lon(eastDeg), &w);
        w.Type = type;
        return w;
    }

  protected:
    void SetUp() override
    {
        WriteSmallDatabase(db_);
        routes_ = db_.path() + "/ROUTES";
        ASSERT_EQ(ZELK_HostConfigure(db_.path().c_str(), routes_.c_str(), 98), 1);
        ZELK_FplClear();
        nav = ZELK_GetNAVData();
        memset(nav->MsgLines, 0, sizeof nav->MsgLines);
        nav->MsgPending = 0;
        memset(nav->RteName, 0, sizeof nav->RteName);
        PlaceAircraft(10, 20);
    }
    void TearDown() override { ZELK_FplClear(); }

    // The plan as "IDENT IDENT ...".
    static std::string PlanIdents()
    {
        std::string text;
        for (int i = 0; i < ZELK_FplGetNWpts(); i++)
            text += (i ? " " : "") + std::string(ZELK_FplGetWpt(i)->Ident);
        return text;
    }
    void SetPlan(const std::vector<WptRecord> &records)
    {
        ZELK_FplClear();
        for (const WptRecord &w : records) ZELK_FplNewWpt(w, ZELK_FplGetNWpts());
    }
    bool HasMessage(const char *text) const
    {
        for (const auto &line : nav->MsgLines)
            if (strcmp(line, text) == 0) return true;
        return false;
    }

    TempDir db_;
    std::string routes_;
    NavData *nav = nullptr;
};

#endif

// foreign_routes_fixture.h - a test base for the route files of other planning tools: the
// bundled database (its demonstration region around Seattle), an empty routes directory, the
// plan and the messages reset before each test; files written into the routes directory.
#ifndef TESTS_ZELK_PLAN_FOREIGN_ROUTES_FIXTURE_H
#define TESTS_ZELK_PLAN_FOREIGN_ROUTES_FIXTURE_H

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/zelk/fixture.h"
#include "zelk/lists.h"

class ForeignRouteTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        routes_ = dir_.path() + "/ROUTES";
        ASSERT_EQ(mkdir(routes_.c_str(), 0755), 0);
        ASSERT_EQ(ZELK_HostConfigure(BundledDatabase().c_str(), routes_.c_str(), 98), 1);
        ZELK_FplClear();
        nav = ZELK_GetNAVData();
        ClearMessages();
        memset(nav->RteName, 0, sizeof nav->RteName);
        PlaceAircraft(47.4, -122.3);
    }
    void TearDown() override { ZELK_FplClear(); }

    void Write(const std::string &file, const std::string &text) const
    {
        FILE *f = fopen((routes_ + "/" + file).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
    // Empties the routes directory (its files; the export folder stays).
    void RemoveFiles() const
    {
        std::string command = "find '" + routes_ + "' -maxdepth 1 ! -type d -delete";
        ASSERT_EQ(system(command.c_str()), 0);
    }
    void ClearMessages()
    {
        memset(nav->MsgLines, 0, sizeof nav->MsgLines);
        nav->MsgPending = 0;
    }
    // The messages, newest first, joined by '|'.
    std::string Messages() const
    {
        std::string text;
        for (const auto &line : nav->MsgLines) {
            if (line[0] == '\0') continue;
            if (!text.empty()) text += '|';
            text += line;
        }
        return text;
    }
    // The plan as "IDENT IDENT ...".
    static std::string PlanIdents()
    {
        std::string text;
        for (int i = 0; i < ZELK_FplGetNWpts(); i++)
            text += (i ? " " : "") + std::string(ZELK_FplGetWpt(i)->Ident);
        return text;
    }
    // Loads `text` as the file `file` (listed as `name`): the plan's identifiers, or
    // "REFUSED" when it was refused as damaged.
    std::string Load(const std::string &file, const std::string &text, const char *name)
    {
        Write(file, text);
        ClearMessages();
        ZELK_FplHDLoad(name);
        return Messages().find("ROUTE FILE DAMAGED") != std::string::npos ? "REFUSED" : PlanIdents();
    }
    // KSEA OLM KPDX as the plan, from the database.
    static void SetPlan()
    {
        ZELK_FplClear();
        const double places[][2] = {{47.449, -122.311}, {46.97, -122.90}, {45.59, -122.60}};
        const char *idents[] = {"KSEA", "OLM", "KPDX"};
        for (int i = 0; i < 3; i++) ZELK_FplNewWpt(DatabaseRecord(idents[i], places[i][0], places[i][1]), i);
    }
    // The database waypoint of `ident` nearest the point (degrees), as a record.
    static WptRecord DatabaseRecord(const char *ident, double northDeg, double eastDeg)
    {
        WptRecord w{};
        int32_t index = zelk::MatchWaypoint(ident, Lat(northDeg), Lon(eastDeg), 5, -1);
        if (index >= 0) zelk::FillFromDatabase((uint32_t)index, &w);
        return w;
    }

    TempDir dir_;
    std::string routes_;
    NavData *nav = nullptr;
};

#endif

// binding_test.cpp - the built library as a host and the gauge see it: ZELK.so opened with
// dlopen, every entry point of the database part and the host hooks looked up by name and
// called through the pointers.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdint.h>
#include <string.h>

#include <string>

#include "shell/navlib.h"

namespace {

typedef int32_t (*HostConfigureFn)(const char *, const char *, int32_t);
typedef int32_t (*HostClickCountFn)(void);

// The entry points this part of the library defines, with the names the gauge binds.
const char *const EntryPoints[] = {
    "ZELK_GetNAVData",     "ZELK_SetPower",       "ZELK_SetAutoPilot",   "ZELK_PlaySound",
    "ZELK_AddMessage",     "ZELK_FindMagVar",     "ZELK_CalcDefWpt",     "ZELK_CalcWptDistance",
    "ZELK_CalcWptBearing", "ZELK_WptToDouble",    "ZELK_GetStringPos",   "ZELK_GetFSDateTime",
    "ZELK_GetNearestWpt",  "ZELK_FindAllWpts",    "ZELK_FindRegionWpts", "ZELK_TestRegionWpts",
    "ZELK_GetWptInfos",    "ZELK_FindRwys",       "ZELK_FindNames",      "ZELK_FindTrans",
    "ZELK_FindAirways",    "ZELK_LoadAirwayWpts", "ZELK_HostConfigure",  "ZELK_HostRoutesDir",
    "ZELK_HostClickCount",
};

class Binding : public ::testing::Test {
  protected:
    void SetUp() override
    {
        library_ = dlopen(ZELK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library_, nullptr) << dlerror();
    }
    void TearDown() override
    {
        if (library_ != nullptr) dlclose(library_);
    }
    template <class F>
    F Entry(const char *name)
    {
        return reinterpret_cast<F>(dlsym(library_, name));
    }
    void *library_ = nullptr;
};

TEST_F(Binding, EveryEntryPointIsExportedByName)
{
    for (const char *name : EntryPoints) EXPECT_NE(dlsym(library_, name), nullptr) << name;
    // Internals stay inside (the object files are built with hidden visibility).
    EXPECT_EQ(dlsym(library_, "_ZN4zelk3NavEv"), nullptr);
}

TEST_F(Binding, TheEntryPointsWorkThroughThePointers)
{
    auto configure = Entry<HostConfigureFn>("ZELK_HostConfigure");
    auto getNavData = Entry<ZELK_GetNAVData_fn>("ZELK_GetNAVData");
    auto findAll = Entry<ZELK_FindAllWpts_fn>("ZELK_FindAllWpts");
    auto nearest = Entry<ZELK_GetNearestWpt_fn>("ZELK_GetNearestWpt");
    auto infos = Entry<ZELK_GetWptInfos_fn>("ZELK_GetWptInfos");
    auto setPower = Entry<ZELK_SetPower_fn>("ZELK_SetPower");
    auto playSound = Entry<ZELK_PlaySound_fn>("ZELK_PlaySound");
    auto clicks = Entry<HostClickCountFn>("ZELK_HostClickCount");
    ASSERT_TRUE(configure && getNavData && findAll && nearest && infos && setPower && playSound && clicks);

    ASSERT_EQ(configure(ZELK_SOURCE_DIR "/data/navdb", "", 2000), 1);
    NavData *nav = getNavData();
    ASSERT_NE(nav, nullptr);
    EXPECT_LE(reinterpret_cast<uintptr_t>(nav) + sizeof *nav, uintptr_t(0xFFFFFFFFu));
    EXPECT_EQ(nav->SimVersion, 2000);
    setPower(1);
    EXPECT_EQ(nav->PowerOn, 1);
    int32_t before = clicks();
    playSound(0);
    EXPECT_EQ(clicks(), before + 1);

    EXPECT_EQ(findAll("KSEA     "), 1);
    ASSERT_NE(nav->CurFoundWpt.get(), nullptr);
    EXPECT_STREQ(infos(*nav->CurFoundWpt).State, "WA");  // a 120-byte record by value, 53 back
    WptRecord near = nearest(0, nav->CurFoundWpt->Lat, nav->CurFoundWpt->Lon);
    EXPECT_STREQ(near.Ident, "KSEA");
}

}  // namespace

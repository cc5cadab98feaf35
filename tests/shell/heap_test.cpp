// The gauge allocates nothing on the heap after install: across a power cycle, typing, page
// changes, every page key and 100 ticks.
#include <stddef.h>

#include <new>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "tests/support/gauge_fixture.h"

namespace {

using HeapTest = GaugeTest;

TEST_F(HeapTest, NoAllocationAfterInstall)
{
    ASSERT_GE(HeapAllocations(), 0) << "the counting allocator is linked";
    long start = HeapAllocations();
    // Called through volatile pointers: an optimiser may drop a plain `delete new int` pair.
    void *(*volatile allocate)(size_t) = ::operator new;
    void (*volatile release)(void *) = ::operator delete;
    release(allocate(sizeof(int)));
    ASSERT_EQ(HeapAllocations(), start + 1) << "and counts";
    fake::SetPlan({"KSEA", "SEA", "OLM", "KPDX"});
    nav().ToWpt = fake::PlanAt(1);
    Install(false);
    long before = HeapAllocations();

    PowerOn();
    for (int code :
         {KEY_NAV,  KEY_FPL,  KEY_L2,   KEY_K,    KEY_S,    KEY_E,     KEY_A,    KEY_BACK, KEY_ENTER,
          KEY_DTO,  KEY_TUNE, KEY_1,    KEY_1,    KEY_8,    KEY_ENTER, KEY_DATA, KEY_VNAV, KEY_FUEL,
          KEY_NEXT, KEY_PERF, KEY_PREV, KEY_MENU, KEY_LIST, KEY_MSG,   KEY_R5,   KEY_L1,   KEY_R1})
        Press(code);
    Tick(100);
    Press(KEY_ONOFF);
    Press(KEY_R5);  // OFF->
    Tick();
    Press(KEY_ONOFF);
    Tick(5);

    EXPECT_EQ(HeapAllocations(), before);
}

}  // namespace

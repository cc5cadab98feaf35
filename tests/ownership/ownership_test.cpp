// ownership_test.cpp - the gauge writes no NavData byte outside the fields it owns.
//
// Drives the real gauge over the fake library through every page (each line-select key with
// the kinds of entry the pages take, then the paging keys) and long fixed runs of keys and
// ticks, with the check of ownership_check.h around every step.
#include <string>
#include <vector>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "panelsim/host/panel_host.h"
#include "tests/fuzz/cdu_world.h"
#include "tests/ownership/ownership_check.h"
#include "tests/support/gauge_fixture.h"

namespace {

using ownership::PageName;

class NavDataOwnership : public GaugeTest {
  protected:
    void SetUp() override
    {
        GaugeTest::SetUp();
        cduworld::Build();
        ownership::Start();
        // The simulator's state, so that sampling writes show.
        panelhost::SetVar(6, 14);
        panelhost::SetVar(7, 25);
        panelhost::SetVar(8, 180);
        panelhost::SetVar(9, 1998);
        panelhost::SetVar(81, 123.0);
        panelhost::SetVar(71, 47.45 / 8.998425275576774e-06);
        panelhost::SetVar(73, 1500);
        panelhost::SetVar(82, 340);
        panelhost::SetVar(343, 20);
        panelhost::SetVar(344, 270);
        panelhost::SetVar(341, 5);
        panelhost::SetVar(303, 1000);
    }

    void TearDown() override
    {
        for (const std::string &failure : ownership::Failures()) ADD_FAILURE() << failure;
        GaugeTest::TearDown();
    }

    std::string lastStep_;

    // Installs with the library's words set first, so that only the gauge's writes show.
    void InstallChecked(bool powered)
    {
        nav().PowerOn = powered;
        nav().SimVersion = 0;  // what Install() sets
        ownership::Accept();
        Run(
            "install", [&] { Install(powered); }, false);
    }

    template <typename Fn>
    void Run(const std::string &what, Fn action, bool tick)
    {
        lastStep_ = what;
        ownership::BeginStep(what, tick);
        action();
        ownership::EndStep();
    }

    void Key(int code)
    {
        Run(
            std::string(KeyTable[code].name) + " on " + PageName(Page.CurrentPage), [&] { Press(code); },
            false);
    }
    void Keys(std::initializer_list<int> codes)
    {
        for (int code : codes) Key(code);
    }
    void Text(const char *text)
    {
        Run(
            std::string("typing ") + text + " on " + PageName(Page.CurrentPage), [&] { Type(text); }, false);
    }
    void Second()
    {
        Run(
            std::string("tick on ") + PageName(Page.CurrentPage), [&] { Tick(); }, true);
    }
    void Enter(int page)
    {
        Run(
            std::string("EnterPage ") + PageName(page), [&] { EnterPage(page); }, false);
    }

    // Every page entered; on each every line-select key with the kinds of entry the pages
    // take, then the paging keys.
    void EveryPage()
    {
        static const char *const entries[] = {"1", "2", "KSEA", "SEA", "250", "-5", "12345", "N4730"};
        for (int page = PAGE_CREDIT; page < PAGE_COUNT; page++) {
            for (int lsk = KEY_L1; lsk <= KEY_R5; lsk++) {
                for (const char *entry : entries) {
                    if (Page.CurrentPage != page) Enter(page);
                    if (Page.CurrentPage == PAGE_NONE) Key(KEY_ONOFF);
                    Key(lsk);
                    Text(entry);
                    Key(KEY_ENTER);
                    Key(lsk);
                    Second();
                }
            }
            Enter(page);
            Keys({KEY_NEXT, KEY_NEXT, KEY_PREV, KEY_BACK, KEY_MSG});
            Second();
        }
    }

    // A long run of keys chosen by a fixed generator: mostly entries and line-select keys,
    // with page keys, ENTER, BACK, ticks and (unless left out) the power key among them.
    void Wander(int steps, unsigned *seed, bool powerKey = true)
    {
        for (int i = 0; i < steps; i++) {
            *seed = *seed * 1103515245u + 12345u;
            unsigned pick = (*seed >> 8) % 100, choice = *seed >> 16;
            if (pick < 30)
                Key(KEY_0 + (int)(choice % 10));
            else if (pick < 45)
                Key(KEY_A + (int)(choice % 26));
            else if (pick < 65)
                Key(KEY_L1 + (int)(choice % 10));
            else if (pick < 77)
                Key(KEY_DATA + (int)(choice % 12));
            else if (pick < 85)
                Key(KEY_ENTER);
            else if (pick < 88)
                Key(KEY_BACK);
            else if (pick < 89)
                Key(KEY_PLUSMINUS);
            else if (pick < 90 && powerKey)
                Key(KEY_ONOFF);
            else
                Second();
        }
    }
};

TEST_F(NavDataOwnership, EveryPageWritesOnlyItsFields)
{
    InstallChecked(false);
    Key(KEY_ONOFF);
    for (int i = 0; i < 4; i++) Second();
    EveryPage();
    unsigned seed = 1;
    Wander(20000, &seed);
}

TEST_F(NavDataOwnership, InstalledWhilePoweredAndAfterPowerCycles)
{
    unsigned seed = 7;
    InstallChecked(true);
    Wander(5000, &seed);
    Run(
        "kill", [&] { Kill(); }, false);
    InstallChecked(true);
    Wander(5000, &seed);
}

// Another unit holds the sampling role: nothing is sampled and the word stays until power-off.
TEST_F(NavDataOwnership, AnotherUnitSamplingIsLeftAlone)
{
    nav().SamplingOn = 2;
    InstallChecked(true);
    unsigned seed = 100;
    for (int i = 0; i < 5000; i++) {
        if (Page.CurrentPage == PAGE_POWER_OFF) Key(KEY_NAV);  // stays powered
        Wander(1, &seed, false);
        ASSERT_NE(nav().PowerOn, 0) << "after " << lastStep_;
        ASSERT_EQ(nav().SamplingOn, 2) << "after " << lastStep_;
    }
}

}  // namespace

// module.cpp - ZELK as a simulator module: the exported Linkage the simulator reads from every
// file in its MODULES folder.
//
// The start routine configures the defaults (the database in MODULES\navdb under the current
// directory, the routes in ROUTES) and starts the once-a-second guidance update on the
// simulator's thread, with a window-less timer like the gauge's; the end routine stops it. Each
// update is given the time since the last one, from the clock the timer routine receives. A
// host that drives the library itself (panelsim's tests) calls the hooks of zelk_host.h instead.
#include <string.h>

#include <string>

#include "platform/panel_api.h"
#include "zelk/arena.h"
#include "zelk/zelk_host.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>

#include "platform/host_timer.h"
#pragma weak PanelHostSetTimer
#pragma weak PanelHostKillTimer
#endif

PANEL_EXPORT GaugesLinkage Linkage;

namespace {

const uint32_t UpdatePeriodMs = 1000;
const int32_t SimulatorVersion = 98;  // what NavData.SimVersion reports until a host says otherwise

uintptr_t updateTimer;  // 0 = not running
uint32_t lastUpdateMs;  // the clock at the last update
bool updatedOnce;

// The timer routine: the elapsed time from the clock it is given (the tick count on Windows).
#if defined(_WIN32)
VOID CALLBACK UpdateTick(HWND, UINT, UINT_PTR, DWORD timeMs)
#else
void UpdateTick(void *, uint32_t, uintptr_t, uint32_t timeMs)
#endif
{
    uint32_t elapsedMs = updatedOnce ? (uint32_t)(timeMs - lastUpdateMs) : UpdatePeriodMs;
    lastUpdateMs = (uint32_t)timeMs;
    updatedOnce = true;
    ZELK_HostUpdate(elapsedMs / 1000.0);
}

std::string DefaultDatabaseDir(void)
{
#if defined(_WIN32)
    char here[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(sizeof here, here);
    std::string dir = length > 0 && length < sizeof here ? std::string(here, length) : std::string(".");
    return dir + "\\MODULES\\navdb";
#else
    char here[4096];
    std::string dir = getcwd(here, sizeof here) != nullptr ? std::string(here) : std::string(".");
    return dir + "/MODULES/navdb";
#endif
}

void PANEL_CALL ModuleStart(void)
{
    ZELK_HostConfigure(DefaultDatabaseDir().c_str(), nullptr, SimulatorVersion);
    if (updateTimer != 0) return;
    updatedOnce = false;
#if defined(_WIN32)
    updateTimer = SetTimer(nullptr, 0, UpdatePeriodMs, UpdateTick);
#else
    updateTimer = PanelHostSetTimer != nullptr ? PanelHostSetTimer(UpdatePeriodMs, UpdateTick) : 0;
#endif
}

void PANEL_CALL ModuleEnd(void)
{
    if (updateTimer == 0) return;
#if defined(_WIN32)
    KillTimer(nullptr, updateTimer);
#else
    if (PanelHostKillTimer != nullptr) PanelHostKillTimer(updateTimer);
#endif
    updateTimer = 0;
}

}  // namespace

// A simulator module with no gauge.
GaugesLinkage Linkage = {{GAUGE_MODULE_ID, ModuleStart, ModuleEnd, 0, 0, 0}, {nullptr, nullptr}};

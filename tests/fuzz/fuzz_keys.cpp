// fuzz_keys.cpp - key, tick and power sequences on the real CDU gauge with the fake library.
//
// The gauge's code runs in-process under the panel host runtime, as in the page tests, over
// the world of cdu_world.h. The first byte chooses how the unit starts (powered or not, the
// face size, the simulator version); each following byte is one step:
//   0..62   the key of that code, clicked at its centre through the mouse areas
//   63..71  one second of simulated time (the gauge's timer)
//   72      ten seconds
//   73      the library switches the unit's power (ZELK_SetPower of the other state)
//   74      the simulator's power inhibit (variable 279) toggled
//   75      the gauge killed and installed again
//   76      every simulator variable huge (+-1e300), 77 every one NaN, 78 every one 0
//   79      the library's computed values extreme: distances, bearings, speeds, guidance
//           figures and the plan's legs and times at +-1e300, NaN or the int32 limits
//   80..    the key of (byte - 80) modulo 63
// Start byte bit 4 gives every library text its full width (cduworld::LongTexts).
// After every step each line must hold at most 25 characters before its NUL, every highlight
// must lie within columns 0..24, and nothing may have been written past a line's buffer.
// Built with FUZZ_OWNERSHIP (the keys_ownership harness), each step also runs the NavData
// ownership check of tests/ownership: no byte the gauge does not own may change.
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "cdu/keypad.h"
#include "cdu/screen.h"
#include "module/kavrin.h"
#include "panelsim/host/panel_host.h"
#include "shell/elements.h"
#include "shell/host.h"
#include "shell/keypad_layout.h"
#include "tests/fuzz/cdu_world.h"
#include "tests/support/fake_zelk.h"
#if defined(FUZZ_OWNERSHIP)
#include "cdu/page_manager.h"
#include "tests/ownership/ownership_check.h"
#endif

extern "C" const ModuleResource ModuleResources[];
extern "C" void ZELK_SetPower(int32_t on);

namespace {

enum { MaxSteps = 4096 };

GaugeHeader *gauge;
void *fakeCalcTime;  // the fake's own ZELK_CalcTime
bool installed;
panelhost::PanelSize installSize;

[[noreturn]] void Fail(int step, const char *what, int line)
{
    fprintf(stderr, "fuzz_keys: step %d: line %d: %s\n", step, line, what);
    for (int n = 1; n <= LINE_COUNT; n++) {
        const char *text = LineText(n);
        fprintf(stderr, "  %02d %3d %3d |%.40s|\n", n, LineElements[n - 1].sel_str,
                LineElements[n - 1].sel_end, text != nullptr ? text : "<none>");
    }
    abort();
}

void CheckScreen(int step)
{
    if (!installed) return;
    for (int line = 1; line <= LINE_COUNT; line++) {
        const char *text = LineText(line);
        if (text == nullptr) Fail(step, "no text buffer while installed", line);
        if (memchr(text, '\0', 26) == nullptr) Fail(step, "longer than 25 characters", line);
        int start = LineElements[line - 1].sel_str, end = LineElements[line - 1].sel_end;
        bool none = start == -1 && end == -1;
        if (!none && !(start >= 0 && start <= end && end <= 24))
            Fail(step, "highlight outside columns 0..24", line);
    }
    if (!panelhost::TextGuardsIntact()) Fail(step, "a write went past the end of a line buffer", 0);
}

// Brackets one step for the ownership check; without it these do nothing.
void BeginStep(uint8_t b)
{
#if defined(FUZZ_OWNERSHIP)
    char what[64];
    snprintf(what, sizeof what, "byte %u on %s", b, ownership::PageName(Page.CurrentPage));
    ownership::BeginStep(what, b >= KEY_COUNT && b <= 72);
#else
    (void)b;
#endif
}

void EndStep(int step)
{
#if defined(FUZZ_OWNERSHIP)
    ownership::EndStep();
    if (!ownership::Failures().empty()) Fail(step, ownership::Failures()[0].c_str(), 0);
#else
    (void)step;
#endif
}

// The harness's own writes into NavData (not the gauge's).
void AcceptWrites()
{
#if defined(FUZZ_OWNERSHIP)
    ownership::Accept();
#endif
}

void SetEverySimVar(double first, double second)
{
    for (uint32_t id = 0; id < panelhost::VAR_LIMIT; id++) panelhost::SetVar(id, id % 2 ? first : second);
}

// The library's own results pushed to the limits a careless computation could give.
void ExtremeLibraryValues(unsigned variant)
{
    const double values[] = {1e300, -1e300, NAN, 2147483648.0, -0.0};
    double v = values[variant % 5], w = values[(variant + 1) % 5];
    NavData &nav = fake::Data();
    nav.ToDist = nav.Esad = nav.VnavPposDist = v;
    nav.ToBearing = nav.DriftAngle = nav.HeadWind = w;
    nav.CrossTrack = v;
    nav.GroundSpeed = nav.TrueAirspeed = w;
    nav.VnavPposValue = v;
    nav.ApLateralValue = nav.ApVerticalValue1 = nav.ApVerticalValue2 = w;
    for (int i = 0; i < fake::PlanCount(); i++) {
        WptRecord *wpt = fake::PlanAt(i);
        wpt->Course = v;
        wpt->LegDist = w;
        wpt->MagVar = v;
        wpt->EteHours = wpt->EtaHour = variant % 2 ? INT32_MAX : INT32_MIN;
        wpt->EteMinutes = wpt->EtaMinute = variant % 2 ? INT32_MIN : INT32_MAX;
    }
    fake::SetMagVar(v);
    fake::SetFlightDistance(w);
}

// The fake's ZELK_CalcTime does plain int arithmetic, fine for its tables but not for the
// extremes above; outside a sane range the times become 0, as the fake does for no speed.
void SaneCalcTime(WptRecord *from, WptRecord *to, double distance, double groundSpeed)
{
    const NavData &nav = fake::Data();
    double minutes = distance / groundSpeed * 60;
    bool sane =
        groundSpeed <= 0 ||
        (fabs(minutes) < 1e8 &&
         (from != nullptr
              ? from->EtaHour >= 0 && from->EtaHour < 24 && from->EtaMinute >= 0 && from->EtaMinute < 60
              : nav.SimHour >= 0 && nav.SimHour < 1000000 && nav.SimMinute >= 0 && nav.SimMinute < 1000000));
    if (sane) {
        reinterpret_cast<ZELK_CalcTime_fn>(fakeCalcTime)(from, to, distance, groundSpeed);
    } else if (to != nullptr) {
        to->EteHours = to->EteMinutes = to->EtaHour = to->EtaMinute = 0;
    }
}

void Install()
{
    panelhost::SetInstallSize(installSize);
    panelhost::InstallGauge(gauge, const_cast<ModuleResource *>(ModuleResources));
    installed = true;
}

void Kill()
{
    panelhost::KillGauge(gauge);
    installed = false;
}

void PressKey(int code)
{
    panelhost::PanelSize face = panelhost::FaceSize(gauge);
    if (face.width <= 0 || face.height <= 0) return;
    const KeyLayout &key = KeyTable[code];
    int x = (int)(key.x / (382.0 / face.width)), y = (int)(key.y / (420.0 / face.height));
    int w = (int)(KEY_WIDTH / (382.0 / face.width)), h = (int)(KEY_HEIGHT / (420.0 / face.height));
    panelhost::Click(gauge, PixPoint{x + w / 2, y + h / 2});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    fake::Reset();
    panelhost::Reset();
    panelhost::Module module{&Linkage, &ImportTable, const_cast<ModuleResource *>(ModuleResources), nullptr};
    if (!panelhost::AttachModule(&module)) abort();
    gauge = Linkage.gauge_header_ptr[0];
    cduworld::Build();
    if (data[0] & 16) cduworld::LongTexts();
    fakeCalcTime = fake::EntryPoint("ZELK_CalcTime");
    fake::OverrideEntryPoint("ZELK_CalcTime", reinterpret_cast<void *>(&SaneCalcTime));
#if defined(FUZZ_OWNERSHIP)
    ownership::Start();
#endif

    // Start: bit 0 powered, bit 1 area-relative clicks of version 2000, bits 2..3 the face size.
    static const panelhost::PanelSize sizes[] = {{0, 0}, {191, 210}, {764, 840}, {300, 420}};
    uint8_t start = data[0];
    NavData &nav = fake::Data();
    nav.PowerOn = start & 1;
    nav.SimVersion = start & 2 ? 2000 : 98;
    panelhost::SetAreaRelativeClicks(nav.SimVersion == 2000);
    installSize = sizes[(start >> 2) & 3];
    int64_t inhibit = 0;
    unsigned extremes = 0;
    AcceptWrites();
    BeginStep(75);
    Install();
    EndStep(0);
    CheckScreen(0);

    size_t steps = size - 1 < (size_t)MaxSteps ? size - 1 : (size_t)MaxSteps;
    for (size_t i = 1; i <= steps; i++) {
        uint8_t b = data[i];
        if (b == 73 || b == 79) {  // the library acts on its own, outside any step of the gauge
            if (b == 73)
                ZELK_SetPower(nav.PowerOn == 0);
            else
                ExtremeLibraryValues(extremes++);
            AcceptWrites();
            continue;
        }
        BeginStep(b);
        if (b < KEY_COUNT)
            PressKey(b);
        else if (b <= 71)
            panelhost::AdvanceTime(1000);
        else if (b == 72)
            panelhost::AdvanceTime(10000);
        else if (b == 74)
            panelhost::SetVarBits(279, inhibit = !inhibit);
        else if (b == 76)
            SetEverySimVar(1e300, -1e300);
        else if (b == 77)
            SetEverySimVar(NAN, NAN);
        else if (b == 78)
            SetEverySimVar(0, 0);
        else if (b == 75) {
            if (installed) Kill();
            Install();
        } else
            PressKey((b - 80) % KEY_COUNT);
        EndStep((int)i);
        CheckScreen((int)i);
    }
    if (installed) {
        BeginStep(75);
        Kill();
        EndStep((int)steps + 1);
    }
    return 0;
}

// panel.cpp - the panel (panel.h): the simulator directory made and removed, the two gauge
// modules loaded and their gauges installed, clicks at keys and pixels, and the simulated
// second.
//
// The host runtime hands every key event a gauge sends to RecordEvent, the listener set here:
// the event is kept for the script's `events` and goes on to the aircraft flown.
#include "panelsim/panel.h"

#include <string.h>

#include "panelsim/aircraft.h"
#include "panelsim/event_log.h"
#include "panelsim/flown_aircraft.h"
#include "panelsim/nav_library.h"
#include "panelsim/sim_files.h"
#include "panelsim/track.h"
#include "shell/keypad_layout.h"

namespace {

// The gauge module files, as a simulator names them.
#if defined(_WIN32)
const char CduFile[] = "kavrin.gau", SwitchFile[] = "velmora.gau";
#else
const char CduFile[] = "kavrin.so", SwitchFile[] = "velmora.so";
#endif

std::string startDir;   // where the program was started
std::string simDir;     // the temporary simulator directory, "" = none
std::string routesDir;  // the stored routes in use
panelhost::Module cduModule, switchModule;
GaugeHeader *cdu, *coordSwitch;
bool cduInstalled, switchInstalled;
panelhost::PanelSize cduSize;
EventLog events(PANEL_EVENTS_KEPT);  // received, not yet taken

// Creates the temporary simulator directory with its GAUGES and MODULES folders, the database
// at MODULES/navdb (with the X-Plane data as its folder `xplane` when given: the database's
// own entries beside it) and, unless the routes live elsewhere, ROUTES.
bool MakeSimDir(const PanelConfig &config, std::string *error)
{
    simDir = MakeTempSimDir(error);
    if (simDir.empty()) return false;
    RemoveOnInterrupt(simDir);
    // The gauge finds the library through the current directory, at most 255 characters.
    if (simDir.size() > 200) {
        *error = "the simulator directory path is too long: " + simDir + " (set TMPDIR to a shorter one)";
        return false;
    }
    if (!MakeDir(PathJoin(simDir, "GAUGES"), error) || !MakeDir(PathJoin(simDir, "MODULES"), error))
        return false;
    std::string navdb = PathJoin(PathJoin(simDir, "MODULES"), "navdb");
    if (!config.dbDir.empty() && config.xplaneDir.empty() && !PlaceDirectory(config.dbDir, navdb, error))
        return false;
    if (!config.dbDir.empty() && !config.xplaneDir.empty() &&
        !PlaceDirectoryWith(config.dbDir, navdb, "xplane", config.xplaneDir, error))
        return false;
    routesDir = config.routesDir;
    if (routesDir.empty()) {
        routesDir = PathJoin(simDir, "ROUTES");
        if (!MakeDir(routesDir, error)) return false;
    }
    return true;
}

bool LoadGauge(const PanelConfig &config, const char *file, panelhost::Module *module, GaugeHeader **gauge,
               std::string *error)
{
    std::string target = PathJoin(PathJoin(simDir, "GAUGES"), file);
    if (!CopyModuleFile(PathJoin(config.moduleDir, file), target, error)) return false;
    char message[512];
    if (!panelhost::LoadGaugeModule(target.c_str(), module, message, sizeof message)) {
        *error = message;
        return false;
    }
    *gauge = module->linkage->gauge_header_ptr[0];
    return true;
}

void RecordEvent(uint32_t id, uint32_t value)
{
    events.Add(panelhost::KeyEvent{id, value});
    panelhost::ClearEvents();  // the log above keeps them
    FlownOnEvent(id, value);
}

void ClickAt(GaugeHeader *gauge, int x, int y)
{
    panelhost::Click(gauge, PixPoint{x, y});
}

}  // namespace

bool PanelStart(const PanelConfig &config, std::string *error)
{
    startDir = CurrentDir();
    if (startDir.empty()) {
        *error = "cannot read the current directory";
        return false;
    }
    panelhost::Reset();
    AircraftReset();
    TrackReset();
    AircraftSetSimVersion(config.simVersion);
    panelhost::SetEventListener(RecordEvent);
    panelhost::SetAreaRelativeClicks(config.simVersion == 2000);
    if (!MakeSimDir(config, error)) return false;
    if (!ChangeDir(simDir, error)) return false;
    LibrarySetup library{config.moduleDir, PathJoin(simDir, "MODULES"), config.dbDir, routesDir,
                         config.simVersion};
    if (!config.noLibrary && !LibraryLoad(library, error)) return false;
    if (!LoadGauge(config, CduFile, &cduModule, &cdu, error)) return false;
    if (!LoadGauge(config, SwitchFile, &switchModule, &coordSwitch, error)) return false;
    FlownServe();
    cduSize = config.size;
    PanelInstallCdu();
    panelhost::SetInstallSize(panelhost::PanelSize{0, 0});
    panelhost::InstallGauge(coordSwitch, switchModule.resources);
    switchInstalled = true;
    return true;
}

void PanelStop(void)
{
    if (cduInstalled) PanelKillCdu();
    if (switchInstalled) panelhost::KillGauge(coordSwitch);
    switchInstalled = false;
    cdu = coordSwitch = nullptr;
    // The panel is closing: each module's end routine, then the file is unloaded, the
    // library last (the gauge is bound to it).
    panelhost::UnloadModule(&cduModule);
    panelhost::UnloadModule(&switchModule);
    LibraryUnload();
    panelhost::SetEventListener(nullptr);
    std::string ignored;
    if (!startDir.empty()) ChangeDir(startDir, &ignored);  // the directory below is removed by its full path
    if (!simDir.empty()) {
        RemoveOnInterrupt("");
        RemoveCreated(simDir);
        simDir.clear();
    }
}

std::string PanelUserPath(const std::string &name)
{
    return name[0] != '/' ? startDir + "/" + name : name;
}

const std::string &PanelSimDir(void)
{
    return simDir;
}

bool PanelInstallCdu(void)
{
    if (cduInstalled || cdu == nullptr) return false;
    panelhost::SetInstallSize(cduSize);
    panelhost::InstallGauge(cdu, cduModule.resources);
    panelhost::SetInstallSize(panelhost::PanelSize{0, 0});
    cduInstalled = true;
    return true;
}

bool PanelKillCdu(void)
{
    if (!cduInstalled) return false;
    panelhost::KillGauge(cdu);
    cduInstalled = false;
    return true;
}

bool PanelCduInstalled(void)
{
    return cduInstalled;
}

GaugeHeader *PanelCdu(void)
{
    return cdu;
}

GaugeHeader *PanelSwitch(void)
{
    return coordSwitch;
}

bool PanelSwitchInstalled(void)
{
    return switchInstalled;
}

const void *PanelCduResources(void)
{
    return cduModule.resources;
}

const void *PanelSwitchResources(void)
{
    return switchModule.resources;
}

int PanelKeyCode(const char *name)
{
    for (int code = 0; code < KEY_COUNT; code++)
        if (strcmp(KeyTable[code].name, name) == 0) return code;
    return -1;
}

void PanelPressKey(int code)
{
    panelhost::PanelSize face = panelhost::FaceSize(cdu);
    if (code < 0 || code >= KEY_COUNT || face.width <= 0 || face.height <= 0) return;
    // The key's rectangle as the gauge lays it out for the installed face, and its centre.
    const KeyLayout &key = KeyTable[code];
    double fx = 382.0 / face.width, fy = 420.0 / face.height;
    int x = (int)(key.x / fx), y = (int)(key.y / fy);
    int width = (int)(KEY_WIDTH / fx), height = (int)(KEY_HEIGHT / fy);
    ClickAt(cdu, x + width / 2, y + height / 2);
}

void PanelClickCdu(int x, int y)
{
    ClickAt(cdu, x, y);
}

void PanelClickSwitch(void)
{
    panelhost::PanelSize face = panelhost::FaceSize(coordSwitch);
    ClickAt(coordSwitch, face.width / 2, face.height / 2);
}

void PanelTick(void)
{
    FlownStep();
    FlownServe();
    panelhost::AdvanceTime(1000);  // the library's update first: its timer was started first
    TrackRecord();
    PanelFrame();
}

void PanelFrame(void)
{
    for (GaugeHeader *gauge : {cduInstalled ? cdu : nullptr, switchInstalled ? coordSwitch : nullptr}) {
        if (gauge == nullptr) continue;
        if (gauge->update_routine != nullptr) gauge->update_routine();
        if (gauge->generate_routine != nullptr) gauge->generate_routine(0);
        if (gauge->draw_routine != nullptr) gauge->draw_routine();
    }
}

void PanelServe(void)
{
    FlownServe();
}

const StringElement *PanelLine(int n)
{
    if (!cduInstalled || cdu == nullptr || cdu->elements_list == nullptr || cdu->elements_list[0] == nullptr)
        return nullptr;
    ElementHeader **children = cdu->elements_list[0]->next_element;
    if (children == nullptr) return nullptr;
    int found = 0;
    for (ElementHeader **child = children; *child != nullptr; child++) {
        if ((*child)->element_type != ELEMENT_TYPE_STRING) continue;
        if (++found == n) return reinterpret_cast<const StringElement *>(*child);
    }
    return nullptr;
}

std::vector<panelhost::KeyEvent> PanelTakeEvents(long *dropped)
{
    std::vector<panelhost::KeyEvent> taken;
    long lost = events.Take(&taken);
    if (dropped != nullptr) *dropped = lost;
    return taken;
}

int PanelSwitchImage(void)
{
    if (!switchInstalled || coordSwitch->elements_list == nullptr || coordSwitch->elements_list[0] == nullptr)
        return -1;
    ElementHeader **children = coordSwitch->elements_list[0]->next_element;
    for (ElementHeader **child = children; child != nullptr && *child != nullptr; child++)
        if ((*child)->element_type == ELEMENT_TYPE_ICON)
            return panelhost::IconImage(reinterpret_cast<IconElement *>(*child));
    return -1;
}

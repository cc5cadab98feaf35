// panel.cpp - the simulator directory, the modules and gauges, and the simulated second.
#include "panelsim/panel.h"

#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "panelsim/aircraft.h"
#include "shell/keypad_layout.h"
#include "shell/navlib.h"

namespace {

// The library's host-only hooks, looked up by name; any of them may be missing.
typedef int32_t (*HostConfigureFn)(const char *databaseDir, const char *routesDir, int32_t simVersion);
typedef void (*HostUpdateFn)(double elapsedSeconds);
typedef int32_t (*HostClickCountFn)(void);

struct Library {
    void *handle;
    ZELK_GetNAVData_fn getNavData;
    ZELK_FplGetNWpts_fn planCount;
    ZELK_FplGetWpt_fn planWpt;
    HostUpdateFn update;
    HostClickCountFn clickCount;
};

std::string startDir;    // where the program was started
std::string simDir;      // the temporary simulator directory, "" = none
std::string routesDir;   // the stored routes in use
bool ownRoutesDir;       // ROUTES was made here (and is removed at stop)
Library library;
panelhost::Module cduModule, switchModule;
GaugeHeader *cdu, *coordSwitch;
bool cduInstalled, switchInstalled;
PanelSize cduSize;
std::vector<panelhost::KeyEvent> events;

std::string Join(const std::string &dir, const char *name)
{
    return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool IsFile(const std::string &path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Copies a module file into the simulator directory.
bool CopyFile(const std::string &from, const std::string &to, std::string *error)
{
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        *error = "cannot read " + from + ": " + strerror(errno);
        return false;
    }
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
    if (out < 0) {
        *error = "cannot create " + to + ": " + strerror(errno);
        close(in);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        ssize_t got = read(in, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (ssize_t done = 0; done < got;) {
            ssize_t put = write(out, buffer + done, (size_t)(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok) break;
    }
    if (close(out) != 0) ok = false;
    close(in);
    if (!ok) *error = "cannot copy " + from + " to " + to + ": " + strerror(errno);
    return ok;
}

// Removes the regular files of a directory we made, then the directory.
void RemoveDir(const std::string &dir)
{
    if (DIR *listing = opendir(dir.c_str())) {
        while (struct dirent *entry = readdir(listing)) {
            std::string path = Join(dir, entry->d_name);
            struct stat info;
            if (lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) unlink(path.c_str());
        }
        closedir(listing);
    }
    rmdir(dir.c_str());
}

// Creates the temporary simulator directory (its real path: the gauge rebuilds the library's
// path from the current directory) with its GAUGES and MODULES folders, NAVDB (a link to the
// database directory) and, unless the routes live elsewhere, ROUTES.
bool MakeSimDir(const PanelConfig &config, std::string *error)
{
    const char *tmp = getenv("TMPDIR");
    std::string pattern = Join(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp", "panelsim-XXXXXX");
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        *error = "cannot create a simulator directory from " + pattern + ": " + strerror(errno);
        return false;
    }
    simDir = name.data();
    if (char *real = realpath(simDir.c_str(), nullptr)) {
        simDir = real;
        free(real);
    }
    // The gauge finds the library through the current directory, at most 255 characters.
    if (simDir.size() > 200) {
        *error = "the simulator directory path is too long: " + simDir + " (set TMPDIR to a shorter one)";
        return false;
    }
    for (const char *sub : {"GAUGES", "MODULES"}) {
        if (mkdir(Join(simDir, sub).c_str(), 0755) != 0) {
            *error = "cannot create " + Join(simDir, sub) + ": " + strerror(errno);
            return false;
        }
    }
    if (!config.dbDir.empty() && symlink(config.dbDir.c_str(), Join(simDir, "NAVDB").c_str()) != 0) {
        *error = "cannot link " + Join(simDir, "NAVDB") + " to " + config.dbDir + ": " + strerror(errno);
        return false;
    }
    routesDir = config.routesDir;
    if (routesDir.empty()) {
        routesDir = Join(simDir, "ROUTES");
        if (mkdir(routesDir.c_str(), 0755) != 0) {
            *error = "cannot create " + routesDir + ": " + strerror(errno);
            return false;
        }
        ownRoutesDir = true;
    }
    return true;
}

template <class Fn>
Fn Lookup(void *handle, const char *name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<uintptr_t>(dlsym(handle, name)));
}

bool LoadLibrary(const PanelConfig &config, std::string *error)
{
    std::string source = Join(config.moduleDir, "ZELK.so");
    if (!IsFile(source)) source = Join(Join(config.moduleDir, "zelk"), "ZELK.so");
    if (!IsFile(source)) {
        *error = "no ZELK.so in " + config.moduleDir + " (build the ZELK target, or use --no-library)";
        return false;
    }
    std::string target = Join(simDir, "MODULES/ZELK.so");
    if (!CopyFile(source, target, error)) return false;
    char message[512];
    // Loaded by its full path, the one the gauge looks for as an already loaded module.
    library.handle = panelhost::LoadLibraryModule(target.c_str(), message, sizeof message);
    if (library.handle == nullptr) {
        *error = message;
        return false;
    }
    library.getNavData = Lookup<ZELK_GetNAVData_fn>(library.handle, "ZELK_GetNAVData");
    library.planCount = Lookup<ZELK_FplGetNWpts_fn>(library.handle, "ZELK_FplGetNWpts");
    library.planWpt = Lookup<ZELK_FplGetWpt_fn>(library.handle, "ZELK_FplGetWpt");
    library.update = Lookup<HostUpdateFn>(library.handle, "ZELK_HostUpdate");
    library.clickCount = Lookup<HostClickCountFn>(library.handle, "ZELK_HostClickCount");
    HostConfigureFn configure = Lookup<HostConfigureFn>(library.handle, "ZELK_HostConfigure");
    if (configure == nullptr) return true;  // a library without the hook keeps its own settings
    std::string database = config.dbDir.empty() ? std::string() : Join(simDir, "NAVDB");
    if (configure(database.c_str(), routesDir.c_str(), config.simVersion) == 0) {
        *error = "the navigation database in " + config.dbDir + " could not be read";
        return false;
    }
    return true;
}

bool LoadGauge(const PanelConfig &config, const char *file, panelhost::Module *module, GaugeHeader **gauge,
               std::string *error)
{
    std::string target = Join(Join(simDir, "GAUGES"), file);
    if (!CopyFile(Join(config.moduleDir, file), target, error)) return false;
    char message[512];
    if (!panelhost::LoadModule(target.c_str(), module, message, sizeof message)) {
        *error = message;
        return false;
    }
    if (module->linkage->gauges == nullptr || module->linkage->gauges[0] == nullptr) {
        *error = std::string(file) + " has no gauge";
        return false;
    }
    *gauge = module->linkage->gauges[0];
    return true;
}

void RecordEvent(uint32_t id, uint32_t value)
{
    events.push_back(panelhost::KeyEvent{id, value});
    panelhost::ClearEvents();  // the list above keeps them all
    AircraftOnEvent(id, value);
}

void ClickAt(GaugeHeader *gauge, int x, int y)
{
    panelhost::Click(gauge, PanelPoint{x, y});
}

}  // namespace

bool PanelStart(const PanelConfig &config, std::string *error)
{
    char here[4096];
    if (getcwd(here, sizeof here) == nullptr) {
        *error = std::string("cannot read the current directory: ") + strerror(errno);
        return false;
    }
    startDir = here;
    panelhost::Reset();
    AircraftReset();
    AircraftSetSimVersion(config.simVersion);
    panelhost::SetEventListener(RecordEvent);
    panelhost::SetAreaRelativeClicks(config.simVersion == 2000);
    if (!MakeSimDir(config, error)) return false;
    if (chdir(simDir.c_str()) != 0) {
        *error = "cannot enter " + simDir + ": " + strerror(errno);
        return false;
    }
    if (!config.noLibrary && !LoadLibrary(config, error)) return false;
    if (!LoadGauge(config, "kavrin.so", &cduModule, &cdu, error)) return false;
    if (!LoadGauge(config, "velmora.so", &switchModule, &coordSwitch, error)) return false;
    AircraftServe();
    cduSize = config.size;
    PanelInstallCdu();
    panelhost::SetInstallSize(PanelSize{0, 0});
    panelhost::InstallGauge(coordSwitch, switchModule.resources);
    switchInstalled = true;
    return true;
}

void PanelStop(void)
{
    if (cduInstalled) PanelKillCdu();
    if (switchInstalled) panelhost::KillGauge(coordSwitch);
    switchInstalled = false;
    // The panel is closing: each module's end routine, as the simulator runs it on unload.
    for (panelhost::Module *module : {&cduModule, &switchModule}) {
        if (module->linkage != nullptr && module->linkage->moduleEnd != nullptr) module->linkage->moduleEnd();
        *module = panelhost::Module{};
    }
    cdu = coordSwitch = nullptr;
    panelhost::SetEventListener(nullptr);
    if (!startDir.empty() && chdir(startDir.c_str()) != 0) {
        // nothing more to do: the directory below is removed by its full path
    }
    if (!simDir.empty()) {
        RemoveDir(Join(simDir, "GAUGES"));
        RemoveDir(Join(simDir, "MODULES"));
        if (ownRoutesDir) RemoveDir(Join(simDir, "ROUTES"));
        unlink(Join(simDir, "NAVDB").c_str());
        rmdir(simDir.c_str());
        simDir.clear();
    }
}

const std::string &PanelStartDir(void)
{
    return startDir;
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
    panelhost::SetInstallSize(PanelSize{0, 0});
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
    PanelSize face = panelhost::FaceSize(cdu);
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
    PanelSize face = panelhost::FaceSize(coordSwitch);
    ClickAt(coordSwitch, face.width / 2, face.height / 2);
}

void PanelTick(void)
{
    AircraftStep();
    AircraftServe();
    if (library.update != nullptr) library.update(1.0);
    panelhost::AdvanceTime(1000);
    PanelFrame();
}

void PanelFrame(void)
{
    for (GaugeHeader *gauge : {cduInstalled ? cdu : nullptr, switchInstalled ? coordSwitch : nullptr}) {
        if (gauge == nullptr) continue;
        if (gauge->update != nullptr) gauge->update();
        if (gauge->generate != nullptr) gauge->generate(0);
        if (gauge->draw != nullptr) gauge->draw();
    }
}

void PanelServe(void)
{
    AircraftServe();
}

const StringElement *PanelLine(int n)
{
    if (!cduInstalled || cdu == nullptr || cdu->elements == nullptr || cdu->elements[0] == nullptr) return nullptr;
    ElementHeader *const *children = cdu->elements[0]->children;
    if (children == nullptr) return nullptr;
    int found = 0;
    for (ElementHeader *const *child = children; *child != nullptr; child++) {
        if ((*child)->type != ELEMENT_STRING) continue;
        if (++found == n) return reinterpret_cast<const StringElement *>(*child);
    }
    return nullptr;
}

std::vector<panelhost::KeyEvent> PanelTakeEvents(void)
{
    std::vector<panelhost::KeyEvent> taken;
    taken.swap(events);
    return taken;
}

NavData *PanelNavData(void)
{
    return library.getNavData != nullptr ? library.getNavData() : nullptr;
}

int PanelClickCount(void)
{
    return library.clickCount != nullptr ? library.clickCount() : -1;
}

int PanelPlanCount(void)
{
    return library.planCount != nullptr ? library.planCount() : 0;
}

const WptRecord *PanelPlanWpt(int position)
{
    return library.planWpt != nullptr ? library.planWpt(position) : nullptr;
}

int PanelSwitchImage(void)
{
    if (!switchInstalled || coordSwitch->elements == nullptr || coordSwitch->elements[0] == nullptr) return -1;
    ElementHeader *const *children = coordSwitch->elements[0]->children;
    for (ElementHeader *const *child = children; child != nullptr && *child != nullptr; child++)
        if ((*child)->type == ELEMENT_ICON) return panelhost::IconImage(reinterpret_cast<IconElement *>(*child));
    return -1;
}

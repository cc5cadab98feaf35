// nav_library.cpp - the library module loaded into the simulator directory, and its exports
// looked up by name (nav_library.h).
#include "panelsim/nav_library.h"

#include <stdint.h>

#include "panelsim/host/panel_host.h"
#include "panelsim/sim_files.h"
#include "shell/navlib.h"

namespace {

// The library file, as a simulator names it.
#if defined(_WIN32)
const char LibraryFile[] = "ZELK.DLL";
#else
const char LibraryFile[] = "ZELK.so";
#endif

// The library's host-only hooks, looked up by name; any of them may be missing.
typedef int32_t (*HostConfigureFn)(const char *databaseDir, const char *routesDir, int32_t simVersion);
typedef int32_t (*HostClickCountFn)(void);
typedef int32_t (*HostPlanEndedFn)(void);

struct Library {
    panelhost::Module module;
    ZELK_GetNAVData_fn getNavData;
    ZELK_FplGetNWpts_fn planCount;
    ZELK_FplGetWpt_fn planWpt;
    HostClickCountFn clickCount;
    HostPlanEndedFn planEnded;
};

Library library;

template <class Fn>
Fn Lookup(const panelhost::Module &module, const char *name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<uintptr_t>(panelhost::ModuleSymbol(&module, name)));
}

}  // namespace

bool LibraryLoad(const LibrarySetup &setup, std::string *error)
{
    std::string source = PathJoin(setup.moduleDir, LibraryFile);
    if (!IsRegularFile(source)) source = PathJoin(PathJoin(setup.moduleDir, "zelk"), LibraryFile);
    if (!IsRegularFile(source)) {
        *error = "no " + std::string(LibraryFile) + " in " + setup.moduleDir +
                 " (build the ZELK target, or use --no-library)";
        return false;
    }
    std::string target = PathJoin(setup.modulesDir, LibraryFile);
    if (!CopyModuleFile(source, target, error)) return false;
    char message[512];
    // Loaded by its full path, the one the gauge looks for as an already loaded module.
    if (!panelhost::LoadSimModule(target.c_str(), &library.module, message, sizeof message)) {
        *error = message;
        return false;
    }
    library.getNavData = Lookup<ZELK_GetNAVData_fn>(library.module, "ZELK_GetNAVData");
    library.planCount = Lookup<ZELK_FplGetNWpts_fn>(library.module, "ZELK_FplGetNWpts");
    library.planWpt = Lookup<ZELK_FplGetWpt_fn>(library.module, "ZELK_FplGetWpt");
    library.clickCount = Lookup<HostClickCountFn>(library.module, "ZELK_HostClickCount");
    library.planEnded = Lookup<HostPlanEndedFn>(library.module, "ZELK_HostPlanEnded");
    HostConfigureFn configure = Lookup<HostConfigureFn>(library.module, "ZELK_HostConfigure");
    if (configure == nullptr) return true;  // a library without the hook keeps its own settings
    // The database stays the one the start routine read from MODULES/navdb.
    if (configure("", setup.routesDir.c_str(), setup.simVersion) == 0) {
        *error = "the navigation database in " + setup.dbDir + " could not be read";
        return false;
    }
    return true;
}

void LibraryUnload(void)
{
    panelhost::UnloadModule(&library.module);
    library = Library{};
}

NavData *LibraryNavData(void)
{
    return library.getNavData != nullptr ? library.getNavData() : nullptr;
}

int LibraryClickCount(void)
{
    return library.clickCount != nullptr ? library.clickCount() : -1;
}

int LibraryPlanCount(void)
{
    return library.planCount != nullptr ? library.planCount() : 0;
}

const WptRecord *LibraryPlanWpt(int position)
{
    return library.planWpt != nullptr ? library.planWpt(position) : nullptr;
}

bool LibraryPlanEnded(void)
{
    return library.planEnded != nullptr && library.planEnded() != 0;
}

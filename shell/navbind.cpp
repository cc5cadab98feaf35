// navbind.cpp - binds the navigation unit library's entry points by name.
#include "shell/navbind.h"

#include <stdio.h>

#include "platform/os.h"

NavLibrary NavLib;
NavData *Nav;

namespace {

#if defined(_WIN32)
const char LibrarySuffix[] = "\\MODULES\\ZELK.DLL";
#else
const char LibrarySuffix[] = "/MODULES/ZELK.so";
#endif

char libraryPath[256 + sizeof LibrarySuffix];

// The default of an entry point the library does not offer: does nothing, returns a
// zero-initialised value of its return type (0, null, a record of zero bytes).
template <class Fn>
struct Harmless;
template <class R, class... Args>
struct Harmless<R (*)(Args...)> {
    static R Call(Args...) { return R(); }
};

void BindDefaults(void)
{
#define ZELK_BIND_DEFAULT(ret, name, params) NavLib.name = Harmless<name##_fn>::Call;
    ZELK_ENTRY_POINTS(ZELK_BIND_DEFAULT)
#undef ZELK_BIND_DEFAULT
}

}  // namespace

const char *NavLibraryPath(void)
{
    return libraryPath;
}

int BindNavLibrary(void)
{
    BindDefaults();
    char directory[256];  // the current directory, at most 255 characters
    if (OsCurrentDirectory(directory, sizeof directory) == 0) return 0;
    snprintf(libraryPath, sizeof libraryPath, "%s%s", directory, LibrarySuffix);
    void *module = OsFindLoadedModule(libraryPath);
    if (module == nullptr) return 0;
#define ZELK_BIND(ret, name, params)                                                                         \
    if (void *entry = OsFindEntryPoint(module, #name)) {                                                     \
        NavLib.name = reinterpret_cast<name##_fn>(reinterpret_cast<uintptr_t>(entry));                       \
    }
    ZELK_ENTRY_POINTS(ZELK_BIND)
#undef ZELK_BIND
    return 1;
}

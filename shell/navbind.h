// navbind.h - the gauge's binding of the navigation unit library.
//
// `BindNavLibrary` finds the library already loaded by the host at
// <current directory>\MODULES\ZELK.DLL (Win32) or <current directory>/MODULES/ZELK.so (Linux)
// and binds its entry points into `NavLib`. Every entry point that cannot be bound, because
// the library is not loaded or lacks it, is bound to a harmless default that returns 0, a
// null pointer or a zeroed record, so no call through `NavLib` can crash the simulator.
// `Nav` is the library's NavData block from install to kill; null means the gauge is inert.
#ifndef SHELL_NAVBIND_H
#define SHELL_NAVBIND_H

#include "shell/navlib.h"

extern NavLibrary NavLib;  // the bound entry points: NavLib.ZELK_FplGetWpt(2)
extern NavData *Nav;       // the shared block; null when no library is bound

// Binds the library. Returns 1 when the module was found (missing entry points still get
// their defaults), 0 when it is not loaded (every entry point gets its default).
int BindNavLibrary(void);

// The path the library is looked up at, for messages and tests.
const char *NavLibraryPath(void);

#endif

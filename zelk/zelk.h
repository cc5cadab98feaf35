// zelk.h - the exported C-linkage prototypes of the ZELK navigation unit library.
//
// Generated from the one table of shell/navlib.h (ZELK_ENTRY_POINTS), so a definition in any
// zelk/*.cpp that drifts from the gauge's view of an entry point fails to compile. Every
// translation unit that defines an entry point includes this header first.
#ifndef ZELK_ZELK_H
#define ZELK_ZELK_H

#include "shell/navlib.h"

#if defined(_WIN32)
#define ZELK_EXPORT __declspec(dllexport)
#else
#define ZELK_EXPORT __attribute__((visibility("default")))
#endif

// Entry points that return records by value (WptRecord, WptInfos) are C-linkage functions
// returning a C++ struct: fine, the structs are plain data; silence the warning about it.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

#define ZELK_DECLARE(ret, name, params) extern "C" ZELK_EXPORT ret name params;
ZELK_ENTRY_POINTS(ZELK_DECLARE)
#undef ZELK_DECLARE

#endif

// host.cpp - the exported import table of the kavrin module.
#include "shell/host.h"

ModuleImports ImportTable = {
    {IMPORT_PANELS, nullptr},
    {0, nullptr},
};

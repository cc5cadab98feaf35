// host.cpp - the exported import table of the kavrin module.
#include "shell/host.h"

GaugesImport ImportTable = {
    {PANELS_MODULE_ID, nullptr},
    {0, nullptr},
};

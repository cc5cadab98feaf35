// host.h - the gauge's way to the panel system: the import table the host fills in.
#ifndef SHELL_HOST_H
#define SHELL_HOST_H

#include "platform/panel_api.h"

// Exported; the host stores its function table in ImportTable.PANELSentry.fnptr before it
// calls any gauge routine. (The other export, Linkage, is the module entry's: module/kavrin.cpp.)
PANEL_EXPORT GaugesImport ImportTable;

inline const PanelFunctions *Host(void)
{
    return ImportTable.PANELSentry.fnptr;
}

#endif

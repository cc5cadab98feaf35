// host.h - the gauge's way to the panel system: the import table the host fills in.
#ifndef SHELL_HOST_H
#define SHELL_HOST_H

#include "platform/panel_api.h"

// Exported; the host stores its operations table in ImportTable.panels.table before it calls
// any gauge routine.
PANEL_EXPORT ModuleImports ImportTable;
PANEL_EXPORT ModuleLinkage Linkage;  // the module's gauge headers (shell/module.cpp)

inline const PanelHostOps *Host(void)
{
    return ImportTable.panels.table;
}

#endif

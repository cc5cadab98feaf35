// kavrin.h - the two exports of the kavrin module, for a host that links the gauge into itself
// (the in-process tests and benchmarks) instead of loading the module file.
#ifndef MODULE_KAVRIN_H
#define MODULE_KAVRIN_H

#include "platform/panel_api.h"
#include "shell/host.h"  // ImportTable

PANEL_EXPORT GaugesLinkage Linkage;  // the module's gauge header

#endif

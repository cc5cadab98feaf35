// host.cpp - the host-only hooks of zelk_host.h: configuration and the routes directory.
#include <string>

#include "zelk/arena.h"
#include "zelk/database.h"
#include "zelk/lists.h"
#include "zelk/plan.h"
#include "zelk/route_files.h"
#include "zelk/route_name.h"
#include "zelk/zelk_host.h"

int32_t ZELK_HostConfigure(const char *databaseDir, const char *routesDirectory, int32_t simVersion)
{
    NavData *nav = zelk::Nav();
    nav->SimVersion = simVersion;
    if (routesDirectory != nullptr && routesDirectory[0] != '\0')
        zelk::SetRoutesDir(routesDirectory);
    else if (zelk::ConfiguredRoutesDir().empty())
        zelk::SetRoutesDir("ROUTES");
    // The lists point at records of the database being replaced.
    zelk::ClearFoundList();
    zelk::ClearList<RwyRecord>();
    zelk::ClearList<NameRecord>();
    zelk::ForgetRouteName();  // a library configured afresh has loaded and saved no route yet
    zelk::ProposeRouteNameFromPlan();
    if (databaseDir != nullptr && databaseDir[0] != '\0') return zelk::LoadDatabase(databaseDir);
    zelk::EnsureDatabase();
    return zelk::LastLoadStats().ok;
}

const char *ZELK_HostRoutesDir(void)
{
    return zelk::ConfiguredRoutesDir().c_str();
}

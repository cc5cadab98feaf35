// route_import.h - another tool's route file read and built into the plan's records: the file
// read as the library's own are (route_files.h), handed to the reader of its format, built by
// BuildRoute. Internal to zelk/.
#ifndef ZELK_ROUTE_IMPORT_H
#define ZELK_ROUTE_IMPORT_H

#include <string>
#include <vector>

#include "shell/navdata.h"
#include "zelk/route_build.h"

namespace zelk {

// Reads the route file `path` of another tool, of `format` (RouteFormat, zelk/route_list.h;
// a .pln is XML or INI text by its content) and builds its records as BuildRoute does; 0 when
// it cannot be read as a regular file, is larger than RouteImportMaxBytes, is not such a file,
// names no point or is larger than the plan holds.
enum { RouteImportMaxBytes = 1024 * 1024 };
int ImportRoute(const std::string &path, int format, std::vector<WptRecord> *records, RouteReport *report);

}  // namespace zelk

#endif

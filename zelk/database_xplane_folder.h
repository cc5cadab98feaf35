// database_xplane_folder.h - the X-Plane files a database directory offers in its folder
// `xplane`, and the one way each kind of file is read, or refused for the next layer's or the
// CSV table. The readers of the files (database_xplane.h, database_apt.h,
// database_xplane_airways.h) read through ReadXplaneFile. Internal to the database's files
// and their tests.
#ifndef ZELK_DATABASE_XPLANE_FOLDER_H
#define ZELK_DATABASE_XPLANE_FOLDER_H

#include <functional>

#include "zelk/database_records.h"
#include "zelk/database_tables.h"
#include "zelk/xplane_dat.h"

namespace zelk {
namespace loader {

// Fills d.xplane: the files of each kind in layer order, and the CIFP folders. First in a load.
void FindXplaneFolder(Database &d);

// Reads one kind of X-Plane file: the candidates of `which` in layer order, each opened and
// its version checked against `known` (0-terminated), then read(file, &rows, &bad). A file
// that cannot be read, is empty, is of another version or has more bad rows than good ones
// is refused: what it added to the tables is taken back, one line names it and what is read
// instead (the next layer's file or the CSV table). Returns true with the file's counts in
// d.stats when one was read.
bool ReadXplaneFile(Database &d, XpFile which, const int *known,
                    const std::function<void(DatFile &file, long *rows, long *bad)> &read);

// One line on stderr when the files read are of different data cycles. Last in a load.
void ReportXplaneCycles(const Database &d);

}  // namespace loader
}  // namespace zelk

#endif

// database_xplane_folder.cpp - the X-Plane files of a database directory, and how each is
// read (zelk/database_xplane_folder.h).
//
// The folder `xplane` of the database directory is one layer (a copy of, or a link to, an
// installation's "Custom Data" or "Resources/default data"), an installation's root with
// both layers, "Custom Data" winning file by file, or a FlightGear data folder (its Navaids
// and Airports folders) (docs/navdb.md, xplane_layout.h). Each file is also found as NAME.gz,
// and under FlightGear's names (fix.dat, nav.dat, awy.dat). A file of a version its reader
// does not know, or mostly bad, is refused for the next layer's or the CSV table. Every file
// gets one line on stderr for its bad rows and one per warning.
#include "zelk/database_xplane_folder.h"

#include <stdio.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "zelk/database_file.h"
#include "zelk/xplane_layout.h"

namespace zelk {
namespace loader {
namespace {

// The CSV table each file stands in for, for the messages.
const char *const CsvStandIn[XpFileCount] = {
    // ORDER XpFile
    "fixes.csv",
    "navaids.csv and ils.csv",
    "airways.csv",
    "airports.csv, runways.csv and airport-frequencies.csv",
};
static_assert(layout::LayerFileKinds == XpFileCount, "layout::LayerFiles is in the order of XpFile");

// The tables' sizes before a file is read, to take back what a refused one added.
struct TableMark {
    size_t wpts, keys, runways, ils, pendingCourses, airways;
};

bool IsDirectory(const std::string &path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Something is there under the name, or under the name with ".gz": the path to read, or "".
std::string PresentFile(const std::string &path)
{
    struct stat info;
    if (stat(path.c_str(), &info) == 0) return path;
    if (stat((path + ".gz").c_str(), &info) == 0) return path + ".gz";
    return std::string();
}

TableMark MarkTables(const Database &d)
{
    return {d.wpts.size(), d.idents.keys.size(),    d.runways.size(),
            d.ils.size(),  d.pendingCourses.size(), d.airways.size()};
}

void TakeBack(Database &d, const TableMark &mark)
{
    d.wpts.resize(mark.wpts);
    d.idents.keys.resize(mark.keys);
    d.runways.resize(mark.runways);
    d.ils.resize(mark.ils);
    d.pendingCourses.resize(mark.pendingCourses);
    d.airways.resize(mark.airways);
    d.idents.Build();  // no chain may lead to a key taken back
}

bool KnownVersion(const int *known, int version)
{
    for (; *known != 0; known++) {
        if (*known == version) return true;
    }
    return false;
}

}  // namespace

void FindXplaneFolder(Database &d)
{
    std::string root = d.dir + "/xplane";
    if (!IsDirectory(root)) return;
    // An installation's root holds the two layers, a FlightGear data folder its Navaids and
    // Airports; any other folder is one layer itself.
    std::vector<std::string> layers, aptFiles;
    for (const char *layer : layout::InstallationLayers) {
        if (IsDirectory(root + "/" + layer)) layers.push_back(root + "/" + layer);
    }
    if (!layers.empty()) {
        for (const char *apt : layout::InstallationAptFiles) aptFiles.push_back(root + "/" + apt);
    } else if (IsDirectory(root + "/" + layout::FlightGearNavaids) &&
               IsDirectory(root + "/" + layout::FlightGearAirports)) {
        layers.push_back(root + "/" + layout::FlightGearNavaids);
        aptFiles.push_back(root + "/" + layout::FlightGearAptFile);
    } else {
        layers.push_back(root);
        aptFiles.push_back(root + "/apt.dat");
    }
    for (int which = 0; which < XpFileCount; which++) {
        std::vector<std::string> &found = d.xplane.candidates[which];
        if (which == XpAirports) {
            for (const std::string &apt : aptFiles) {
                std::string path = PresentFile(apt);
                if (!path.empty()) found.push_back(path);
            }
            continue;
        }
        for (const std::string &layer : layers) {
            for (const char *name : layout::LayerFiles[which]) {
                std::string path = name != nullptr ? PresentFile(layer + "/" + name) : std::string();
                if (path.empty()) continue;
                found.push_back(path);
                break;
            }
        }
    }
    for (const std::string &layer : layers) {
        std::string cifp = layer + "/" + layout::ProcedureFolder;
        if (IsDirectory(cifp)) d.xplane.cifpDirs.push_back(cifp);
    }
}

bool ReadXplaneFile(Database &d, XpFile which, const int *known,
                    const std::function<void(DatFile &file, long *rows, long *bad)> &read)
{
    const std::vector<std::string> &candidates = d.xplane.candidates[which];
    for (size_t i = 0; i < candidates.size(); i++) {
        const std::string &path = candidates[i];
        DatFile file;
        int opened = DatOpen(file, path);
        char why[160] = "";
        long rows = 0, bad = 0;
        if (opened != OpenDone) {
            snprintf(why, sizeof why, "%s", opened == OpenMissing ? "is gone" : file.input.problem.c_str());
        } else if (file.version == 0 && !file.pending) {
            snprintf(why, sizeof why, "is empty");
        } else if (file.version == 0) {
            snprintf(why, sizeof why, "has no version line");
        } else if (!KnownVersion(known, file.version)) {
            snprintf(why, sizeof why, "version %d is not one this reader knows", file.version);
        } else {
            TableMark mark = MarkTables(d);
            read(file, &rows, &bad);
            if (file.failed)
                snprintf(why, sizeof why, "%s", file.input.problem.c_str());
            else if (rows + bad == 0)
                snprintf(why, sizeof why, "has no rows");
            else if (bad > rows)
                snprintf(why, sizeof why, "%ld of its %ld rows are bad", bad, rows + bad);
            if (why[0] != '\0') TakeBack(d, mark);
        }
        if (why[0] == '\0') {
            d.xplane.files[which] = path;
            d.xplane.cycles[which] = file.cycle;
            d.stats.xpRows[which] = rows;
            d.stats.xpBad[which] = bad;
            d.stats.xpVersion[which] = file.version;
            std::string shown = ShownPath(path);
            if (!file.ended)
                fprintf(stderr, "ZELK: %s: no \"99\" end line; the file may be cut short\n", shown.c_str());
            if (bad > 0) fprintf(stderr, "ZELK: %s: %ld bad rows skipped\n", shown.c_str(), bad);
            return true;
        }
        std::string instead = i + 1 < candidates.size() ? ShownPath(candidates[i + 1]) : CsvStandIn[which];
        fprintf(stderr, "ZELK: %s: %s; not read, %s read instead\n", ShownPath(path).c_str(), why,
                instead.c_str());
    }
    return false;
}

void ReportXplaneCycles(const Database &d)
{
    const std::string *cycles = d.xplane.cycles;
    std::string first;
    for (int which = 0; which < XpAirports; which++) {
        if (cycles[which].empty()) continue;
        if (first.empty()) first = cycles[which];
        if (cycles[which] == first) continue;
        fprintf(stderr, "ZELK: %s: the files are of different data cycles (%s %s, %s %s, %s %s)\n",
                ShownPath(d.dir + "/xplane").c_str(), XpFileNames[0],
                cycles[0].empty() ? "-" : cycles[0].c_str(), XpFileNames[1],
                cycles[1].empty() ? "-" : cycles[1].c_str(), XpFileNames[2],
                cycles[2].empty() ? "-" : cycles[2].c_str());
        return;
    }
}

}  // namespace loader
}  // namespace zelk

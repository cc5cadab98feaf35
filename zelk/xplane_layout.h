// xplane_layout.h - where in an X-Plane installation or a FlightGear data folder the library
// looks for its navigation files (docs/navdb.md, "X-Plane navigation data").
//
// The library's folder `xplane` is an installation's root (its layers below, the first
// winning file by file), a FlightGear data folder (Navaids and Airports), or one layer itself.
// In a layer each file is looked for under X-Plane's name, then FlightGear's, each also as
// NAME.gz. panelsim's Win32 build copies exactly these files into its simulator directory.
#ifndef ZELK_XPLANE_LAYOUT_H
#define ZELK_XPLANE_LAYOUT_H

namespace zelk {
namespace layout {

// The navigation data layers of an installation, the first winning.
const char *const InstallationLayers[] = {"Custom Data", "Resources/default data"};
// Where an installation keeps apt.dat, the first found winning.
const char *const InstallationAptFiles[] = {
    "Custom Scenery/Global Airports/Earth nav data/apt.dat",
    "Global Scenery/Global Airports/Earth nav data/apt.dat",
    "Resources/default scenery/default apt dat/Earth nav data/apt.dat",
};
// A FlightGear data folder: its navaid layer and its apt.dat.
const char FlightGearNavaids[] = "Navaids";
const char FlightGearAirports[] = "Airports";
const char FlightGearAptFile[] = "Airports/apt.dat";
// The procedure folder of a layer.
const char ProcedureFolder[] = "CIFP";
// The names of the files read in a layer (also as NAME.gz), in the order of the library's
// X-Plane files (fixes, navaids, airways, airports): X-Plane's name, then FlightGear's or none.
const int LayerFileKinds = 4;
const char *const LayerFiles[LayerFileKinds][2] = {
    {"earth_fix.dat", "fix.dat"},
    {"earth_nav.dat", "nav.dat"},
    {"earth_awy.dat", "awy.dat"},
    {"apt.dat", nullptr},
};

}  // namespace layout
}  // namespace zelk

#endif

// fixture.h - helpers of the ZELK tests: temporary database directories and small tables.
#ifndef TESTS_ZELK_FIXTURE_H
#define TESTS_ZELK_FIXTURE_H

#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "zelk/database.h"
#include "zelk/geo.h"
#include "zelk/zelk.h"
#include "zelk/zelk_host.h"

// A fresh directory under TMPDIR (or /tmp), removed with its files at the end.
class TempDir {
  public:
    TempDir()
    {
        const char *base = getenv("TMPDIR");
        path_ = std::string(base && base[0] ? base : "/tmp") + "/zelk-test-XXXXXX";
        if (mkdtemp(&path_[0]) == nullptr) path_.clear();
    }
    ~TempDir()
    {
        if (!path_.empty()) {
            std::string command = "rm -rf '" + path_ + "'";
            if (system(command.c_str()) != 0) fprintf(stderr, "cannot remove %s\n", path_.c_str());
        }
    }
    const std::string &path() const { return path_; }
    void Write(const char *name, const std::string &text) const
    {
        FILE *f = fopen((path_ + "/" + name).c_str(), "wb");
        if (f == nullptr) return;
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }

  private:
    std::string path_;
};

// The process in a locale whose decimal point is a comma, as a host may run the library, for
// the life of the object; "C" again afterwards. ok() is false when the machine has no such
// locale (scripts/setup makes de_DE.UTF-8): the test then skips, saying why.
class DecimalCommaLocale {
  public:
    DecimalCommaLocale()
    {
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
            if (setlocale(LC_ALL, name) != nullptr && strcmp(localeconv()->decimal_point, ",") == 0) {
                ok_ = true;
                return;
            }
        }
        setlocale(LC_ALL, "C");
    }
    ~DecimalCommaLocale() { setlocale(LC_ALL, "C"); }
    bool ok() const { return ok_; }
    static constexpr const char *Missing =
        "no decimal-comma locale on this machine (scripts/setup makes de_DE.UTF-8)";

  private:
    bool ok_ = false;
};

// The next number of a repeatable pseudo-random sequence (a linear congruential generator's
// upper 24 bits); `seed` carries the state.
inline uint32_t NextRandom(uint32_t &seed)
{
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// Positions in the files' degrees (north and east positive) as record radians.
inline double Lat(double northDeg)
{
    return zelk::LatFromDeg(northDeg);
}
inline double Lon(double eastDeg)
{
    return zelk::LonFromDeg(eastDeg);
}

// Puts the aircraft at a position (degrees north / east).
inline void PlaceAircraft(double northDeg, double eastDeg)
{
    NavData *nav = ZELK_GetNAVData();
    nav->AcftLat = Lat(northDeg);
    nav->AcftLon = Lon(eastDeg);
}

// A file's whole content; "" when it cannot be read.
inline std::string ReadText(const std::string &path)
{
    std::string text;
    if (FILE *f = fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        fclose(f);
    }
    return text;
}

// The bundled database directory.
inline std::string BundledDatabase()
{
    return std::string(ZELK_SOURCE_DIR) + "/data/navdb";
}

// The FoundWpts list as "IDENT/Type" words joined by blanks, after checking what every
// page relies on: ListIndex from 1, Prev and Next consistent, FoundCount the length and
// CurFoundWpt on the first record. A broken list comes back as "BROKEN ...".
inline std::string FoundList()
{
    const NavData *nav = ZELK_GetNAVData();
    std::string words;
    const WptRecord *prev = nullptr;
    int index = 0;
    for (const WptRecord *r = nav->FoundWpts; r != nullptr; r = r->Next) {
        index++;
        if (r->ListIndex != index || r->Prev.get() != prev || index > 10000)
            return "BROKEN at " + std::to_string(index);
        if (!words.empty()) words += ' ';
        words += std::string(r->Ident) + '/' + std::to_string(r->Type);
        prev = r;
    }
    if (nav->FoundCount != index) return "BROKEN count " + std::to_string(nav->FoundCount);
    if (nav->CurFoundWpt.get() != nav->FoundWpts.get()) return "BROKEN CurFoundWpt";
    return words;
}

// The NameList as its names joined by '|', after checking NameCount.
inline std::string NameList()
{
    const NavData *nav = ZELK_GetNAVData();
    std::string names;
    int count = 0;
    for (const NameRecord *r = nav->NameList; r != nullptr && count < 10000; r = r->Next) {
        if (count++ > 0) names += '|';
        names += std::string(r->Name, strnlen(r->Name, sizeof r->Name));
    }
    if (nav->NameCount != count) return "BROKEN count " + std::to_string(nav->NameCount);
    return names;
}

// The files of a small database around a made-up region at 10 N 20 E (nothing real
// there), as (file name, text). Kept in one place so every test reads the same rows.
inline std::vector<std::pair<std::string, std::string>> SmallDatabaseFiles()
{
    std::vector<std::pair<std::string, std::string>> files;
    struct Collect {
        std::vector<std::pair<std::string, std::string>> &files;
        void Write(const char *name, const std::string &text) const { files.emplace_back(name, text); }
    } dir{files};
    dir.Write(
        "airports.csv",
        "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\","
        "\"continent\",\"iso_country\",\"iso_region\",\"municipality\",\"gps_code\",\"iata_code\"\n"
        "1,\"ZZAA\",\"large_airport\",\"Alpha International, \"\"Main\"\" Field With A Very Long Name\","
        "10.0,20.0,433,\"AF\",\"ZZ\",\"ZZ-AL\",\"Alpha\",\"ZZAA\",\"AAA\"\n"
        "2,\"ZZ-0002\",\"medium_airport\",\"Bêta–Ville Aéroport\",10.5,20.0,-12,\"AF\",\"ZZ\",\"ZZ-BE\","
        "\"Beta\",\"ZZBB\",\"\"\n"
        "3,\"ZZCC\",\"small_airport\",\"Charlie Strip\",11.0,20.0,,\"AF\",\"ZZ\",\"ZZ-AL\",\"\",\"\",\"\"\n"
        "4,\"ZZHP\",\"heliport\",\"Hotel Pad\",10.01,20.01,50,\"AF\",\"ZZ\",\"ZZ-AL\",\"\",\"\",\"\"\n"
        "5,\"ZZCL\",\"closed\",\"Closed Field\",10.2,20.2,50,\"AF\",\"ZZ\",\"ZZ-AL\",\"\",\"\",\"\"\n"
        "6,\"DUP\",\"small_airport\",\"Dup Near\",10.1,20.1,14572,\"AF\",\"ZZ\",\"ZZ-AL\",\"\",\"\",\"\"\n");
    dir.Write("runways.csv",
              "\"id\",\"airport_ref\",\"airport_ident\",\"length_ft\",\"width_ft\",\"surface\",\"lighted\","
              "\"closed\",\"le_ident\",\"le_latitude_deg\",\"le_longitude_deg\",\"le_elevation_ft\","
              "\"le_heading_degT\",\"le_displaced_threshold_ft\",\"he_ident\",\"he_latitude_deg\","
              "\"he_longitude_deg\",\"he_elevation_ft\",\"he_heading_degT\",\"he_displaced_threshold_ft\"\n"
              "1,1,\"ZZAA\",11901,150,\"PEM\",1,0,\"16L\",,,,180,,\"34R\",,,,360,\n"
              "2,1,\"ZZAA\",8500,150,\"CONC-G\",1,0,\"09\",10.0,19.99,,,,\"27\",10.0,20.01,,,\n"
              "3,1,\"ZZAA\",3000,75,\"Turf\",0,0,\"04\",,,,,,\"22\",,,,,\n"
              "4,1,\"ZZAA\",3000,75,\"ASP\",0,1,\"05\",,,,,,\"23\",,,,,\n"
              "5,2,\"ZZ-0002\",6000,100,\"GRVL\",0,0,\"18\",,,,175,,\"36\",,,,355,\n"
              "6,6,\"DUP\",2000,60,\"WATER\",0,0,\"N\",,,,0,,\"S\",,,,180,\n");
    dir.Write("airport-frequencies.csv",
              "\"id\",\"airport_ref\",\"airport_ident\",\"type\",\"description\",\"frequency_mhz\"\n"
              "1,1,\"ZZAA\",\"TWR\",\"TOWER\",119.9\n"
              "2,1,\"ZZAA\",\"ATIS\",\"ATIS\",118.025\n"
              "3,1,\"ZZAA\",\"ATIS\",\"ATIS 2\",124.5\n"
              "4,2,\"ZZ-0002\",\"D-ATIS\",\"ATIS\",127.1\n");
    dir.Write(
        "navaids.csv",
        "\"id\",\"filename\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\",\"longitude_"
        "deg\","
        "\"elevation_ft\",\"iso_country\",\"dme_frequency_khz\",\"dme_channel\",\"dme_latitude_deg\","
        "\"dme_longitude_deg\",\"dme_elevation_ft\",\"slaved_variation_deg\",\"magnetic_variation_deg\","
        "\"usageType\",\"power\",\"associated_airport\"\n"
        "1,\"f\",\"AAA\",\"Alpha\",\"VORTAC\",116800,10.05,20.0,354,\"ZZ\",,,,,,,-2.0,\"BOTH\",\"HIGH\","
        "\"ZZAA\"\n"
        "2,\"f\",\"AAA\",\"Alpha Far\",\"NDB\",362,12.0,20.0,,\"ZZ\",,,,,,,-4.0,\"LO\",\"LOW\",\n"
        "3,\"f\",\"BB\",\"Bravo\",\"NDB-DME\",362.5,10.5,20.3,20,\"ZZ\",,,,,,,,\"LO\",\"LOW\",\n"
        "4,\"f\",\"AAA\",\"Alpha DME\",\"DME\",116800,10.06,20.0,,\"ZZ\",,,,,,,,\"BOTH\",\"HIGH\",\n"
        "5,\"f\",\"TTT\",\"Tango\",\"TACAN\",113800,10.7,20.5,100,\"ZZ\",,,,,,3.0,,\"BOTH\",\"HIGH\",\n"
        "6,\"f\",\"CCC\",\"Charlie\",\"VOR\",112300,11.0,20.0,200,\"ZZ\",,,,,,,-6.0,\"BOTH\",\"HIGH\",\n");
    dir.Write("fixes.csv", "ident,latitude_deg,longitude_deg,region\n"
                           "AAA,10.2,20.0,ZZ-AL\n"
                           "FIXAA,10.3,20.0,ZZ-AL\n"
                           "FIXBB,10.4,20.0,ZZ-AL\n"
                           "FIXCC,10.6,20.0,ZZ-BE\n");
    dir.Write("airways.csv", "airway,sequence,ident,latitude_deg,longitude_deg\n"
                             "V1,30,FIXBB,10.4,20.0\n"
                             "V1,10,AAA,10.05,20.0\n"
                             "V1,20,FIXAA,10.3,20.0\n"
                             "V1,40,FIXCC,10.6,20.0\n"
                             "V1,50,NOWHR,10.8,20.0\n"
                             "J2,10,FIXAA,10.3,20.0\n"
                             "J2,20,CCC,11.0,20.0\n"
                             "LONGAIRWAYNAME1,10,FIXAA,10.3,20.0\n"
                             "LONGAIRWAYNAME1,20,FIXBB,10.4,20.0\n");
    dir.Write(
        "procedures.csv",
        "airport,kind,procedure,transition,runways,sequence,ident,latitude_deg,longitude_deg,altitude_ft\n"
        "ZZAA,SID,NORTH1,,16L,10,FIXAA,10.3,20.0,3000\n"
        "ZZAA,SID,NORTH1,,16L,20,FIXBB,10.4,20.0,5000\n"
        "ZZAA,SID,NORTH1,CCC,ALL,10,CCC,11.0,20.0,\n"
        "ZZAA,SID,NORTH1,LONGTRANS,ALL,10,FIXCC,10.6,20.0,\n"
        "ZZAA,SID,SOUTH2,,34R 09,10,AAA,10.05,20.0,2000\n"
        "ZZAA,SID,SOUTH2,BB,,10,BB,10.5,20.3,\n"
        "ZZAA,SID,VERYLONGSID12,,ALL,10,AAA,10.05,20.0,\n"
        "ZZAA,STAR,ARRIV1,FIXCC,ALL,10,FIXCC,10.6,20.0,9000\n"
        "ZZAA,STAR,ARRIV1,,ALL,10,FIXAA,10.3,20.0,6000\n"
        "ZZAA,APPROACH,I16L,,16L,10,FIXAA,10.3,20.0,2000\n"
        "ZZBB,SID,BETA1,,ALL,10,BB,10.5,20.3,\n");
    dir.Write("ils.csv", "airport,runway,ident,frequency_mhz,course_deg\n"
                         "ZZAA,16L,IZZA,110.30,178\n");
    return files;
}

// The small database written into a TempDir.
inline void WriteSmallDatabase(const TempDir &dir)
{
    for (const auto &file : SmallDatabaseFiles()) dir.Write(file.first.c_str(), file.second);
}

#endif

// airway_scan.h - the airway index (zelk/airway_index.h) checked against a scan of every airway
// on whatever database is loaded: shared by the made-up airways and FlightGear's world.
#ifndef TESTS_ZELK_AIRWAY_SCAN_H
#define TESTS_ZELK_AIRWAY_SCAN_H

#include <gtest/gtest.h>
#include <string.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "zelk/database.h"
#include "zelk/geo.h"

// The airways through every airway point (at it, and just inside and outside maxNm north of it)
// and by every name (whole, and cut to the pages' 13 characters), by the index and by a plain
// look through the table (the airways of each identifier and each name gathered in one pass).
inline void ExpectAirwayIndexAgreesWithAScan(double maxNm = 3)
{
    const std::vector<zelk::DbAirway> &airways = zelk::Airways();
    std::map<std::string, std::set<uint32_t>> byIdent, byName[2];  // by name whole, cut to 13
    for (uint32_t a = 0; a < airways.size(); a++) {
        for (const zelk::DbProcPoint &p : airways[a].points) byIdent[p.ident].insert(a);
        byName[0][airways[a].name].insert(a);
        byName[1][std::string(airways[a].name).substr(0, 13)].insert(a);
    }
    long asked = 0, differ = 0;
    for (const zelk::DbAirway &airway : airways) {
        for (const zelk::DbProcPoint &p : airway.points) {
            for (double offsetNm : {0.0, maxNm - 0.05, maxNm + 0.05}) {
                double lat = p.lat + offsetNm / zelk::EarthRadiusNm;
                std::vector<uint32_t> indexed, scan;
                zelk::FindAirwaysThrough(p.ident, lat, p.lon, maxNm, &indexed);
                for (uint32_t a : byIdent[p.ident])
                    if (zelk::AirwayPointIndex(airways[a], p.ident, lat, p.lon, maxNm) >= 0)
                        scan.push_back(a);
                asked++;
                if (indexed != scan && differ++ < 5)
                    ADD_FAILURE() << "airways through " << p.ident << " " << offsetNm << " NM north";
            }
        }
    }
    EXPECT_EQ(differ, 0) << "of " << asked;
    std::set<std::string> names = {"", "NOSUCHAIRWAY", "A-B"};
    for (const auto &named : byName[0]) names.insert(named.first), names.insert(named.first.substr(0, 13));
    for (const std::string &name : names) {
        for (int cut = 0; cut < 2; cut++) {
            std::vector<uint32_t> indexed;
            zelk::FindAirwaysNamed(name.c_str(), cut ? 13 : sizeof(zelk::DbAirway::name), &indexed);
            auto it = byName[cut].find(cut ? name.substr(0, 13) : name);
            std::vector<uint32_t> scan;
            if (it != byName[cut].end()) scan.assign(it->second.begin(), it->second.end());
            EXPECT_EQ(indexed, scan) << '"' << name << '"' << (cut ? " cut to 13" : "");
        }
    }
}

#endif

// damage_test.cpp - damaged database files (bytes flipped, quotes and separators added or
// dropped, lines cut, fields made huge) load without a crash and the searches still answer.
// Run under the asan preset this catches reads past the data and bad list links.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace {

// One random kind of damage at a random place.
void Damage(std::string &text, uint32_t &seed)
{
    if (text.empty()) return;
    size_t at = NextRandom(seed) % text.size();
    switch (NextRandom(seed) % 8) {
    case 0:
        text[at] = static_cast<char>(NextRandom(seed) & 0xFF);
        break;  // any byte, NUL and UTF-8 leads too
    case 1: text.insert(at, 1, '"'); break;
    case 2: text.insert(at, 1, ','); break;
    case 3: text.erase(at, 1 + NextRandom(seed) % 20); break;
    case 4: text.resize(at); break;  // cut short
    case 5:
        text.insert(at, std::string(NextRandom(seed) % 5000, 'A' + static_cast<char>(NextRandom(seed) % 26)));
        break;
    case 6: text.insert(at, "\r\n\n"); break;
    default: text.insert(at, "\xE2\x80"); break;  // a broken UTF-8 sequence
    }
}

TEST(DamagedFiles, LoadWithoutACrashAndStillAnswer)
{
    const auto files = SmallDatabaseFiles();
    uint32_t seed = 20261222;
    for (int round = 0; round < 100; round++) {
        TempDir dir;
        for (const auto &file : files) {
            std::string text = file.second;
            int damages = 1 + static_cast<int>(NextRandom(seed) % 4);
            for (int d = 0; d < damages; d++) Damage(text, seed);
            dir.Write(file.first.c_str(), text);
        }
        testing::internal::CaptureStderr();
        int loaded = ZELK_HostConfigure(dir.path().c_str(), "", 98);
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(loaded, 1) << "round " << round << ": " << err;

        PlaceAircraft(10.2, 20.0);
        const char *idents[] = {"AAA", "ZZAA", "FIXAA", "BB", "CCC"};
        for (const char *ident : idents) {
            ZELK_FindAllWpts(ident);
            ASSERT_EQ(FoundList().find("BROKEN"), std::string::npos) << "round " << round;
            std::vector<WptRecord> found;  // copies: the airway search below replaces the list
            for (const WptRecord *r = ZELK_GetNAVData()->FoundWpts; r != nullptr; r = r->Next)
                found.push_back(*r);
            for (WptRecord &copy : found) {
                WptInfos infos = ZELK_GetWptInfos(copy);
                EXPECT_LT(strnlen(infos.Description, sizeof infos.Description), sizeof infos.Description);
                ZELK_FindRwys(&copy);
                ZELK_FindNames(&copy, "SID");
                if (ZELK_GetNAVData()->NameList.get() != nullptr) {
                    ZELK_FindTrans(&copy, "SID", ZELK_GetNAVData()->NameList->Name);
                }
                ZELK_FindAirways(&copy);
                ZELK_LoadAirwayWpts();
                ASSERT_EQ(NameList().find("BROKEN"), std::string::npos) << "round " << round;
            }
        }
        for (int c = 0; c < 4; c++) ZELK_FindRegionWpts(c);
        ZELK_GetNearestWpt(0, Lat(10), Lon(20));
        EXPECT_EQ(ZELK_FindMagVar(Lat(10), Lon(20)), ZELK_FindMagVar(Lat(10), Lon(20)));  // a number, not NaN
    }
}

}  // namespace

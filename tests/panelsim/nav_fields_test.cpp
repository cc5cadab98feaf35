// Field paths of the `nav` command: values of each kind, records followed through their
// 32-bit pointers, and the names refused.
#include <gtest/gtest.h>
#include <string.h>
#include <sys/mman.h>

#include <memory>

#include "panelsim/nav_fields.h"

namespace {

// Looks up NavData fields by dotted path and compares the text that comes back. Read folds the two
// outputs of NavFieldRead into one string, the value on success or "error: " and the message on
// failure, so one comparison covers either outcome. The reading tests fill a record first, while
// the last test hands NavFieldValid a path alone, with no record behind it.
std::string Read(const NavData *nav, const char *path)
{
    std::string value, error;
    if (!NavFieldRead(nav, path, &value, &error)) return "error: " + error;
    return value;
}

TEST(NavFields, ValuesOfEachKind)
{
    std::unique_ptr<NavData> nav(new NavData());
    nav->PowerOn = 1;
    nav->CrossTrack = -2.25;
    // Negative zero must lose its sign: the field reads as "0", not "-0".
    nav->MagVar = -0.0;
    nav->Radios[3] = 116.8;
    nav->EngineFlow[1] = 1450;
    // The blank after \xB0 ends the hex escape, which would otherwise take in any hex digit that
    // followed. The one byte B0 reads back as the two UTF-8 bytes C2 B0.
    strcpy(nav->MsgLines[1], "WPT \xB0 MSG");
    strcpy(nav->DtoWpt.Ident, "KSEA");
    nav->DtoWpt.Lat = 0.8290313947;
    EXPECT_EQ(Read(nav.get(), "PowerOn"), "1");
    EXPECT_EQ(Read(nav.get(), "CrossTrack"), "-2.25");
    EXPECT_EQ(Read(nav.get(), "MagVar"), "0");
    EXPECT_EQ(Read(nav.get(), "Radios[3]"), "116.8");
    EXPECT_EQ(Read(nav.get(), "EngineFlow[1]"), "1450");
    EXPECT_EQ(Read(nav.get(), "MsgLines[1]"), "WPT \xC2\xB0 MSG");
    // A path that stops at a record gives the record's Ident.
    EXPECT_EQ(Read(nav.get(), "DtoWpt"), "KSEA");
    EXPECT_EQ(Read(nav.get(), "DtoWpt.Lat"), "0.8290313947");
    EXPECT_EQ(Read(nav.get(), "ToWpt"), "null");
    // A null pointer in the middle of a path ends the walk with "null" and is no error.
    EXPECT_EQ(Read(nav.get(), "ToWpt.Next.Ident"), "null");
    EXPECT_EQ(Read(nullptr, "PowerOn"), "error: no navigation library is loaded");
}

TEST(NavFields, RecordsAreFollowedThroughTheirPointers)
{
    // Records below 4 GiB, as the library keeps them.
    void *memory =
        mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    WptRecord *from = static_cast<WptRecord *>(memory);
    // Both records must fit in the one 4096-byte page mapped above.
    WptRecord *to = from + 1;
    *from = WptRecord{};
    *to = WptRecord{};
    strcpy(from->Ident, "KSEA");
    strcpy(to->Ident, "SEA");
    to->LegDist = 12.5;
    from->Next = to;
    // The links form a loop, while to->Next stays null. ToWpt.Prev.Next.Prev thus goes to, from,
    // to, from and ends at KSEA.
    to->Prev = from;
    std::unique_ptr<NavData> nav(new NavData());
    nav->ToWpt = to;
    EXPECT_EQ(Read(nav.get(), "ToWpt"), "SEA");
    EXPECT_EQ(Read(nav.get(), "ToWpt.LegDist"), "12.5");
    EXPECT_EQ(Read(nav.get(), "ToWpt.Prev.Ident"), "KSEA");
    EXPECT_EQ(Read(nav.get(), "ToWpt.Prev.Next.Prev"), "KSEA");
    EXPECT_EQ(Read(nav.get(), "ToWpt.Next"), "null");
    // Names are checked against the record type even behind a null pointer, so Bogus is refused
    // although ToWpt.Next is null.
    EXPECT_EQ(Read(nav.get(), "ToWpt.Next.Bogus"), "error: no field 'Bogus' in WptRecord");
    munmap(memory, 4096);
}

TEST(NavFields, NamesThatAreNoField)
{
    // A null message marks a path that must be accepted.
    struct Row {
        const char *path;
        const char *message;
    } rows[] = {
        {"", "nav needs a field name"},
        {"Heading.X", "Heading is not a record"},
        {"Radios", "Radios is an array of 30: name an element, e.g. Radios[0]"},
        {"Radios[30]", "Radios has 30 elements (0..29)"},
        {"Radios[-1]", "bad index in 'Radios[-1]' (write Name[N])"},
        {"Radios[1", "bad index in 'Radios[1' (write Name[N])"},
        {"Heading[0]", "Heading is not an array"},
        {"ToWpt.", "no field '' in WptRecord"},
        {"RwyList.Ident", "no field 'Ident' in RwyRecord"},
        {"NameList.Next.Name", nullptr},
        {"SelRwy.IlsFreq", nullptr},
    };
    for (const Row &row : rows) {
        std::string error;
        EXPECT_EQ(NavFieldValid(row.path, &error), row.message == nullptr) << row.path;
        if (row.message != nullptr) {
            EXPECT_EQ(error, row.message) << row.path;
        }
    }
}

}  // namespace

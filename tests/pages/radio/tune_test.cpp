// The TUNE page and TuneRadio, through the real dispatcher, the panel host's simulator
// variables and its record of the key events sent.
#include <string>
#include <utility>
#include <vector>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/radio_tuning.h"
#include "cdu/screen.h"
#include "panelsim/host/panel_host.h"
#include "tests/support/gauge_fixture.h"

namespace {

// Drives the TUNE page and TuneRadio, and checks what is sent to the simulator as well as what is
// shown. Entering the page reads the active values into NavData.Radios; the keys then change the
// slots of the chosen radio, and tuning sends key events that the panel host records. Settings
// travel as BCD both ways, and a COM or NAV frequency goes without its leading 1, so 121.50 is
// 0x2150. Open clears the record, so that a test sees the events of its own keys alone.
const std::string Divider = "        ---------        ";
// The value Highlight gives for a line without a highlight.
const std::pair<int, int> None{-1, -1};
// The first and last column of the entry field, counted from 0: six characters, the same place for
// each radio and slot.
const std::pair<int, int> Field{11, 16};

// The radios' numbers on the page and their slots in NavData.Radios.
enum { COM = 1, XPDR = 2, NAV1 = 3, NAV2 = 4, ADF = 5 };
// The slots follow the lines of the page, so slot n stands on line n + 3: ACTIVE on 4, MEM4 on 9.
enum { ACTIVE = 1, RECALL = 2, MEM1 = 3, MEM2 = 4, MEM3 = 5, MEM4 = 6 };

// The line-select key that chooses a radio.
int RadioKey(int radio)
{
    // In the order of the radio numbers, which start at 1: NAV1 is 3 and takes the third key, L2.
    // The radio must be 1 to 5.
    const int keys[] = {KEY_L1, KEY_R1, KEY_L2, KEY_R2, KEY_L3};
    return keys[radio - 1];
}

struct Sent {
    uint32_t id;
    uint32_t value;
    // Lets whole vectors of events be compared, so a missing, extra or misplaced event fails the
    // test.
    bool operator==(const Sent &other) const { return id == other.id && value == other.value; }
};

class TuneTest : public GaugeTest {
  protected:
    void SetUp() override
    {
        GaugeTest::SetUp();
        Install();
        // The settings are in place before a test presses TUNE, because the page reads them on
        // entry.
        panelhost::SetVarBits(23, 0x2150);  // COM 121.50
        panelhost::SetVarBits(38, 0x1200);
        panelhost::SetVarBits(24, 0x1090);  // NAV1 110.90
        panelhost::SetVarBits(27, 0x1380);  // NAV2 113.80
        panelhost::SetVarBits(16, 0x0350);
    }
    // Radios is one flat array with six values to a radio, and both arguments count from 1: MEM1
    // of NAV2 is at 3 x 6 + 3 - 1 = 20. The reference lets the tests write a slot as well as read
    // it.
    double &Slot(int radio, int slot) { return nav().Radios[(radio - 1) * 6 + slot - 1]; }
    // Leaves the active and recall slots alone; a test that needs a recall value sets it itself.
    void SetMemories(int radio, double m1, double m2, double m3, double m4)
    {
        Slot(radio, MEM1) = m1;
        Slot(radio, MEM2) = m2;
        Slot(radio, MEM3) = m3;
        Slot(radio, MEM4) = m4;
    }
    // TUNE entered, events cleared, the radio chosen and `nexts` slots down.
    void Open(int radioKey = KEY_L1, int nexts = 0)
    {
        Press(KEY_TUNE);
        // Choosing a radio puts the field on its active line, so nexts presses lead to slot nexts
        // + 1: 2 gives MEM1.
        Press(radioKey);
        for (int i = 0; i < nexts; i++) Press(KEY_NEXT);
        panelhost::ClearEvents();
    }
    std::vector<Sent> Events() const
    {
        std::vector<Sent> sent;
        for (int i = 0; i < panelhost::EventCount(); i++)
            sent.push_back({panelhost::EventAt(i).id, panelhost::EventAt(i).value});
        return sent;
    }
    // The slot line (4..9) holding the entry field, or 0 when none is open.
    int FieldLine() const { return EntryField.open ? EntryField.line : 0; }
    // Looks at all 11 lines, so a highlight left behind on another line fails as surely as one
    // missing here.
    void ExpectFieldOn(int line) const
    {
        EXPECT_EQ(FieldLine(), line);
        for (int l = 1; l <= 11; l++) EXPECT_EQ(Highlight(l), l == line ? Field : None) << "line " << l;
    }
};

TEST_F(TuneTest, EntryReadsTheActiveValuesAndShowsComWithTheFieldOnTheActiveLine)
{
    SetMemories(COM, 118.3, 0, 136.95, 122.8);
    Slot(COM, RECALL) = 119.1;
    Press(KEY_TUNE);
    ASSERT_EQ(Page.CurrentPage, PAGE_TUNE);
    ExpectScreen({"      TUNE   1/1         ", Divider, "<-COM  |   COM   |  ATC->",
                  "       |   121.50|       ", "<-NAV1 |RCL119.10| NAV2->", "       | 1 118.30|       ",
                  "<-ADF  | 2   0.00|       ", "       | 3 136.95|       ", "       | 4 122.80|       ",
                  Divider, "                    RCL->"});
    ExpectFieldOn(4);
    EXPECT_EQ(EntryField.length, 6);
    EXPECT_EQ(EntryField.type, ENTRY_NUMERIC);
    EXPECT_EQ(panelhost::EventCount(), 0);
}

// Each hexadecimal digit is one decimal digit. COM and NAV get a 1 in front and two decimals:
// 0x1830 is 118.30, and even 0 becomes 100.00. The transponder and the ADF take the digits as they
// are, so 0x0042 is 42.
TEST_F(TuneTest, SettingVariablesReadAsTheirBcdDigits)
{
    struct Case {
        uint32_t var;
        int64_t bits;
        int radio;
        double expected;
    } cases[] = {
        {23, 0x1830, COM, 118.30},
        {23, 0, COM, 100.00},  // the leading 1 is always supplied
        {24, 0x0815, NAV1, 108.15},
        {27, 0x1795, NAV2, 117.95},
        {38, 0x7700, XPDR, 7700},
        {38, 0x0042, XPDR, 42},
        {38, 0, XPDR, 0},
        {16, 0x0350, ADF, 350},
        {16, 0, ADF, 0},
        {23, 0x7FFF00001830, COM, 118.30},  // only the low 32 bits carry the setting
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bits);
        panelhost::SetVarBits(c.var, c.bits);
        Press(KEY_TUNE);
        EXPECT_DOUBLE_EQ(Slot(c.radio, ACTIVE), c.expected);
        // Leaves the page, so that the next TUNE is an entry and reads the variable of the next
        // row.
        Press(KEY_NAV);
    }
}

// Frequencies fill the six columns with two decimals, transponder codes have four digits with
// leading zeros, and ADF values stand right-aligned in four columns. The labels at the sides stay
// the same; only the name in the middle follows the radio.
TEST_F(TuneTest, EachRadioFamilyHasItsLineFormats)
{
    SetMemories(XPDR, 700, 7777, 0, 5);
    Slot(XPDR, RECALL) = 1289;
    SetMemories(ADF, 200, 999, 0, 0);
    // Written straight into the slot, because typing accepts no ADF value of 1000. It shows that
    // the fourth column is there.
    Slot(ADF, RECALL) = 1050;
    Press(KEY_TUNE);
    Press(KEY_R1);
    ExpectScreen({"      TUNE   1/1         ", Divider, "<-COM  |   ATC   |  ATC->",
                  "       |   1200  |       ", "<-NAV1 |RCL1289  | NAV2->", "       | 1 0700  |       ",
                  "<-ADF  | 2 7777  |       ", "       | 3 0000  |       ", "       | 4 0005  |       ",
                  Divider, "                    RCL->"});
    ExpectFieldOn(4);
    Press(KEY_L3);
    ExpectScreen({"      TUNE   1/1         ", Divider, "<-COM  |   ADF   |  ATC->",
                  "       |    350  |       ", "<-NAV1 |RCL1050  | NAV2->", "       | 1  200  |       ",
                  "<-ADF  | 2  999  |       ", "       | 3    0  |       ", "       | 4    0  |       ",
                  Divider, "                    RCL->"});
    Press(KEY_L2);
    EXPECT_EQ(Line(3), "<-COM  |   NAV1  |  ATC->");
    EXPECT_EQ(Line(4), "       |   110.90|       ");
    Press(KEY_R2);
    EXPECT_EQ(Line(3), "<-COM  |   NAV2  |  ATC->");
    EXPECT_EQ(Line(4), "       |   113.80|       ");
    Press(KEY_L1);
    EXPECT_EQ(Line(3), "<-COM  |   COM   |  ATC->");
}

TEST_F(TuneTest, ChoosingARadioSelectsItsActiveLineWithoutReadingTheSimulatorAgain)
{
    Open(KEY_L1, 3);
    panelhost::SetVarBits(24, 0x1150);
    Press(KEY_L2);
    EXPECT_EQ(Line(4), "       |   110.90|       ");
    ExpectFieldOn(4);
    EXPECT_EQ(panelhost::EventCount(), 0);
}

// ACTIVE and MEM4 are neighbours in both directions. Moving the field sends nothing, even when it
// comes to the active line.
TEST_F(TuneTest, NextAndPrevWrapAroundTheSixSlots)
{
    Open();
    const int nextLines[] = {5, 6, 7, 8, 9, 4};
    for (int line : nextLines) {
        Press(KEY_NEXT);
        ExpectFieldOn(line);
    }
    const int prevLines[] = {9, 8, 7, 6, 5, 4};
    for (int line : prevLines) {
        Press(KEY_PREV);
        ExpectFieldOn(line);
    }
    EXPECT_EQ(panelhost::EventCount(), 0);
}

// ENTER acts on typed text, not on what the field shows, so the values are not read back from the
// screen and the active one is not sent again. It still moves the field down one line.
TEST_F(TuneTest, EnterWithoutTypingStoresAndSendsNothingAndMovesDown)
{
    SetMemories(COM, 118.3, 0, 136.95, 122.8);
    Open();
    const double before[6] = {121.5, 0, 118.3, 0, 136.95, 122.8};
    for (int line = 5; line <= 9; line++) {
        Press(KEY_ENTER);
        ExpectFieldOn(line);
    }
    // The sixth press, on MEM4, wraps to the active line.
    Press(KEY_ENTER);
    ExpectFieldOn(4);
    for (int slot = 1; slot <= 6; slot++) EXPECT_DOUBLE_EQ(Slot(COM, slot), before[slot - 1]) << slot;
    EXPECT_EQ(panelhost::EventCount(), 0);
    // The transponder and the ADF show their values differently; the same holds there.
    for (int key : {KEY_R1, KEY_L3}) {
        Press(key);
        Press({KEY_ENTER, KEY_ENTER});
        ExpectFieldOn(6);
    }
    EXPECT_EQ(panelhost::EventCount(), 0);
}

// The digits are keyed without a point, and ENTER turns 11830 into 118.30. The value it replaces,
// 121.50, moves to recall, and the event carries 0x1830, without the leading 1.
TEST_F(TuneTest, TypingOnComActiveMovesTheOldValueToRecallAndTunesTheRadio)
{
    Open();
    Type("11830");
    EXPECT_EQ(Line(4), "       |   11830 |       ");  // typed into the field as keyed
    Press(KEY_ENTER);
    // The key redraws the lines itself: no Tick is needed between ENTER and this check.
    EXPECT_EQ(Line(4), "       |   118.30|       ");
    EXPECT_EQ(Line(5), "<-NAV1 |RCL121.50| NAV2->");
    EXPECT_EQ(Events(), (std::vector<Sent>{{65707, 0x1830}}));
    ExpectFieldOn(5);
}

// ENTER after typing: a value in range is stored, 1..4 recall a memory, anything else is
// ignored; every such ENTER sends the active value (unless it is 0).
TEST_F(TuneTest, EnteredValuesByRadioAndSlot)
{
    // The COM rows start at 121.5 active, 119.1 recall and memories 118.3, 0, 136.95 and 122.8. A
    // new active value pushes 121.5 into recall and 119.1 is lost; on another line only that slot
    // changes. A refused value changes no slot, yet the active 121.5 is still sent as 0x2150.
    struct Case {
        const char *name;
        int radio;
        int slot;
        // On the transponder 1 to 4 recall memories too, so 5 is the lowest code that can be
        // typed; 0 and 7778 lie outside the range.
        const char *typed;
        double expected[6];  // the radio's six slots afterwards
        // Empty where the active value ends at 0: recalling the empty memory 2 makes COM 0, and
        // nothing is sent.
        std::vector<Sent> sent;
    } cases[] = {
        {"memory 3 to active", COM, ACTIVE, "3", {136.95, 121.5, 118.3, 0, 136.95, 122.8}, {{65707, 0x3695}}},
        {"memory 3 to recall", COM, RECALL, "3", {121.5, 136.95, 118.3, 0, 136.95, 122.8}, {{65707, 0x2150}}},
        {"3 on a memory", COM, MEM2, "3", {121.5, 119.1, 118.3, 0, 136.95, 122.8}, {{65707, 0x2150}}},
        {"a memory stored", COM, MEM1, "12345", {121.5, 119.1, 123.45, 0, 136.95, 122.8}, {{65707, 0x2150}}},
        {"recall stored", COM, RECALL, "13695", {121.5, 136.95, 118.3, 0, 136.95, 122.8}, {{65707, 0x2150}}},
        {"above the range", COM, ACTIVE, "13700", {121.5, 119.1, 118.3, 0, 136.95, 122.8}, {{65707, 0x2150}}},
        {"below the range", COM, ACTIVE, "11795", {121.5, 119.1, 118.3, 0, 136.95, 122.8}, {{65707, 0x2150}}},
        {"negative", COM, ACTIVE, "-5", {121.5, 119.1, 118.3, 0, 136.95, 122.8}, {{65707, 0x2150}}},
        {"empty memory 2 to active", COM, ACTIVE, "2", {0, 121.5, 118.3, 0, 136.95, 122.8}, {}},
        {"NAV1 lowest", NAV1, ACTIVE, "10800", {108.0, 110.9, 0, 0, 0, 0}, {{65708, 0x0800}}},
        {"NAV2 highest", NAV2, ACTIVE, "11795", {117.95, 113.8, 0, 0, 0, 0}, {{65709, 0x1795}}},
        {"code with 8 and 9", XPDR, ACTIVE, "1289", {1289, 1200, 0, 0, 0, 0}, {{65715, 0x1289}}},
        {"code below 1000", XPDR, ACTIVE, "700", {700, 1200, 0, 0, 0, 0}, {{65715, 0x0700}}},
        {"lowest code", XPDR, ACTIVE, "5", {5, 1200, 0, 0, 0, 0}, {{65715, 0x0005}}},
        {"code 4 recalls memory 4", XPDR, ACTIVE, "4", {0, 1200, 0, 0, 0, 0}, {}},
        {"code 0", XPDR, ACTIVE, "0", {1200, 0, 0, 0, 0, 0}, {{65715, 0x1200}}},
        {"code 7778", XPDR, ACTIVE, "7778", {1200, 0, 0, 0, 0, 0}, {{65715, 0x1200}}},
        {"ADF", ADF, ACTIVE, "415", {415, 350, 0, 0, 0, 0}, {{65714, 0x0415}}},
        {"ADF above", ADF, ACTIVE, "1000", {350, 0, 0, 0, 0, 0}, {{65714, 0x0350}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: leave the page, clear and fill the slots, then enter. The entry reads
        // the active values, and clearing after it would wipe them out.
        Press(KEY_NAV);
        for (double &value : nav().Radios) value = 0;
        SetMemories(COM, 118.3, 0, 136.95, 122.8);
        Slot(COM, RECALL) = 119.1;
        Open(RadioKey(c.radio), c.slot - 1);
        Type(c.typed);
        Press(KEY_ENTER);
        for (int slot = 1; slot <= 6; slot++)
            EXPECT_DOUBLE_EQ(Slot(c.radio, slot), c.expected[slot - 1]) << slot;
        EXPECT_EQ(Events(), c.sent);
        ExpectFieldOn(c.slot % 6 + 4);
    }
}

// On the active or the recall line R5 swaps the two values. On a memory line it brings the memory
// to active and moves the active value to recall: from MEM1 118.3 comes in, 121.5 goes to recall,
// and 119.1 is lost.
TEST_F(TuneTest, RecallKeySwapsOrBringsAMemoryBackAndSelectsTheActiveLine)
{
    struct Case {
        int slot;
        double active, recall;
        std::vector<Sent> sent;
    } cases[] = {
        {ACTIVE, 119.1, 121.5, {{65707, 0x1910}}},
        {RECALL, 119.1, 121.5, {{65707, 0x1910}}},
        {MEM1, 118.3, 121.5, {{65707, 0x1830}}},
        {MEM4, 122.8, 121.5, {{65707, 0x2280}}},
        {MEM2, 0, 121.5, {}},  // an empty memory leaves the simulator's radio alone
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slot);
        Press(KEY_NAV);
        // Filled again for each row, because the key in the row before changed the recall value.
        SetMemories(COM, 118.3, 0, 136.95, 122.8);
        Slot(COM, RECALL) = 119.1;
        Open(KEY_L1, c.slot - 1);
        Press(KEY_R5);
        EXPECT_DOUBLE_EQ(Slot(COM, ACTIVE), c.active);
        EXPECT_DOUBLE_EQ(Slot(COM, RECALL), c.recall);
        EXPECT_EQ(Events(), c.sent);
        ExpectFieldOn(4);
    }
}

// The active value is read afresh at each entry, while the memories stay in NavData. Two presses
// of NEXT reach MEM1, where 12000 is stored as 120.00.
TEST_F(TuneTest, MemoriesAndRecallSurviveLeavingThePage)
{
    Open();
    Press(KEY_NEXT);
    Press(KEY_NEXT);
    Type("12000");
    Press(KEY_ENTER);
    Press(KEY_NAV);
    // Changed while another page is shown: the new 118.30 must appear on return, beside the 120.00
    // stored before.
    panelhost::SetVarBits(23, 0x1830);
    Press(KEY_TUNE);
    EXPECT_EQ(Line(4), "       |   118.30|       ");
    EXPECT_EQ(Line(6), "       | 1 120.00|       ");
    ExpectFieldOn(4);
}

// TuneRadio works from the text as displayed. A frequency loses its first digit and the point, so
// 118.30 gives 0x1830; a code or an ADF value is packed from the right, so 350 gives 0x0350 and a
// leading blank counts as 0. A text that amounts to 0 sends nothing, nor does a kind outside the
// radios, such as 5 or -1.
TEST_F(TuneTest, TuneRadioPacksTheDigitsOfTheTextAsTheRadiosEvent)
{
    struct Case {
        const char *text;
        int kind;
        std::vector<Sent> sent;
    } cases[] = {
        {"118.30", RADIO_COM, {{65707, 0x1830}}},
        {"110.90", RADIO_NAV1, {{65708, 0x1090}}},
        {"113.80", RADIO_NAV2, {{65709, 0x1380}}},
        {"350", RADIO_ADF, {{65714, 0x0350}}},
        {"1200", RADIO_TRANSPONDER, {{65715, 0x1200}}},
        {" 700", RADIO_TRANSPONDER, {{65715, 0x0700}}},
        {"118.3", RADIO_COM, {{65707, 0x1830}}},  // a short text: the missing digit is 0
        {"0.00", RADIO_NAV1, {}},
        {"", RADIO_COM, {}},
        {"ABC", RADIO_ADF, {}},
        {"nan", RADIO_COM, {}},  // no digits: reads as 0
        {"118.30", 5, {}},
        {"118.30", -1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        panelhost::ClearEvents();
        TuneRadio(c.text, c.kind);
        EXPECT_EQ(Events(), c.sent);
    }
    panelhost::ClearEvents();
    // A null text is accepted like an empty one and sends nothing, even for a valid radio.
    TuneRadio(nullptr, RADIO_COM);
    EXPECT_EQ(panelhost::EventCount(), 0);
}

}  // namespace

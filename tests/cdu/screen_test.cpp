// Lines, highlights and the entry field, on the gauge's real line elements.
#include <string.h>

#include "cdu/keypad.h"
#include "cdu/screen.h"
#include "tests/support/gauge_fixture.h"

namespace {

class ScreenTest : public GaugeTest {
  protected:
    void SetUp() override
    {
        GaugeTest::SetUp();
        Install(false);  // unpowered: no page draws over what the tests write
        ClearScreen();
    }
    // Opens a field over columns start..start+length-1 of a line that shows `text`.
    void Open(int line, const char *text, int start, int length, int type)
    {
        WriteLine(line, "%s", text);
        OpenEntryField(line, start, start + length - 1, length, type);
    }
    void Keys(std::initializer_list<int> codes)
    {
        for (int code : codes) EntryFieldKey(code);
    }
    std::string Buffer(int length) const { return std::string(EntryBuffer, (size_t)length); }
};

TEST_F(ScreenTest, WriteLineCutsAtColumn24)
{
    WriteLine(2, "%s%d", "ABCDEFGHIJKLMNOPQRSTUVWXY", 12345);
    EXPECT_EQ(Line(2), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    WriteLine(3, "%.0f", 1e300);  // a huge number cannot overrun the line either
    EXPECT_EQ(Line(3).size(), 25u);
    WriteLine(4, "SHORT");
    EXPECT_EQ(Line(4), "SHORT");
}

TEST_F(ScreenTest, ClearScreenBlanksTextAndEveryHighlightButLeavesTheFieldOpen)
{
    Open(5, "                    ABCDE", 20, 5, ENTRY_ALPHA);
    SetHighlight(1, 22, 24);
    ClearScreen();
    for (int line = 1; line <= 11; line++) {
        EXPECT_EQ(Line(line), std::string(25, ' '));
        EXPECT_EQ(Highlight(line), std::make_pair(-1, -1));
    }
    EXPECT_TRUE(EntryField.open);
}

TEST_F(ScreenTest, OpeningCopiesTheTextUnderTheFieldAndHighlightsIt)
{
    memcpy(EntryBuffer, "XXXXXXXXXXXXXXX", 15);
    Open(3, " 2 ABCDE            INF->", 3, 5, ENTRY_ALPHA);
    EXPECT_EQ(Highlight(3), std::make_pair(3, 7));
    EXPECT_EQ(Buffer(15), "ABCDEXXXXXXXXXX");  // the rest keeps what it held
    EXPECT_TRUE(EntryField.fresh);
    EXPECT_EQ(EntryField.cursor, 0);
}

TEST_F(ScreenTest, FirstKeyClearsAFreshFieldAndLaterKeysType)
{
    Open(3, " 2 ABCDE            INF->", 3, 5, ENTRY_ALPHA);
    EXPECT_EQ(EntryFieldKey(KEY_K), 1);
    EXPECT_EQ(Line(3), " 2 K                INF->");
    Keys({KEY_S, KEY_E, KEY_A});
    EXPECT_EQ(Line(3), " 2 KSEA             INF->");
    EXPECT_EQ(Buffer(15), "KSEA           ");
}

TEST_F(ScreenTest, FullFieldKeepsOverwritingItsLastCharacter)
{
    Open(7, "                    -----", 20, 5, ENTRY_NUMERIC);
    Keys({KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9});
    EXPECT_EQ(Line(7), "                    12349");
    EXPECT_EQ(EntryField.cursor, 5);
}

TEST_F(ScreenTest, BackInAFreshAlphanumericFieldClearsIt)
{
    Open(3, "ABCDE                    ", 0, 5, ENTRY_ALPHA);
    EXPECT_EQ(EntryFieldKey(KEY_BACK), 1);
    EXPECT_EQ(Buffer(5), "     ");
    EXPECT_EQ(EntryField.cursor, 0);
    EXPECT_EQ(Line(3), std::string(25, ' '));
}

TEST_F(ScreenTest, WhichKeysAFieldTakes)
{
    struct Case {
        int type;
        bool atFirst;
        int code;
        int taken;
    } cases[] = {
        {ENTRY_ALPHA, true, KEY_BACK, 1},      {ENTRY_ALPHA, true, KEY_Z, 1},
        {ENTRY_ALPHA, true, KEY_PLUSMINUS, 1}, {ENTRY_ALPHA, true, KEY_ENTER, 0},
        {ENTRY_ALPHA, true, KEY_MSG, 0},       {ENTRY_ALPHA, true, KEY_DATA, 0},
        {ENTRY_ALPHA, true, KEY_L1, 0},        {ENTRY_NUMERIC, true, KEY_9, 1},
        {ENTRY_NUMERIC, true, KEY_A, 0},       {ENTRY_NUMERIC, false, KEY_PLUSMINUS, 1},
        {ENTRY_LATITUDE, true, KEY_4, 0},      {ENTRY_LATITUDE, true, KEY_BACK, 0},
        {ENTRY_LATITUDE, true, KEY_N, 1},      {ENTRY_LATITUDE, true, KEY_S, 1},
        {ENTRY_LATITUDE, true, KEY_W, 0},      {ENTRY_LATITUDE, false, KEY_N, 0},
        {ENTRY_LATITUDE, false, KEY_4, 1},     {ENTRY_LONGITUDE, true, KEY_W, 1},
        {ENTRY_LONGITUDE, true, KEY_E, 1},     {ENTRY_LONGITUDE, true, KEY_N, 0},
        {ENTRY_LONGITUDE, false, KEY_0, 1},
    };
    for (const Case &c : cases) {
        Open(4, "N 47 26.9                ", 0, 9, c.type);
        if (!c.atFirst) EntryField.cursor = 2;
        EXPECT_EQ(EntryFieldAccepts(c.code), c.taken) << "type " << c.type << " code " << c.code;
    }
    CloseEntryField();
    EXPECT_EQ(EntryFieldAccepts(KEY_A), 0) << "no field open";
}

TEST_F(ScreenTest, LatitudeLayoutAndBackSkipping)
{
    Open(4, "N 47 26.9                ", 0, 9, ENTRY_LATITUDE);
    EXPECT_EQ(EntryFieldKey(KEY_4), 0) << "a latitude starts with its hemisphere";
    EXPECT_EQ(Line(4), "N 47 26.9                ");
    EntryFieldKey(KEY_N);
    EXPECT_EQ(Buffer(9), "N      . ");
    EXPECT_EQ(EntryField.cursor, 2);
    Keys({KEY_4, KEY_5, KEY_3, KEY_0, KEY_5});
    EXPECT_EQ(Line(4), "N 45 30.5                ");

    Open(4, "N 47 26.9                ", 0, 9, ENTRY_LATITUDE);
    Keys({KEY_N, KEY_4, KEY_5, KEY_3});
    EntryFieldKey(KEY_BACK);
    EXPECT_EQ(Buffer(9), "N 45   . ");
    EXPECT_EQ(EntryField.cursor, 5);
    EntryFieldKey(KEY_BACK);
    EXPECT_EQ(Buffer(9), "N 4    . ");
    EXPECT_EQ(EntryField.cursor, 3);
    Keys({KEY_BACK, KEY_BACK});
    EXPECT_EQ(EntryField.cursor, 0) << "BACK skips the blank after the hemisphere";
    EXPECT_EQ(Buffer(9), "       . ");
}

TEST_F(ScreenTest, LongitudeLayout)
{
    Open(5, "W122 18.6                ", 0, 9, ENTRY_LONGITUDE);
    Keys({KEY_W, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6});
    EXPECT_EQ(Buffer(9), "W123 45.6");
    EXPECT_EQ(Line(5), "W123 45.6                ");
    Keys({KEY_BACK, KEY_BACK});
    EXPECT_EQ(EntryField.cursor, 6) << "BACK over the point";
    EXPECT_EQ(Buffer(9), "W123 4 . ");
}

TEST_F(ScreenTest, OpeningBeyondTheLineEndIsCutAtColumn24)
{
    Open(9, "                    ABCDE", 22, 9, ENTRY_ALPHA);
    EXPECT_EQ(EntryField.length, 3);
    Keys({KEY_X, KEY_Y, KEY_Z, KEY_Q});
    EXPECT_EQ(Line(9), "                    ABXYQ");
}

// A field past the end of a short line reads blanks there, and what is typed shows. The
// typed characters go in without a NUL after them: the line keeps the length its buffer's
// bytes give it (25 after ClearScreen), so a centred line stays where it was.
TEST_F(ScreenTest, AFieldBeyondTheEndOfAShortLineReadsBlanksAndShowsWhatIsTyped)
{
    memset(LineText(5), 'Z', 25);  // stale bytes behind the text that is written next
    Open(5, "TGT V/S", 20, 5, ENTRY_NUMERIC);
    EXPECT_EQ(Buffer(5), "     ");
    Keys({KEY_1, KEY_5});
    EXPECT_EQ(Line(5), "TGT V/S             15   ");
    Open(6, "AB", 1, 3, ENTRY_ALPHA);  // over the line's end: the blanks ClearScreen left follow
    EXPECT_EQ(Buffer(3), "B  ");
    Keys({KEY_X});
    EXPECT_EQ(Line(6), "AX" + std::string(23, ' '));
    // What a longer text left behind the line's end does not come back after the field.
    WriteLine(8, "%s", "FR (PPOS)           -----");
    Open(8, "   PDX --- @-----", 14, 5, ENTRY_NUMERIC);
    Keys({KEY_1, KEY_2});
    EXPECT_EQ(Line(8), "   PDX --- @--12         ");
    // A field inside a line leaves the line's length alone, NUL included.
    WriteLine(7, "%s", "ABCDEFGH");
    OpenEntryField(7, 2, 4, 3, ENTRY_ALPHA);
    Keys({KEY_X});
    EXPECT_EQ(Line(7), "ABX  FGH");
}

TEST_F(ScreenTest, CloseEntryFieldReportsAndRemovesTheHighlight)
{
    EXPECT_EQ(CloseEntryField(), 0);
    Open(3, "ABCDE                    ", 0, 5, ENTRY_ALPHA);
    EXPECT_EQ(CloseEntryField(), -1);
    EXPECT_FALSE(EntryField.open);
    EXPECT_EQ(Highlight(3), std::make_pair(-1, -1));
}

TEST_F(ScreenTest, OpeningASecondFieldClosesTheFirst)
{
    Open(3, "ABCDE                    ", 0, 5, ENTRY_ALPHA);
    Open(5, "FGHIJ                    ", 0, 5, ENTRY_ALPHA);
    EXPECT_EQ(Highlight(3), std::make_pair(-1, -1));
    EXPECT_EQ(Highlight(5), std::make_pair(0, 4));
    EXPECT_EQ(EntryField.line, 5);
}

}  // namespace

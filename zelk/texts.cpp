// texts.cpp - the position, date and time texts: ZELK_GetStringPos, ZELK_WptToDouble,
// ZELK_GetFSDateTime.
//
// Positions are 9 characters, the shapes of the latitude and longitude entry fields:
// "N 47 26.9" (hemisphere, blank, degrees 2, blank, minutes 2, point, tenths) and
// "W122 18.6" (hemisphere, degrees 3, blank, minutes, point, tenths). The date is
// "22 AUG 26" from SimYear and SimDay (day of the year, 1 = 1 January), the time "14:05".
#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string_view>

#include "zelk/arena.h"
#include "zelk/geo.h"
#include "zelk/text.h"
#include "zelk/zelk.h"

namespace {

// Tenths of arc minutes of |angle| (radians), rounded, at most limitDeg degrees.
long TenthsOfMinutes(double angle, double limitDeg)
{
    double degrees = fabs(angle) * zelk::DegPerRad;
    if (!(degrees == degrees)) degrees = 0;
    if (degrees > limitDeg) degrees = limitDeg;
    return static_cast<long>(floor(degrees * 600.0 + 0.5));
}

// Value of the digits among text[from..to) (other characters skipped), -1 when none.
double GroupValue(const char *text, int from, int to)
{
    double value = 0;
    bool any = false;
    for (int i = from; i < to && text[i] != '\0'; i++) {
        if (text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + (text[i] - '0');
            any = true;
        }
    }
    return any ? value : -1;
}

// Copies a text into one of the gauge's 16-byte buffers.
void CopyText(char *buffer, const char *text)
{
    size_t n = strlen(text);
    if (n > 15) n = 15;
    memcpy(buffer, text, n);
    buffer[n] = '\0';
}

bool Reaches(const char *text, int length)
{
    for (int i = 0; i < length; i++) {
        if (text[i] == '\0') return false;
    }
    return true;
}

}  // namespace

void ZELK_GetStringPos(double lat, double lon, char *latText, char *lonText)
{
    if (latText != nullptr) {
        long t = TenthsOfMinutes(lat, 90);
        char text[40];
        snprintf(text, sizeof text, "%c %02ld %02ld.%ld", lat < 0 ? 'S' : 'N', t / 600, (t % 600) / 10,
                 t % 10);
        CopyText(latText, text);
    }
    if (lonText != nullptr) {
        double wrapped = zelk::WrapLon(lon);
        long t = TenthsOfMinutes(wrapped, 180);
        char text[40];
        snprintf(text, sizeof text, "%c%03ld %02ld.%ld", wrapped < 0 ? 'E' : 'W', t / 600, (t % 600) / 10,
                 t % 10);
        CopyText(lonText, text);
    }
}

// Reads a latitude ("N 47 26.9", "S 05 03.0") or a longitude ("W122 18.6", "E002 21.3") in
// radians, + North, + West. Leading blanks are skipped. A text with the point at position
// 7 is read by the fixed layout, missing digits (blanks, dashes) counting as 0; otherwise
// the numbers after the letter are degrees and minutes ("N47 26.9", "N47.449"). Latitudes
// are limited to 90 degrees, longitudes to 180, minutes to 59.9. No hemisphere letter: 0.
double ZELK_WptToDouble(const char *text)
{
    if (text == nullptr) return 0;
    while (*text == ' ' || *text == '\t') text++;
    char hemisphere = static_cast<char>(toupper(static_cast<unsigned char>(*text)));
    bool latitude = hemisphere == 'N' || hemisphere == 'S';
    if (!latitude && hemisphere != 'W' && hemisphere != 'E') return 0;
    double degrees = 0, minutes = 0;
    if (Reaches(text, 8) && text[7] == '.') {
        double d = latitude ? GroupValue(text, 2, 4) : GroupValue(text, 1, 4);
        double m = GroupValue(text, 5, 7);
        double t = GroupValue(text, 8, 9);
        degrees = d < 0 ? 0 : d;
        minutes = (m < 0 ? 0 : m) + (t < 0 ? 0 : t) / 10.0;
    } else {
        // Decimal numbers in every locale: the host may have set a decimal comma.
        std::string_view rest(text + 1);
        auto number = [&rest](double *value) {
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
            size_t length = zelk::ReadDecimal(rest, value);
            rest.remove_prefix(length);
            return length > 0;
        };
        if (number(&degrees)) number(&minutes);
    }
    if (!(degrees >= 0)) degrees = 0;
    if (!(minutes >= 0)) minutes = 0;
    if (minutes > 59.9) minutes = 59.9;
    double value = degrees + minutes / 60.0;
    double limit = latitude ? 90 : 180;
    if (value > limit) value = limit;
    double radians = value * zelk::RadPerDeg;
    return (hemisphere == 'S' || hemisphere == 'E') ? -radians : radians;
}

void ZELK_GetFSDateTime(char *dateText, char *timeText)
{
    static const char *const Months[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const NavData *nav = zelk::Nav();
    if (dateText != nullptr) {
        int year = nav->SimYear > 0 ? nav->SimYear : 0;
        bool leap = year > 0 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0);
        int monthDays[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int day = nav->SimDay;
        int yearDays = leap ? 366 : 365;
        if (day < 1) day = 1;
        if (day > yearDays) day = yearDays;
        int month = 0;
        while (day > monthDays[month]) day -= monthDays[month++];
        char text[40];
        snprintf(text, sizeof text, "%02d %s %02d", day, Months[month], year % 100);
        CopyText(dateText, text);
    }
    if (timeText != nullptr) {
        int hour = nav->SimHour, minute = nav->SimMinute;
        hour = ((hour % 24) + 24) % 24;
        minute = ((minute % 60) + 60) % 60;
        char text[40];
        snprintf(text, sizeof text, "%02d:%02d", hour, minute);
        CopyText(timeText, text);
    }
}

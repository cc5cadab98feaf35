// keypad.cpp - LayoutKeypad, HitTestKey, DispatchKey.
#include "cdu/keypad.h"

#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "cdu/timer.h"
#include "shell/elements.h"
#include "shell/navbind.h"

namespace {

PixPoint keyCorners[KEY_COUNT];  // laid-out corners, pixels
KeyPixelSize keySize;            // laid-out key size, pixels

// Origins of the five mouse areas, subtracted from the design corners for the simulator
// version that reports clicks relative to the clicked area.
PixPoint AreaOrigin(int area)
{
    return PixPoint{KeypadAreaTable[area].x, KeypadAreaTable[area].y};
}

// A global page key: the page it enters, or PAGE_NONE. Some need a flight plan or an
// active leg.
int GlobalPageOf(int code)
{
    switch (code) {
    case KEY_MSG: return PAGE_MESSAGE;
    case KEY_DATA: return PAGE_DATA;
    case KEY_NAV: return PAGE_NAV;
    case KEY_VNAV: return Nav->DepartureApt != nullptr ? PAGE_VNAV : PAGE_NONE;
    case KEY_DTO: return Nav->ToWpt != nullptr ? PAGE_DTO : PAGE_NONE;
    case KEY_FUEL: return Nav->DepartureApt != nullptr ? PAGE_FUEL : PAGE_NONE;
    case KEY_FPL: return PAGE_FPL;
    case KEY_PERF: return Nav->DepartureApt != nullptr ? PAGE_PERF : PAGE_NONE;
    case KEY_TUNE: return PAGE_TUNE;
    default: return PAGE_NONE;
    }
}

}  // namespace

void LayoutKeypad(int faceWidth, int faceHeight, int simVersion)
{
    if (faceWidth <= 0 || faceHeight <= 0) {  // a host that reports no size: the design size
        faceWidth = FACE_WIDTH;
        faceHeight = FACE_HEIGHT;
    }
    double fx = (double)FACE_WIDTH / faceWidth;
    double fy = (double)FACE_HEIGHT / faceHeight;
    for (int code = 0; code < KEY_COUNT; code++) {
        double x = KeyTable[code].x, y = KeyTable[code].y;
        if (simVersion == 2000) {
            PixPoint origin = AreaOrigin(KeyTable[code].area);
            x -= origin.x;
            y -= origin.y;
        }
        keyCorners[code] = PixPoint{(int32_t)(x / fx), (int32_t)(y / fy)};
    }
    keySize = KeyPixelSize{(int32_t)((double)KEY_WIDTH / fx), (int32_t)((double)KEY_HEIGHT / fy)};
}

int HitTestKey(PixPoint point, int first, int last)
{
    int result = KEY_NONE;
    if (first < 0) first = 0;
    if (last > KEY_COUNT - 1) last = KEY_COUNT - 1;
    for (int code = first; code <= last; code++) {
        PixPoint corner = keyCorners[code];
        if (corner.x < point.x && point.x < corner.x + keySize.width && corner.y < point.y &&
            point.y < corner.y + keySize.height)
            result = code;
    }
    if (result != KEY_NONE) {
        NavLib.ZELK_PlaySound(0);
        RequestRedraw();
    }
    return result;
}

void DispatchKey(PixPoint point, int first, int last)
{
    if (Nav == nullptr) return;  // no library: the gauge is inert
    if (Nav->PowerInhibit != 0) return;
    int code = HitTestKey(point, first, last);
    if (code == KEY_ONOFF) {
        if (Nav->PowerOn != 0) {
            EnterPage(PAGE_POWER_OFF);
        } else {
            NavLib.ZELK_SetPower(1);
            StartTimer();
            EnterPageAfresh(PAGE_CREDIT);  // its count restarts though a power-down left it shown
        }
    }
    if (Nav->PowerOn == 0) return;
    if (EntryField.open) EntryFieldKey(code);
    PageKey(code);
    int page = GlobalPageOf(code);
    if (page != PAGE_NONE) EnterPage(page);
}

PixPoint KeyCorner(int code)
{
    return code >= 0 && code < KEY_COUNT ? keyCorners[code] : PixPoint{0, 0};
}

KeyPixelSize KeySize(void)
{
    return keySize;
}

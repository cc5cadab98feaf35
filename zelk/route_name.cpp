// route_name.cpp - route names checked, and NavData.RteName: the name of its own or the
// proposal (zelk/route_name.h).
#include "zelk/route_name.h"

#include <string.h>

#include "zelk/arena.h"

namespace zelk {
namespace {

bool routeHasOwnName;  // loaded or saved under NavData.RteName since the library started

void SetRteName(const char *name)
{
    NavData *nav = Nav();
    // The copy below stops one byte short of the field, so this zeroing keeps the last byte a
    // terminator when a name fills it.
    memset(nav->RteName, 0, sizeof nav->RteName);
    strncpy(nav->RteName, name, sizeof nav->RteName - 1);
}

}  // namespace

int ParseRouteName(const char *name, char out[RouteNameMax + 1])
{
    if (name == nullptr) return 0;
    size_t length = strlen(name);
    while (length > 0 && name[length - 1] == ' ') length--;
    // A field of blanks only has shrunk to 0 by now and is refused; a refusal leaves `out`
    // untouched.
    if (length == 0 || length > RouteNameMax) return 0;
    for (size_t i = 0; i < length; i++) {
        char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return 0;
    }
    memcpy(out, name, length);
    out[length] = '\0';
    return 1;
}

std::string RouteNameOf(const std::string &text)
{
    std::string name;
    for (char c : text) {
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
        if (((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) && name.size() < RouteNameMax) name += c;
    }
    return name.empty() ? "ROUTE" : name;
}

void NameRoute(const char *name)
{
    SetRteName(name);
    routeHasOwnName = true;
}

void ForgetRouteName()
{
    // Only the flag drops: RteName keeps its text until a new name or proposal replaces it.
    routeHasOwnName = false;
}

void ProposeRouteName(const WptRecord *first, const WptRecord *last)
{
    if (routeHasOwnName) return;
    if (first == nullptr || last == nullptr) {
        SetRteName("");
        return;
    }
    // The array size bounds each length, so an Ident without a terminator is not read past its
    // end. ELMAA and KPDX join as ELMAAKPDX, which RouteNameOf cuts to ELMAAKPD.
    std::string idents(first->Ident, strnlen(first->Ident, sizeof first->Ident));
    idents.append(last->Ident, strnlen(last->Ident, sizeof last->Ident));
    SetRteName(RouteNameOf(idents).c_str());
}

}  // namespace zelk

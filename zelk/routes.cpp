// routes.cpp - stored routes: ZELK_FplHDSave, ZELK_FplHDLoad, ZELK_FplHDFindRte.
//
// A route never reaches the disk half-written: a save writes <NAME>.TMP in the routes
// directory, flushes it to the disk and renames it over <NAME>.RTE, so a crash or a full disk
// leaves the old route as it was. A load reads and checks the whole file before it touches
// the plan: a damaged, truncated or foreign file is refused with a message and the plan stays
// exactly as it was. Route names are checked before any path is made from them, so no name
// reaches outside the routes directory; and only regular files there are routes: a link is
// never followed, and a FIFO or device of a route's name is opened without waiting and
// refused, so nothing in the directory can hold the gauge. Numbers are written and read
// without the C locale (a host may have set a decimal comma).
#include "zelk/routes.h"

#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <direct.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "zelk/arena.h"
#include "zelk/csv.h"
#include "zelk/database.h"
#include "zelk/lists.h"
#include "zelk/plan.h"
#include "zelk/zelk.h"
#include "zelk/zelk_host.h"

namespace zelk {
namespace {

const char VersionLine[] = "ZELK ROUTE 1";
const char FileSuffix[] = ".RTE";
const char TempSuffix[] = ".TMP";
enum { MaxFileBytes = 64 * 1024 };
const double RadToDeg = 57.29577951308232;  // 180 / pi

RouteSaveFault saveFault = RouteSaveNoFault;

std::string RoutesDir()
{
    const char *dir = ZELK_HostRoutesDir();
    return dir != nullptr && dir[0] != '\0' ? dir : "ROUTES";
}

std::string RoutePath(const char *name, const char *suffix)
{
    return RoutesDir() + "/" + name + suffix;
}

void SetRouteName(const char *name)
{
    NavData *nav = Nav();
    memset(nav->RteName, 0, sizeof nav->RteName);
    strncpy(nav->RteName, name, sizeof nav->RteName - 1);
}

// ---- numbers, written and read the same way in every locale

// `value` with `decimals` (at most 9) places, e.g. "-122.30888889".
std::string FormatFixed(double value, int decimals)
{
    long long scale = 1;
    for (int i = 0; i < decimals; i++) scale *= 10;
    long long units = llround(fabs(value) * (double)scale);
    char text[48];
    if (decimals == 0) {
        snprintf(text, sizeof text, "%s%lld", value < 0 && units != 0 ? "-" : "", units);
    } else {
        snprintf(text, sizeof text, "%s%lld.%0*lld", value < 0 && units != 0 ? "-" : "", units / scale, decimals,
                 units % scale);
    }
    return text;
}

// A decimal number: an optional sign, digits, optionally a point and more digits; the whole
// text. 0 when it is anything else.
int ParseFixed(const std::string &text, double *value)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    double whole = 0, fraction = 0, scale = 1;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; i++, digits++) whole = whole * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        for (i++; i < text.size() && text[i] >= '0' && text[i] <= '9'; i++, digits++) {
            scale /= 10;
            fraction += (text[i] - '0') * scale;
        }
    }
    if (digits == 0 || digits > 18 || i != text.size()) return 0;
    *value = negative ? -(whole + fraction) : whole + fraction;
    return 1;
}

int ParseInteger(const std::string &text, long lowest, long highest, int32_t *value)
{
    double number;
    if (!ParseFixed(text, &number) || number != floor(number) || number < lowest || number > highest) return 0;
    *value = (int32_t)number;
    return 1;
}

// ---- identifiers: printable characters as they are; blanks, '%' and others as %XX

std::string EncodeIdent(const char *ident, size_t size)
{
    std::string text;
    size_t length = strnlen(ident, size);
    if (length == 0) return "%00";
    for (size_t i = 0; i < length; i++) {
        unsigned char c = (unsigned char)ident[i];
        if (c > ' ' && c < 0x7F && c != '%') {
            text += (char)c;
        } else {
            char escape[4];
            snprintf(escape, sizeof escape, "%%%02X", c);
            text += escape;
        }
    }
    return text;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Decodes into `ident` (size bytes, NUL-terminated); 0 when malformed or too long, or when it
// holds a raw byte the writer always escapes (a blank, a control or a non-ASCII byte).
int DecodeIdent(const std::string &text, char *ident, size_t size)
{
    if (text == "%00") {
        memset(ident, 0, size);
        return 1;
    }
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        unsigned char c = (unsigned char)text[i];
        if (c != '%') {
            if (c <= ' ' || c >= 0x7F) return 0;
            out += (char)c;
            continue;
        }
        if (i + 2 >= text.size()) return 0;
        int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return 0;
        out += (char)(high * 16 + low);
        i += 2;
    }
    if (out.size() >= size) return 0;
    memset(ident, 0, size);
    memcpy(ident, out.data(), out.size());
    return 1;
}

// ---- the file

std::string RouteText()
{
    std::string text = std::string(VersionLine) + "\n";
    int count = PlanCount();
    for (int i = 0; i < count; i++) {
        const WptRecord &w = *PlanAt(i);
        text += EncodeIdent(w.Ident, sizeof w.Ident) + " " + std::to_string(w.Type) + " " + std::to_string(w.Class) +
                " " + FormatFixed(w.Lat * RadToDeg, 8) + " " + FormatFixed(-w.Lon * RadToDeg, 8) + " " +
                FormatFixed(w.MagVar, 2) + " " + std::to_string(w.AltConstraint) + "\n";
    }
    text += "END " + std::to_string(count) + "\n";
    return text;
}

std::vector<std::string> Words(const std::string &line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') i++;
        size_t start = i;
        while (i < line.size() && line[i] != ' ') i++;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// One waypoint line into `w`; 0 when any field is missing, extra or out of range.
int ParseWaypoint(const std::string &line, WptRecord *w)
{
    std::vector<std::string> f = Words(line);
    double lat, lonEast, magVar;
    memset(w, 0, sizeof *w);
    if (f.size() != 7 || !DecodeIdent(f[0], w->Ident, sizeof w->Ident) || !ParseInteger(f[1], 0, 3, &w->Type) ||
        !ParseInteger(f[2], 0, 99, &w->Class) || !ParseFixed(f[3], &lat) || !ParseFixed(f[4], &lonEast) ||
        !ParseFixed(f[5], &magVar) || !ParseInteger(f[6], -2000, 99999, &w->AltConstraint))
        return 0;
    if (fabs(lat) > 90 || fabs(lonEast) > 180 || fabs(magVar) > 180) return 0;
    w->Lat = lat / RadToDeg;
    w->Lon = -lonEast / RadToDeg;
    w->MagVar = magVar;
    return 1;
}

// The database record a stored waypoint stands for fills in what the file does not keep
// (its name, its link to the database); a pilot-defined or unknown point is kept as stored.
void CompleteFromDatabase(WptRecord *w)
{
    memcpy(w->Name, w->Ident, sizeof w->Name - 1);
    if (w->Class == 5) return;
    int32_t index = ResolveRecord(*w);
    if (index < 0) return;
    WptRecord stored = *w;
    FillFromDatabase((uint32_t)index, w);
    w->Class = stored.Class;
    w->AltConstraint = stored.AltConstraint;
}

// The waypoints of a whole route file; 0 when it is not one, in any part.
int ParseRoute(const std::string &text, std::vector<WptRecord> *out)
{
    if (text.empty() || text.back() != '\n') return 0;  // truncated or empty
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    if (lines.size() < 2 || lines.front() != VersionLine) return 0;
    int32_t count;
    std::vector<std::string> last = Words(lines.back());
    if (last.size() != 2 || last[0] != "END" || !ParseInteger(last[1], 0, PlanCapacity, &count) ||
        (size_t)count != lines.size() - 2)
        return 0;
    out->clear();
    for (size_t i = 1; i + 1 < lines.size(); i++) {
        WptRecord w;
        if (!ParseWaypoint(lines[i], &w)) return 0;
        out->push_back(w);
    }
    return 1;
}

// ---- the disk

int MakeDirectory(const std::string &dir)
{
#if defined(_WIN32)
    return _mkdir(dir.c_str()) == 0 || errno == EEXIST;
#else
    return mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
#endif
}

// What ReadRouteFile found.
enum ReadResult { ReadDone, ReadMissing, ReadNotAFile };

// Reads at most MaxFileBytes + 1 bytes of `path` into `text`. ReadMissing when nothing is
// there; ReadNotAFile when what is there is not a regular file (a link, a directory, a FIFO,
// a device) or cannot be read. It is opened first and only then looked at, without following
// a link and without waiting for a FIFO's writer, so nothing can be swapped in between.
ReadResult ReadRouteFile(const std::string &path, std::string *text)
{
    text->assign(MaxFileBytes + 1, '\0');
    size_t got = 0;
    bool failed = false;
#if defined(_WIN32)
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        text->clear();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadMissing : ReadNotAFile;
    }
    BY_HANDLE_FILE_INFORMATION info;
    failed = GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
             (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0;
    while (!failed && got < text->size()) {
        DWORD n = 0;
        if (!::ReadFile(file, &(*text)[got], (DWORD)(text->size() - got), &n, nullptr)) failed = true;
        if (n == 0) break;
        got += n;
    }
    CloseHandle(file);
#else
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        int error = errno;
        text->clear();
        return error == ENOENT || error == ENOTDIR ? ReadMissing : ReadNotAFile;
    }
    struct stat info;
    failed = fstat(fd, &info) != 0 || !S_ISREG(info.st_mode);
    while (!failed && got < text->size()) {
        ssize_t n = read(fd, &(*text)[got], text->size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        got += (size_t)n;
    }
    close(fd);
#endif
    text->resize(failed ? 0 : got);
    return failed ? ReadNotAFile : ReadDone;
}

// Writes `text` into a new file `temp` and flushes it to the disk; 1 when all went. Whatever
// has the name already (a crash's leftover, a link, a FIFO) is removed first, the link itself
// and never what it points to, and the file is then created exclusively, so the bytes land in
// a file of ours and nowhere else. *created = the file is ours to remove.
int WriteNewFile(const std::string &temp, const std::string &text, bool *created)
{
    *created = false;
    size_t done = 0;
    bool ok = true;
#if defined(_WIN32)
    DeleteFileA(temp.c_str());
    HANDLE file =
        CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    *created = true;
    ok = GetFileType(file) == FILE_TYPE_DISK;  // a device name (CON, COM1) is not a file
    while (ok && done < text.size()) {
        DWORD n = 0;
        ok = WriteFile(file, text.data() + done, (DWORD)(text.size() - done), &n, nullptr) && n > 0;
        done += n;
    }
    ok = ok && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
#else
    if (unlink(temp.c_str()) != 0 && errno != ENOENT) return 0;
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return 0;
    *created = true;
    while (ok && done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += (size_t)n;
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
#endif
    return ok;
}

int ReplaceFile(const std::string &from, const std::string &to)
{
#if defined(_WIN32)
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    if (rename(from.c_str(), to.c_str()) != 0) return 0;
    int dir = open(RoutesDir().c_str(), O_RDONLY);  // make the rename itself durable
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return 1;
#endif
}

// The names of the *.RTE files of the routes directory that are route names and regular
// files (not links, directories, FIFOs or devices).
std::vector<std::string> StoredNames()
{
    std::vector<std::string> names;
    auto isRouteName = [](const char *file, std::string *stem) {
        size_t length = strlen(file), suffix = sizeof FileSuffix - 1;
        if (length <= suffix || strcmp(file + length - suffix, FileSuffix) != 0) return false;
        stem->assign(file, length - suffix);
        char name[RouteNameMax + 1];
        return stem->size() <= RouteNameMax && ParseRouteName(stem->c_str(), name) && *stem == name;
    };
    std::string stem;
#if defined(_WIN32)
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((RoutesDir() + "/*.RTE").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        const DWORD notAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
        do {
            if ((found.dwFileAttributes & notAFile) == 0 && isRouteName(found.cFileName, &stem))
                names.push_back(stem);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
#else
    if (DIR *dir = opendir(RoutesDir().c_str())) {
        while (struct dirent *entry = readdir(dir)) {
            struct stat info;
            if (isRouteName(entry->d_name, &stem) &&
                fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
                names.push_back(stem);
        }
        closedir(dir);
    }
#endif
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int ParseRouteName(const char *name, char out[RouteNameMax + 1])
{
    if (name == nullptr) return 0;
    size_t length = strlen(name);
    while (length > 0 && name[length - 1] == ' ') length--;
    if (length == 0 || length > RouteNameMax) return 0;
    for (size_t i = 0; i < length; i++) {
        char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return 0;
    }
    memcpy(out, name, length);
    out[length] = '\0';
    return 1;
}

void SetRouteSaveFault(RouteSaveFault fault)
{
    saveFault = fault;
}

}  // namespace zelk

using namespace zelk;

// Stores the current plan under `name`; the routes directory is made on the first save.
void ZELK_FplHDSave(const char *name)
{
    char route[RouteNameMax + 1];
    if (!ParseRouteName(name, route)) {
        ZELK_AddMessage("INVALID ROUTE NAME");
        return;
    }
    std::string dir = RoutesDir(), temp = RoutePath(route, TempSuffix);
    bool created = false;
    bool written = MakeDirectory(dir) && WriteNewFile(temp, RouteText(), &created);
    if (written && saveFault == RouteSaveFailBeforeRename) written = false;
    if (!written || !ReplaceFile(temp, RoutePath(route, FileSuffix))) {
        if (created) remove(temp.c_str());
        ZELK_AddMessage("ROUTE NOT SAVED");
        return;
    }
    SetRouteName(route);
}

// Replaces the plan with the stored route `name`, or leaves it untouched with a message.
void ZELK_FplHDLoad(const char *name)
{
    char route[RouteNameMax + 1];
    if (!ParseRouteName(name, route)) {
        ZELK_AddMessage("INVALID ROUTE NAME");
        return;
    }
    std::string text;
    ReadResult read = ReadRouteFile(RoutePath(route, FileSuffix), &text);
    if (read == ReadMissing) {
        ZELK_AddMessage("ROUTE NOT FOUND");
        return;
    }
    std::vector<WptRecord> records;
    if (read != ReadDone || text.size() > MaxFileBytes || !ParseRoute(text, &records)) {
        ZELK_AddMessage("ROUTE FILE DAMAGED");
        return;
    }
    for (WptRecord &w : records) CompleteFromDatabase(&w);
    if (!PlanReplace(records.data(), (int)records.size())) {
        ZELK_AddMessage("FLIGHT PLAN FULL");
        return;
    }
    SetRouteName(route);
}

// The stored routes' names into NavData.NameList, in alphabetical order; returns their count.
int32_t ZELK_FplHDFindRte(void)
{
    std::vector<std::string> names = StoredNames();
    NameRecord *record = NewNameList((int)names.size());
    for (size_t i = 0; record != nullptr; i++, record = record->Next) {
        CopyField(record->Name, sizeof record->Name, names[i]);
        SetNameTag(record, (uint32_t)i + 1, NamesRoutes);
    }
    return Nav()->NameCount;
}

// sim_files_win32.cpp - sim_files.h with Win32 calls. The database directory is copied into
// the simulator directory (links need rights that a user rarely has); of an X-Plane folder
// (an installation, a FlightGear data folder, a layer) only the files the library reads
// (zelk/xplane_layout.h), not the gigabytes of scenery and aircraft beside them.
#include "panelsim/sim_files.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "zelk/xplane_layout.h"

namespace {

// Set by RemoveOnInterrupt on the program's thread and read by OnConsoleEvent on another. With
// MAX_PATH at 260, the longest path that fits has 259 characters.
char interruptDir[MAX_PATH];  // the directory to remove on Ctrl-C, Ctrl-Break or closing; "" = none

// Runs on a thread of its own that the system starts; the program ends when it returns FALSE.
BOOL WINAPI OnConsoleEvent(DWORD)
{
    // This is an ordinary thread and not a signal handler, so the normal RemoveCreated, which
    // allocates memory, can be used here.
    if (interruptDir[0] != '\0') RemoveCreated(interruptDir);
    interruptDir[0] = '\0';
    return FALSE;
}

// Reads the calling thread's last error code, which a later Win32 call may replace, so use it
// directly after the call that failed.
std::string WindowsError(void)
{
    char text[64];
    snprintf(text, sizeof text, "Windows error %lu", (unsigned long)GetLastError());
    return text;
}

bool IsDirectoryPath(const std::string &path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The names in a directory, without "." and "..".
std::vector<WIN32_FIND_DATAA> Listing(const std::string &dir)
{
    std::vector<WIN32_FIND_DATAA> entries;
    WIN32_FIND_DATAA found;
    // FindFirstFileA already delivers the first entry, hence the do-while. A directory that cannot
    // be searched yields an empty list, just as an empty one does.
    HANDLE search = FindFirstFileA(PathJoin(dir, "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return entries;
    do {
        if (strcmp(found.cFileName, ".") != 0 && strcmp(found.cFileName, "..") != 0) entries.push_back(found);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return entries;
}

}  // namespace

std::string PathJoin(const std::string &dir, const char *name)
{
    // Both separators are accepted at the end of `dir`, as Win32 paths may use either: "C:\sim"
    // and "C:/sim/" each get exactly one before the name.
    if (dir.empty() || dir.back() == '\\' || dir.back() == '/') return dir + name;
    return dir + "\\" + name;
}

bool IsRegularFile(const std::string &path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

std::string MakeTempSimDir(std::string *error)
{
    char temp[MAX_PATH];
    DWORD length = GetTempPathA(sizeof temp, temp);
    // When the buffer is too small the call returns the size it needs, so a length at or above the
    // buffer size means `temp` was not filled.
    if (length == 0 || length >= sizeof temp) {
        *error = "cannot find the temporary directory: " + WindowsError();
        return "";
    }
    // Process 1234 tries panelsim-1234-0, then panelsim-1234-1 and so on. Creating the directory
    // is itself the test for a free name, so no other process can take it between a check and the
    // creation.
    for (unsigned attempt = 0; attempt < 1000; attempt++) {
        char name[64];
        snprintf(name, sizeof name, "panelsim-%lu-%u", (unsigned long)GetCurrentProcessId(), attempt);
        std::string dir = PathJoin(temp, name);
        if (CreateDirectoryA(dir.c_str(), nullptr)) {
            std::string real = RealDir(dir);
            return real.empty() ? dir : real;
        }
        // Only a name already taken is worth another attempt; another error would most likely
        // repeat for the next name too.
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    *error = std::string("cannot create a simulator directory in ") + temp + ": " + WindowsError();
    return "";
}

bool MakeDir(const std::string &path, std::string *error)
{
    if (CreateDirectoryA(path.c_str(), nullptr)) return true;
    *error = "cannot create " + path + ": " + WindowsError();
    return false;
}

// For "C:\a\b" the prefixes are "C:", which is skipped, then "C:\a" and "C:\a\b". Failures to
// create are ignored because parents usually exist already; the final check alone decides the
// result.
bool MakeDirs(const std::string &path)
{
    for (size_t at = 1; at <= path.size(); at++) {
        if (at < path.size() && path[at] != '\\' && path[at] != '/') continue;
        std::string prefix = path.substr(0, at);
        if (prefix.size() == 2 && prefix[1] == ':') continue;  // a drive
        CreateDirectoryA(prefix.c_str(), nullptr);
    }
    return IsDirectoryPath(path);
}

bool CopyModuleFile(const std::string &from, const std::string &to, std::string *error)
{
    // TRUE makes the copy fail if the target exists, matching O_EXCL in the POSIX version.
    if (CopyFileA(from.c_str(), to.c_str(), TRUE)) return true;
    *error = "cannot copy " + from + " to " + to + ": " + WindowsError();
    return false;
}

namespace {

// Copies the tree `from` to `to`, leaving out the entry named `skip` (null: none).
bool CopyTree(const std::string &from, const std::string &to, const char *skip, std::string *error)
{
    // `to` must not exist yet, because MakeDir fails on an existing directory.
    if (!MakeDir(to, error)) return false;
    for (const WIN32_FIND_DATAA &entry : Listing(from)) {
        // Compared without regard to case, as Windows file names normally are, so the skipped
        // entry cannot slip through under another spelling.
        if (skip != nullptr && _stricmp(entry.cFileName, skip) == 0) continue;
        std::string source = PathJoin(from, entry.cFileName), target = PathJoin(to, entry.cFileName);
        // PlaceDirectory calls CopyTree again with a null `skip`, so the name is left out at the
        // top level only and deeper entries of that name are copied.
        bool ok = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                      ? PlaceDirectory(source, target, error)
                      : CopyModuleFile(source, target, error);
        if (!ok) return false;
    }
    return true;
}

}  // namespace

bool PlaceDirectory(const std::string &from, const std::string &to, std::string *error)
{
    return CopyTree(from, to, nullptr, error);
}

namespace {

// A name the library reads in a layer (zelk/xplane_layout.h), or that name with ".gz".
bool IsNavigationFile(const char *name)
{
    for (const auto &names : zelk::layout::LayerFiles) {
        for (const char *file : names) {
            size_t n = file != nullptr ? strlen(file) : 0;
            if (n > 0 && _strnicmp(name, file, n) == 0 && (name[n] == '\0' || _stricmp(name + n, ".gz") == 0))
                return true;
        }
    }
    return false;
}

// Copies the navigation files of the folder `dir` below `from` (and its CIFP folder whole),
// making the folder below `to` with its parents; nothing for a folder `from` does not have.
bool CopyLayer(const std::string &from, const std::string &to, const std::string &dir, std::string *error)
{
    std::string source = dir.empty() ? from : PathJoin(from, dir.c_str());
    std::string target = dir.empty() ? to : PathJoin(to, dir.c_str());
    if (!dir.empty() && !IsDirectoryPath(source)) return true;
    if (!dir.empty() && !MakeDirs(target)) {
        *error = "cannot create " + target + ": " + WindowsError();
        return false;
    }
    for (const WIN32_FIND_DATAA &entry : Listing(source)) {
        bool folder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (!folder && IsNavigationFile(entry.cFileName) &&
            !CopyModuleFile(PathJoin(source, entry.cFileName), PathJoin(target, entry.cFileName), error))
            return false;
        if (folder && _stricmp(entry.cFileName, zelk::layout::ProcedureFolder) == 0 &&
            !PlaceDirectory(PathJoin(source, entry.cFileName), PathJoin(target, entry.cFileName), error))
            return false;
    }
    return true;
}

// The parent folder of a relative file path ("a/b/apt.dat" gives "a/b").
std::string FolderOf(const char *path)
{
    const char *slash = strrchr(path, '/');
    return slash != nullptr ? std::string(path, slash - path) : std::string();
}

// The X-Plane folder `from` at `to`: only what the library reads of it.
bool PlaceNavigationData(const std::string &from, const std::string &to, std::string *error)
{
    if (!MakeDir(to, error)) return false;
    std::vector<std::string> folders(1, std::string());
    for (const char *layer : zelk::layout::InstallationLayers) folders.push_back(layer);
    for (const char *apt : zelk::layout::InstallationAptFiles) folders.push_back(FolderOf(apt));
    folders.push_back(zelk::layout::FlightGearNavaids);
    folders.push_back(zelk::layout::FlightGearAirports);
    for (const std::string &folder : folders)
        if (!CopyLayer(from, to, folder, error)) return false;
    return true;
}

}  // namespace

bool PlaceDirectoryWith(const std::string &from, const std::string &to, const char *name,
                        const std::string &replacement, std::string *error)
{
    return CopyTree(from, to, name, error) && PlaceNavigationData(replacement, PathJoin(to, name), error);
}

void RemoveCreated(const std::string &path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    // A reparse point such as a junction or directory link is not entered, since its listing would
    // show the target's files. RemoveDirectoryA below then removes just the link.
    bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        DeleteFileA(path.c_str());
        return;
    }
    if (!link)
        for (const WIN32_FIND_DATAA &entry : Listing(path)) RemoveCreated(PathJoin(path, entry.cFileName));
    RemoveDirectoryA(path.c_str());
}

void InstallInterruptCleanup(void)
{
    // Handlers are called newest first, so the cleanup runs before those registered earlier; its
    // FALSE passes the event on to them.
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

void RemoveOnInterrupt(const std::string &dir)
{
    // Disarmed first and armed again by the last assignment, so the console thread does not act on
    // a half-copied path. The copy in between includes the terminator.
    interruptDir[0] = '\0';
    if (dir.empty() || dir.size() >= sizeof interruptDir) return;
    memcpy(interruptDir + 1, dir.c_str() + 1, dir.size());
    interruptDir[0] = dir[0];
}

bool ChangeDir(const std::string &dir, std::string *error)
{
    if (SetCurrentDirectoryA(dir.c_str())) return true;
    *error = "cannot enter " + dir + ": " + WindowsError();
    return false;
}

std::string CurrentDir(void)
{
    char here[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(sizeof here, here);
    return length > 0 && length < sizeof here ? std::string(here, length) : std::string();
}

std::string RealDir(const std::string &path)
{
    char full[MAX_PATH];
    // Works on the path's text and the current directory without checking the disk, so
    // IsDirectoryPath has to confirm the result. Trailing separators are then trimmed, but "C:\"
    // keeps its own, because "C:" alone means the current directory on that drive.
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full || !IsDirectoryPath(full)) return "";
    std::string result(full, length);
    while (result.size() > 3 && (result.back() == '\\' || result.back() == '/')) result.pop_back();
    return result;
}

std::string ProgramDir(void)
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    // A path that does not fit is cut off and reported with the buffer's size, so that case gives
    // "" and not a wrong directory.
    if (length == 0 || length >= sizeof path) return "";
    std::string program(path, length);
    size_t slash = program.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

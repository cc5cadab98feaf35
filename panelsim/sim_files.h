// sim_files.h - the file-system work of panelsim: a fresh temporary simulator directory, the
// module files copied into it, the database placed where the library looks for it, and all
// of it removed again; the current directory and real paths. sim_files_posix.cpp does it
// with POSIX calls, sim_files_win32.cpp with Win32 (where the database is copied, not linked).
#ifndef PANELSIM_SIM_FILES_H
#define PANELSIM_SIM_FILES_H

#include <string>

// The system's separator between a directory and a name.
#if defined(_WIN32)
const char PathSeparator = '\\';
#else
const char PathSeparator = '/';
#endif

std::string PathJoin(const std::string &dir, const char *name);
bool IsRegularFile(const std::string &path);

// Creates an empty directory for one run under the system's temporary directory and returns
// its absolute real path, or "" with a message.
std::string MakeTempSimDir(std::string *error);

bool MakeDir(const std::string &path, std::string *error);

// Makes a directory and its missing parents; true when it exists afterwards.
bool MakeDirs(const std::string &path);

// Copies one file; the copy must not exist yet.
bool CopyModuleFile(const std::string &from, const std::string &to, std::string *error);

// Makes the directory `from` appear at `to`: a symbolic link on POSIX, a copy of its files
// and folders on Win32.
bool PlaceDirectory(const std::string &from, const std::string &to, std::string *error);

// Makes the directory `from` appear at `to` with its entry `name` being the X-Plane folder
// `replacement` instead: on POSIX a new directory of links to from's other entries and to
// `replacement`, on Win32 a copy of them (of `replacement` only the navigation files the
// library reads, zelk/xplane_layout.h).
bool PlaceDirectoryWith(const std::string &from, const std::string &to, const char *name,
                        const std::string &replacement, std::string *error);

// Removes a file, a link (never what it points to) or a directory tree that this program made.
void RemoveCreated(const std::string &path);

// On SIGINT, SIGTERM and SIGHUP (Ctrl-C, Ctrl-Break and the console closing on Win32) the
// directory given to RemoveOnInterrupt is removed before the program ends as the signal would
// have ended it (a handler that was there before is called after the removal). The removal
// uses only what a signal handler may. RemoveOnInterrupt("") forgets the directory.
void InstallInterruptCleanup(void);
void RemoveOnInterrupt(const std::string &dir);

bool ChangeDir(const std::string &dir, std::string *error);
std::string CurrentDir(void);  // "" when it cannot be read

// The absolute real path of an existing directory, or "".
std::string RealDir(const std::string &path);

// The directory of the running program, or "".
std::string ProgramDir(void);

#endif

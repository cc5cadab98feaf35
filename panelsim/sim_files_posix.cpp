// sim_files_posix.cpp - sim_files.h with POSIX calls.
#include "panelsim/sim_files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <vector>

namespace {

// Shared between RemoveOnInterrupt, which fills it in normal flow, and OnInterrupt, which reads it
// inside a signal. It is a fixed array because the handler may not allocate. The first byte
// doubles as the "armed" flag, so it is written last.
char interruptDir[PATH_MAX];  // the directory to remove on a signal; "" = none
const int InterruptSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Indexed in step with InterruptSignals: entry i holds the action that InterruptSignals[i] had
// before InstallInterruptCleanup, so the two arrays must keep the same order and length.
struct sigaction previousActions[3];  // what handled each before

// Removes what is inside the open directory `dir` (never following a link), depth first, with
// system calls only: no memory is allocated, so a signal handler may call it.
void EmptyDirectoryAt(int dir, int depth)
{
    // One buffer lives on the stack for each level. Recursion stops at depth 8, so at most nine
    // are in use, about 36 KiB.
    char buffer[4096];
    for (;;) {
        long got = syscall(SYS_getdents64, dir, buffer, sizeof buffer);
        if (got <= 0) return;
        bool removed = false;
        for (long at = 0; at < got;) {
            // Follows the layout of the kernel's directory records, in which the name starts at
            // byte 19 and runs on past the declared single character to its terminator.
            struct Entry {
                uint64_t inode;
                int64_t offset;
                unsigned short length;
                unsigned char type;
                char name[1];
            };
            const Entry *entry = reinterpret_cast<const Entry *>(buffer + at);
            // Records vary in size, so the step comes from the record itself. It is taken before
            // the "." and ".." test, otherwise `continue` would read the same record forever.
            at += entry->length;
            const char *name = entry->name;
            if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
            // A symbolic link has its own type and so takes the other branch, where unlinkat
            // removes the link and leaves its target alone.
            if (entry->type == DT_DIR && depth < 8) {
                int child = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (child >= 0) {
                    EmptyDirectoryAt(child, depth + 1);
                    close(child);
                }
                removed = unlinkat(dir, name, AT_REMOVEDIR) == 0 || removed;
            } else {
                removed = unlinkat(dir, name, 0) == 0 || removed;
            }
        }
        // Rewinding only after a removal is also what ends the loop: entries that cannot be
        // removed lead to a pass that removes nothing, and reading then runs on to the end.
        if (removed) lseek(dir, 0, SEEK_SET);  // the listing changed under us: read it again
    }
}

void OnInterrupt(int signal, siginfo_t *info, void *context)
{
    if (interruptDir[0] != '\0') {
        int dir = open(interruptDir, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (dir >= 0) {
            EmptyDirectoryAt(dir, 0);
            close(dir);
        }
        rmdir(interruptDir);
        interruptDir[0] = '\0';
    }
    for (int i = 0; i < 3; i++) {
        if (InterruptSignals[i] != signal) continue;
        const struct sigaction &previous = previousActions[i];
        // The old action goes back before it is run, so that raise below meets the default action
        // and not this handler again. The handler's mask blocks the signal, so the raised one
        // stays pending until this function returns.
        sigaction(signal, &previous, nullptr);
        // The flag tells which of the two handler members is valid, as they may share storage. It
        // has to be tested before sa_handler is looked at.
        if (previous.sa_flags & SA_SIGINFO) {
            previous.sa_sigaction(signal, info, context);
        } else if (previous.sa_handler == SIG_DFL) {
            raise(signal);  // ends the program as the signal does
        } else if (previous.sa_handler != SIG_IGN) {
            previous.sa_handler(signal);
        }
        return;
    }
}

// The names in directory `dir` but "." and ".."; false (errno set) when it cannot be read.
bool ListNames(const std::string &dir, std::vector<std::string> *names)
{
    // The whole listing is collected and closed before the caller acts on it, so RemoveCreated can
    // delete entries and recurse without keeping a directory open at each level.
    DIR *listing = opendir(dir.c_str());
    if (listing == nullptr) return false;
    while (struct dirent *entry = readdir(listing))
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
            names->push_back(entry->d_name);
    closedir(listing);
    return true;
}

}  // namespace

// Call this once. A second call would store OnInterrupt itself as the previous action, and the
// handler would then pass the signal to itself.
void InstallInterruptCleanup(void)
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = OnInterrupt;
    action.sa_flags = SA_SIGINFO;
    // Blocks other signals while the handler runs, so a SIGTERM cannot break into a removal that a
    // SIGINT has begun.
    sigfillset(&action.sa_mask);
    for (int i = 0; i < 3; i++) sigaction(InterruptSignals[i], &action, &previousActions[i]);
}

void RemoveOnInterrupt(const std::string &dir)
{
    // Written whole before the handler can see it: the handler reads it only once non-empty.
    interruptDir[0] = '\0';
    if (dir.empty() || dir.size() >= sizeof interruptDir) return;
    // Copies everything after the first character, terminator included: for "/tmp/a", size 6, that
    // is five characters and the null. An empty or overlong path has returned above, leaving
    // nothing armed.
    memcpy(interruptDir + 1, dir.c_str() + 1, dir.size());
    interruptDir[0] = dir[0];
}

std::string PathJoin(const std::string &dir, const char *name)
{
    return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool IsRegularFile(const std::string &path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// TMPDIR counts only when it is absolute; otherwise /tmp is used. mkdtemp replaces the X's in
// place, which is why the pattern is copied into a writable, terminated buffer.
std::string MakeTempSimDir(std::string *error)
{
    const char *tmp = getenv("TMPDIR");
    std::string pattern = PathJoin(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp", "panelsim-XXXXXX");
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        *error = "cannot create a simulator directory from " + pattern + ": " + strerror(errno);
        return "";
    }
    std::string dir = RealDir(name.data());
    return dir.empty() ? std::string(name.data()) : dir;
}

bool MakeDir(const std::string &path, std::string *error)
{
    if (mkdir(path.c_str(), 0755) == 0) return true;
    *error = "cannot create " + path + ": " + strerror(errno);
    return false;
}

// Tries each prefix that ends before a slash, then the whole path: "/a/b" gives "/a" and "/a/b".
// EEXIST is accepted even if a plain file has that name, so the closing stat decides the result.
bool MakeDirs(const std::string &path)
{
    for (size_t at = 1; at <= path.size(); at++) {
        if (at < path.size() && path[at] != '/') continue;
        std::string prefix = path.substr(0, at);
        if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CopyModuleFile(const std::string &from, const std::string &to, std::string *error)
{
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        *error = "cannot read " + from + ": " + strerror(errno);
        return false;
    }
    // O_EXCL makes an existing target an error instead of overwriting it.
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
    if (out < 0) {
        *error = "cannot create " + to + ": " + strerror(errno);
        close(in);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        ssize_t got = read(in, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        // write may take less than it was offered: if 40000 of 65536 bytes go out, the next turn
        // offers the remaining 25536 from offset 40000.
        for (ssize_t done = 0; done < got;) {
            ssize_t put = write(out, buffer + done, (size_t)(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok) break;
    }
    // Some file systems report a failed write only at close, so its result counts towards success.
    if (close(out) != 0) ok = false;
    close(in);
    if (!ok) *error = "cannot copy " + from + " to " + to + ": " + strerror(errno);
    return ok;
}

// symlink stores the text of `from` without checking it, and a relative target would be resolved
// from the link's own directory. Pass an absolute path that exists.
bool PlaceDirectory(const std::string &from, const std::string &to, std::string *error)
{
    if (symlink(from.c_str(), to.c_str()) == 0) return true;
    *error = "cannot link " + to + " to " + from + ": " + strerror(errno);
    return false;
}

// With entries A, B and C in `from` and `name` B, `to` receives links to from's A and C, and B
// linked to `replacement`. `name` need not occur in `from`. Only `to` is a real directory, so
// RemoveCreated unlinks the entries without reaching their targets.
bool PlaceDirectoryWith(const std::string &from, const std::string &to, const char *name,
                        const std::string &replacement, std::string *error)
{
    if (!MakeDir(to, error)) return false;
    std::vector<std::string> names;
    if (!ListNames(from, &names)) {
        *error = "cannot read the directory " + from + ": " + strerror(errno);
        return false;
    }
    for (const std::string &entry : names)
        if (entry != name &&
            !PlaceDirectory(PathJoin(from, entry.c_str()), PathJoin(to, entry.c_str()), error))
            return false;
    return PlaceDirectory(replacement, PathJoin(to, name), error);
}

// lstat looks at the link itself, so a linked directory is unlinked and not entered. Errors are
// ignored: a missing path is nothing to do, and a directory that still holds something stays. It
// allocates memory, so the signal handler uses EmptyDirectoryAt instead.
void RemoveCreated(const std::string &path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return;
    if (!S_ISDIR(info.st_mode)) {
        unlink(path.c_str());
        return;
    }
    std::vector<std::string> names;
    if (ListNames(path, &names))
        for (const std::string &name : names) RemoveCreated(PathJoin(path, name.c_str()));
    rmdir(path.c_str());
}

bool ChangeDir(const std::string &dir, std::string *error)
{
    if (chdir(dir.c_str()) == 0) return true;
    *error = "cannot enter " + dir + ": " + strerror(errno);
    return false;
}

std::string CurrentDir(void)
{
    char here[PATH_MAX];
    return getcwd(here, sizeof here) != nullptr ? std::string(here) : std::string();
}

std::string RealDir(const std::string &path)
{
    // realpath allocates the result when given a null buffer, hence the free below, which also
    // accepts the null of a failure.
    char *real = realpath(path.c_str(), nullptr);
    struct stat info;
    std::string result;
    if (real != nullptr && stat(real, &info) == 0 && S_ISDIR(info.st_mode)) result = real;
    free(real);
    return result;
}

std::string ProgramDir(void)
{
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "";
    // readlink adds no terminator, so the string is built from the returned length.
    std::string program(path, (size_t)length);
    size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

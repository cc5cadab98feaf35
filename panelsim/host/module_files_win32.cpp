// module_files_win32.cpp - module files on Win32: DLLs loaded with LoadLibrary, whose bitmaps
// are BITMAP resources of the module itself (the resource handle is its instance handle).
//
// Simulated time needs the host to deliver the modules' timers. A module starts its timer with
// the system's SetTimer; unless told otherwise, the host points the module's import of SetTimer
// and KillTimer (its import address table, filled by the system loader) at its own, so the
// timer routine runs when the host advances its clock, exactly as on Linux.
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "panelsim/host/module_files.h"

namespace panelhost {
namespace {

const HostTimers *hostTimers;  // what the patched imports call: the last given, which never changes

UINT_PTR WINAPI HostSetTimer(HWND, UINT_PTR, UINT period, TIMERPROC routine)
{
    return hostTimers->start(period, reinterpret_cast<void *>(routine));
}

BOOL WINAPI HostKillTimer(HWND, UINT_PTR id)
{
    hostTimers->stop(id);
    return TRUE;
}

// Points the module's import `function` of `library` at `replacement`. Returns false when the
// module does not import it.
bool PatchImport(HMODULE module, const char *library, const char *function, void *replacement)
{
    uint8_t *base = reinterpret_cast<uint8_t *>(module);
    const IMAGE_DOS_HEADER *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return false;
    const IMAGE_NT_HEADERS *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) return false;
    for (const IMAGE_IMPORT_DESCRIPTOR *import =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR *>(base + directory.VirtualAddress);
         import->Name != 0; import++) {
        if (_stricmp(reinterpret_cast<const char *>(base + import->Name), library) != 0) continue;
        DWORD namesAt = import->OriginalFirstThunk != 0 ? import->OriginalFirstThunk : import->FirstThunk;
        const IMAGE_THUNK_DATA *names = reinterpret_cast<const IMAGE_THUNK_DATA *>(base + namesAt);
        IMAGE_THUNK_DATA *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + import->FirstThunk);
        for (; names->u1.AddressOfData != 0; names++, slots++) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const IMAGE_IMPORT_BY_NAME *byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char *>(byName->Name), function) != 0) continue;
            DWORD protection;
            if (!VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &protection))
                return false;
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
            return true;
        }
    }
    return false;
}

}  // namespace

void *OpenModuleFile(const char *path, const HostTimers *timers, char *error, size_t errorSize)
{
    HMODULE module = LoadLibraryA(path);
    if (module == nullptr) {
        snprintf(error, errorSize, "cannot load %s: Windows error %lu", path, (unsigned long)GetLastError());
        return nullptr;
    }
    if (timers != nullptr) {
        hostTimers = timers;
        PatchImport(module, "user32.dll", "SetTimer", reinterpret_cast<void *>(HostSetTimer));
        PatchImport(module, "user32.dll", "KillTimer", reinterpret_cast<void *>(HostKillTimer));
    }
    return module;
}

void CloseModuleFile(void *handle)
{
    if (handle != nullptr) FreeLibrary(static_cast<HMODULE>(handle));
}

void *FindModuleSymbol(void *handle, const char *name)
{
    if (handle == nullptr) return nullptr;
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

void *ModuleResourcesOf(void *handle)
{
    return handle;
}

bool FindDib(const void *resources, int32_t id, const uint8_t **dib, size_t *size)
{
    HMODULE module = static_cast<HMODULE>(const_cast<void *>(resources));
    if (module == nullptr || id <= 0 || id > 0xFFFF) return false;
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    if (found == nullptr) return false;
    HGLOBAL loaded = LoadResource(module, found);
    const void *bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) return false;
    *dib = static_cast<const uint8_t *>(bytes);
    *size = SizeofResource(module, found);
    return true;
}

}  // namespace panelhost

// module_files_posix.cpp - module files on Linux: shared objects loaded with dlopen, whose
// bitmaps are the whole BMP files of the table they export as ModuleResources.
#include <dlfcn.h>
#include <stdio.h>

#include "panelsim/host/module_files.h"
#include "platform/panel_api.h"

namespace panelhost {

void *OpenModuleFile(const char *path, const HostTimers *, char *error, size_t errorSize)
{
    void *handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) snprintf(error, errorSize, "cannot load %s: %s", path, dlerror());
    return handle;
}

void CloseModuleFile(void *handle)
{
    if (handle != nullptr) dlclose(handle);
}

void *FindModuleSymbol(void *handle, const char *name)
{
    return handle != nullptr ? dlsym(handle, name) : nullptr;
}

void *ModuleResourcesOf(void *handle)
{
    return FindModuleSymbol(handle, "ModuleResources");
}

bool FindDib(const void *resources, int32_t id, const uint8_t **dib, size_t *size)
{
    enum { FILE_HEADER = 14 };  // "BM", the file size, two reserved words, the pixel offset
    for (const ModuleResource *entry = static_cast<const ModuleResource *>(resources);
         entry != nullptr && entry->id != 0; entry++) {
        if (entry->id != id) continue;
        if (entry->size <= FILE_HEADER || entry->data[0] != 'B' || entry->data[1] != 'M') return false;
        *dib = entry->data + FILE_HEADER;
        *size = entry->size - FILE_HEADER;
        return true;
    }
    return false;
}

}  // namespace panelhost

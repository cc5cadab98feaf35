// panel_host.cpp - the panel host runtime.
#include "panelsim/host/panel_host.h"

#include <dlfcn.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

namespace panelhost {
namespace {

// ---- element records -------------------------------------------------------------------------

struct ElementRecord {
    ElementHeader *element;
    PanelSize nativeSize;  // the bitmap's own size, 0 x 0 for elements without one
    bool ownsText;         // the text buffer was created here
};

enum { ELEMENT_LIMIT = 256, GAUGE_LIMIT = 8, TIMER_LIMIT = 16, AREA_LIMIT = 16, TEXT_GUARD = 16 };
const char TextGuardByte = (char)0xA5;

ElementRecord elements[ELEMENT_LIMIT];
int elementCount;

// ---- gauges and their mouse areas -------------------------------------------------------------

struct GaugeRecord {
    const GaugeHeader *gauge;
    MouseArea *areas;
    PanelSize face;
    PanelBox pixels[AREA_LIMIT];  // scaled areas
    int areaCount;
    bool registered;
};

GaugeRecord gauges[GAUGE_LIMIT];
PanelSize installSize;
bool areaRelativeClicks;

// ---- timers, variables, events ------------------------------------------------------------------

struct TimerRecord {
    uintptr_t id;          // 0 = free slot
    uint32_t period;
    uint32_t elapsed;
    OsTimerProc proc;
};

TimerRecord timers[TIMER_LIMIT];
uintptr_t lastTimerId;

int64_t variables[VAR_LIMIT];
KeyEvent events[EVENT_LIMIT];
int eventCount;
EventListener eventListener;
int redrawRequests;

// ---- helpers --------------------------------------------------------------------------------

int32_t ReadLe32(const uint8_t *p)
{
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

uint16_t ReadLe16(const uint8_t *p)
{
    return (uint16_t)(p[0] | p[1] << 8);
}

ElementRecord *RecordOf(const ElementHeader *element)
{
    for (int i = 0; i < elementCount; i++)
        if (elements[i].element == element) return &elements[i];
    return nullptr;
}

ElementRecord *AddRecord(ElementHeader *element)
{
    if (ElementRecord *record = RecordOf(element)) return record;
    if (elementCount == ELEMENT_LIMIT) return nullptr;
    elements[elementCount] = ElementRecord{element, {0, 0}, false};
    return &elements[elementCount++];
}

GaugeRecord *GaugeOf(const GaugeHeader *gauge, bool create)
{
    for (GaugeRecord &record : gauges)
        if (record.gauge == gauge && gauge != nullptr) return &record;
    if (!create) return nullptr;
    for (GaugeRecord &record : gauges) {
        if (record.gauge == nullptr) {
            record = GaugeRecord{};
            record.gauge = gauge;
            return &record;
        }
    }
    return nullptr;
}

// Installs an element and its children; the root gets the install size (or its own), the
// children are scaled with it.
void InstallTree(ElementHeader *element, const void *resources, double scaleX, double scaleY)
{
    ElementRecord *record = AddRecord(element);
    if (record == nullptr) return;
    Bitmap bitmap;
    if (element->resourceId > 0 && FindBitmap(resources, element->resourceId, &bitmap)) {
        record->nativeSize = PanelSize{bitmap.width, bitmap.height};
        element->installedSize =
            PanelSize{(int32_t)lround(bitmap.width * scaleX), (int32_t)lround(bitmap.height * scaleY)};
    }
    if (element->type == ELEMENT_STRING) {
        StringElement *text = reinterpret_cast<StringElement *>(element);
        if (text->text == nullptr && text->maxLength >= 0) {
            // The buffer, then guard bytes that no write may reach (TextGuardsIntact).
            size_t size = (size_t)text->maxLength + 1;
            text->text = new char[size + TEXT_GUARD]();
            memset(text->text + size, TextGuardByte, TEXT_GUARD);
            record->ownsText = true;
        }
    }
    if (element->children != nullptr)
        for (ElementHeader *const *child = element->children; *child != nullptr; child++)
            InstallTree(*child, resources, scaleX, scaleY);
}

void KillTree(ElementHeader *element)
{
    ElementRecord *record = RecordOf(element);
    if (record != nullptr && record->ownsText) {
        StringElement *text = reinterpret_cast<StringElement *>(element);
        delete[] text->text;
        text->text = nullptr;
        record->ownsText = false;
    }
    if (record != nullptr) *record = elements[--elementCount];
    if (element->children != nullptr)
        for (ElementHeader *const *child = element->children; *child != nullptr; child++) KillTree(*child);
}

// ---- the operations ----------------------------------------------------------------------------

void PANEL_CALL ElementQuery(ElementHeader *) {}

void PANEL_CALL ElementInstall(ElementHeader *element, void *resources)
{
    if (element == nullptr) return;
    double scaleX = 1, scaleY = 1;
    Bitmap bitmap;
    if (element->resourceId > 0 && FindBitmap(resources, element->resourceId, &bitmap) &&
        installSize.width > 0 && installSize.height > 0) {
        scaleX = (double)installSize.width / bitmap.width;
        scaleY = (double)installSize.height / bitmap.height;
    }
    InstallTree(element, resources, scaleX, scaleY);
    if (installSize.width > 0 && installSize.height > 0 && element->resourceId > 0)
        element->installedSize = installSize;
}

void PANEL_CALL ElementInitialize(ElementHeader *) {}

void PANEL_CALL ElementUpdate(ElementHeader *) {}  // icons are asked for their image when drawn

void PANEL_CALL ElementGenerate(ElementHeader *, uint32_t) {}

void PANEL_CALL ElementPlot(ElementHeader *element)
{
    if (element != nullptr) element->imageFlags |= IMAGE_REDRAWN;
}

void PANEL_CALL ElementErase(ElementHeader *)
{
    redrawRequests++;
}

void PANEL_CALL ElementKill(ElementHeader *element)
{
    if (element != nullptr) KillTree(element);
}

void PANEL_CALL MouseInstall(MouseArea *areas, GaugeHeader *gauge, PanelSize face)
{
    GaugeRecord *record = GaugeOf(gauge, true);
    if (record == nullptr || areas == nullptr) return;
    record->areas = areas;
    record->face = face;
    // Design units are those of the face bitmap as drawn; scale them to the face installed.
    PanelSize design = face;
    if (gauge != nullptr && gauge->elements != nullptr && gauge->elements[0] != nullptr) {
        ElementRecord *root = RecordOf(gauge->elements[0]);
        if (root != nullptr && root->nativeSize.width > 0) design = root->nativeSize;
    }
    double sx = design.width > 0 ? (double)face.width / design.width : 1;
    double sy = design.height > 0 ? (double)face.height / design.height : 1;
    record->areaCount = 0;
    for (int i = 0; i < AREA_LIMIT; i++) {
        const MouseArea &area = areas[i];
        record->pixels[i] = PanelBox{(int32_t)(area.box.x * sx), (int32_t)(area.box.y * sy),
                                     (int32_t)(area.box.width * sx), (int32_t)(area.box.height * sy)};
        record->areaCount = i + 1;
        if (area.kind == MOUSE_END) break;
    }
}

void PANEL_CALL MouseRegister(MouseArea *, GaugeHeader *gauge)
{
    if (GaugeRecord *record = GaugeOf(gauge, false)) record->registered = true;
}

void PANEL_CALL MouseUnregister(MouseArea *, GaugeHeader *gauge)
{
    if (GaugeRecord *record = GaugeOf(gauge, false)) record->registered = false;
}

void PANEL_CALL TriggerKeyEvent(uint32_t id, uint32_t value)
{
    if (eventCount < EVENT_LIMIT) events[eventCount++] = KeyEvent{id, value};
    if (eventListener != nullptr) eventListener(id, value);
}

void PANEL_CALL LookupVar(ModuleVar *var)
{
    if (var == nullptr) return;
    var->value.whole = var->id < VAR_LIMIT ? variables[var->id] : 0;
}

const PanelHostOps Ops = {
    ElementQuery,  ElementInstall, ElementInitialize, ElementUpdate, ElementGenerate,
    ElementPlot,   ElementErase,   ElementKill,       MouseInstall,  MouseRegister,
    MouseUnregister, TriggerKeyEvent, LookupVar,
};

}  // namespace

// ---- the runtime's own interface ------------------------------------------------------------

void Reset(void)
{
    for (int i = elementCount - 1; i >= 0; i--) {
        if (elements[i].ownsText) {
            StringElement *text = reinterpret_cast<StringElement *>(elements[i].element);
            delete[] text->text;
            text->text = nullptr;
        }
    }
    elementCount = 0;
    for (GaugeRecord &record : gauges) record = GaugeRecord{};
    for (TimerRecord &timer : timers) timer = TimerRecord{};
    memset(variables, 0, sizeof variables);
    eventCount = 0;
    eventListener = nullptr;
    redrawRequests = 0;
    installSize = PanelSize{0, 0};
    areaRelativeClicks = false;
}

const PanelHostOps *Operations(void)
{
    return &Ops;
}

bool AttachModule(Module *module)
{
    if (module == nullptr || module->linkage == nullptr || module->imports == nullptr) return false;
    if (module->linkage->moduleId != MODULE_ID || module->imports->panels.id != IMPORT_PANELS) return false;
    module->imports->panels.table = &Ops;
    if (module->linkage->moduleStart != nullptr) module->linkage->moduleStart();
    return true;
}

bool LoadModule(const char *path, Module *module, char *error, size_t errorSize)
{
    *module = Module{};
    void *handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        snprintf(error, errorSize, "cannot load %s: %s", path, dlerror());
        return false;
    }
    module->handle = handle;
    module->linkage = static_cast<ModuleLinkage *>(dlsym(handle, "Linkage"));
    module->imports = static_cast<ModuleImports *>(dlsym(handle, "ImportTable"));
    module->resources = dlsym(handle, "ModuleResources");
    if (!AttachModule(module)) {
        snprintf(error, errorSize, "%s is not a gauge module (no Linkage or ImportTable)", path);
        dlclose(handle);
        *module = Module{};
        return false;
    }
    return true;
}

void *LoadLibraryModule(const char *path, char *error, size_t errorSize)
{
    void *handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) snprintf(error, errorSize, "cannot load %s: %s", path, dlerror());
    return handle;
}

void SetInstallSize(PanelSize size)
{
    installSize = size;
}

void SetAreaRelativeClicks(bool relative)
{
    areaRelativeClicks = relative;
}

void InstallGauge(GaugeHeader *gauge, void *resources)
{
    if (gauge == nullptr) return;
    if (gauge->query != nullptr) gauge->query();
    if (gauge->install != nullptr) gauge->install(resources);
    if (gauge->initialize != nullptr) gauge->initialize();
}

void KillGauge(GaugeHeader *gauge)
{
    if (gauge == nullptr) return;
    if (gauge->kill != nullptr) gauge->kill();
    if (GaugeRecord *record = GaugeOf(gauge, false)) *record = GaugeRecord{};
}

PanelSize FaceSize(const GaugeHeader *gauge)
{
    const GaugeRecord *record = GaugeOf(gauge, false);
    return record != nullptr ? record->face : PanelSize{0, 0};
}

bool AreaBox(const GaugeHeader *gauge, int index, PanelBox *pixels)
{
    const GaugeRecord *record = GaugeOf(gauge, false);
    if (record == nullptr || !record->registered || index < 0 || index >= record->areaCount) return false;
    *pixels = record->pixels[index];
    return true;
}

bool Click(const GaugeHeader *gauge, PanelPoint point, uint32_t mouseFlags)
{
    const GaugeRecord *record = GaugeOf(gauge, false);
    if (record == nullptr || !record->registered) return false;
    for (int i = 0; i < record->areaCount; i++) {
        const MouseArea &area = record->areas[i];
        if (area.kind == MOUSE_END) break;
        if (area.kind != MOUSE_CHILD || area.handler == nullptr || (area.mouseFlags & mouseFlags) == 0) continue;
        const PanelBox &box = record->pixels[i];
        if (point.x < box.x || point.x >= box.x + box.width || point.y < box.y || point.y >= box.y + box.height)
            continue;
        PanelPoint delivered = point;
        if (areaRelativeClicks) delivered = PanelPoint{point.x - box.x, point.y - box.y};
        area.handler(&delivered, mouseFlags);
        return true;
    }
    return false;
}

void AdvanceTime(uint32_t milliseconds)
{
    for (TimerRecord &timer : timers) {
        if (timer.id == 0) continue;
        uintptr_t id = timer.id;
        timer.elapsed += milliseconds;
        // The routine may stop its own timer (power-down) or start another.
        while (timer.id == id && timer.period > 0 && timer.elapsed >= timer.period) {
            timer.elapsed -= timer.period;
            timer.proc(nullptr, 0, id, 0);
        }
    }
}

int RunningTimers(void)
{
    int running = 0;
    for (const TimerRecord &timer : timers) running += timer.id != 0;
    return running;
}

void SetVar(uint32_t id, double value)
{
    if (id < VAR_LIMIT) memcpy(&variables[id], &value, sizeof value);
}

void SetVarBits(uint32_t id, int64_t bits)
{
    if (id < VAR_LIMIT) variables[id] = bits;
}

double GetVar(uint32_t id)
{
    double value = 0;
    if (id < VAR_LIMIT) memcpy(&value, &variables[id], sizeof value);
    return value;
}

int EventCount(void)
{
    return eventCount;
}

KeyEvent EventAt(int index)
{
    return index >= 0 && index < eventCount ? events[index] : KeyEvent{0, 0};
}

void ClearEvents(void)
{
    eventCount = 0;
}

void SetEventListener(EventListener listener)
{
    eventListener = listener;
}

bool TextGuardsIntact(void)
{
    for (int i = 0; i < elementCount; i++) {
        if (!elements[i].ownsText) continue;
        const StringElement *text = reinterpret_cast<const StringElement *>(elements[i].element);
        for (int g = 0; g < TEXT_GUARD; g++)
            if (text->text[text->maxLength + 1 + g] != TextGuardByte) return false;
        if (text->text[text->maxLength] != '\0') return false;
    }
    return true;
}

int RedrawRequests(void)
{
    return redrawRequests;
}

int IconImage(const IconElement *icon)
{
    if (icon == nullptr || icon->value == nullptr || icon->imageCount <= 0) return 0;
    double value = icon->value(const_cast<IconElement *>(icon));
    if (!(value >= 0)) return 0;
    int image = value >= icon->imageCount ? icon->imageCount - 1 : (int)value;
    return image;
}

bool FindBitmap(const void *resources, int32_t id, Bitmap *bitmap)
{
    const ModuleResource *table = static_cast<const ModuleResource *>(resources);
    if (table == nullptr) return false;
    for (; table->id != 0; table++) {
        if (table->id != id) continue;
        const uint8_t *p = table->data;
        if (table->size < 54 + 1024 || p[0] != 'B' || p[1] != 'M') return false;
        uint32_t offset = (uint32_t)ReadLe32(p + 10);
        int32_t width = ReadLe32(p + 18), height = ReadLe32(p + 22);
        int32_t bits = ReadLe16(p + 28);
        if (width <= 0 || height == 0 || bits != 8) return false;
        int32_t rows = height < 0 ? -height : height;
        int32_t stride = (width + 3) / 4 * 4;
        if ((uint64_t)offset + (uint64_t)stride * rows > table->size) return false;
        *bitmap = Bitmap{width, rows, bits, p + 14 + ReadLe32(p + 14), p + offset, stride, height < 0};
        return true;
    }
    return false;
}

}  // namespace panelhost

extern "C" {

uintptr_t PanelHostSetTimer(uint32_t periodMs, OsTimerProc proc)
{
    using namespace panelhost;
    for (TimerRecord &timer : timers) {
        if (timer.id != 0) continue;
        timer = TimerRecord{++lastTimerId, periodMs, 0, proc};
        return timer.id;
    }
    return 0;
}

void PanelHostKillTimer(uintptr_t timerId)
{
    using namespace panelhost;
    for (TimerRecord &timer : timers)
        if (timer.id == timerId && timerId != 0) timer = TimerRecord{};
}

}

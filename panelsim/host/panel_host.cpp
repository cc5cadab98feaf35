// panel_host.cpp - the panel host runtime (panel_host.h): what the simulator's panel system does
// for a module, in one thread.
//
// The file runs in the order a module meets it. Element records: what installing a gauge made
// for each element (its text buffer with guard bytes, its images) in a fixed table, released
// again by kill. Gauge records: each gauge's mouse rectangles scaled onto its installed face.
// The timers, the simulator variables and the key events received. Then the functions of the
// PanelFunctions table a module calls (element install, update and kill, mouse_list_install,
// trigger_key_event, lookup_var, ...), and loading a module file (module_files.h does the
// system's part: dlopen or LoadLibrary, and on Win32 the module's timer imports pointed at the
// host's timers handed to it). Last, the runtime's own interface for panelsim and the tests:
// install and kill, clicks, simulated time, the variables, the events; and the host timer entry
// points (platform/host_timer.h) through which the Linux modules start their timers. The
// tables have fixed limits (below); install allocates an element's text buffer and images and
// kill frees them, so after install nothing here allocates.
#include "panelsim/host/panel_host.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <initializer_list>

#include "panelsim/host/module_files.h"
#include "platform/host_timer.h"

namespace panelhost {
namespace {

// ---- element records -------------------------------------------------------------------------

enum {
    // An element that finds the table full gets no record, and InstallTree then skips the elements
    // below it as well.
    ELEMENT_LIMIT = 256,
    GAUGE_LIMIT = 8,
    TIMER_LIMIT = 16,
    RECT_LIMIT = 64,
    IMPORT_LIMIT = 16,
    // An icon asking for more images than this is left without image records.
    ICON_IMAGE_LIMIT = 64,
    TEXT_GUARD = 16,
};
// Neither a NUL nor an ASCII character, so a string that runs past its buffer, even by its
// terminator alone, changes a guard byte.
const char TextGuardByte = (char)0xA5;

// What install created for one element; kill releases it.
struct ElementRecord {
    // Points into the module's own memory. It is the key for RecordOf and is written through again
    // on release, so the element must outlive its record.
    ElementHeader *element;
    PanelSize nativeSize;  // the bitmap's own size, 0 x 0 for elements without one
    // Null when the element brought its own string pointer; such a buffer is neither freed nor
    // checked for guards.
    char *text;            // a string element's buffer
    Image *images;         // a static image's final and source; an icon's two per image
    ImageSet *iconSets;    // an icon's image sets
};

// The first elementCount entries are in use, without gaps. Releasing one moves the last entry into
// its place, so an ElementRecord pointer must not be kept across a release.
ElementRecord elements[ELEMENT_LIMIT];
int elementCount;

// ---- gauges and their mouse rectangles ---------------------------------------------------------

struct GaugeRecord {
    // The key of the record; null marks a free slot.
    const GaugeHeader *gauge;
    // The module's array itself, not a copy: Click reads types, flags and functions from it at the
    // time of the click.
    MouseRect *rects;
    PanelSize face;
    PixBox pixels[RECT_LIMIT];  // each rectangle scaled and placed on the face
    int rectCount;              // up to the end of the array (not counted)
    bool registered;
};

GaugeRecord gauges[GAUGE_LIMIT];
// Stays in force for later installs until SetInstallSize or Reset changes it.
PanelSize installSize;
bool areaRelativeClicks;

// ---- timers, variables, events ------------------------------------------------------------------

struct TimerRecord {
    uintptr_t id;  // 0 = free slot
    uint32_t period;
    // Milliseconds since the last firing; the remainder carries over from one AdvanceTime to the
    // next.
    uint32_t elapsed;
    TimerRoutine routine;
};

TimerRecord timers[TIMER_LIMIT];
// Reset leaves this counter alone, so an id handed out before a Reset does not come back for a
// timer started after it.
uintptr_t lastTimerId;
uint32_t clockMs;

// Raw 64-bit values. A double is stored as its bit pattern, and wholeVariables tells which kind
// was set last.
int64_t variables[VAR_LIMIT];
bool wholeVariables[VAR_LIMIT];  // set with SetVarBits
KeyEvent events[EVENT_LIMIT];
int eventCount;
EventListener eventListener;
int redrawRequests;

// Whether modules loaded from now on have their Windows timers pointed at the host's
// (InterceptTimers), and what they are pointed at.
bool interceptTimers = true;

uintptr_t StartModuleTimer(uint32_t periodMs, void *routine)
{
    return StartTimer(periodMs, reinterpret_cast<TimerRoutine>(routine));
}

const HostTimers hostTimers = {StartModuleTimer, StopTimer};

enum { TYPE_VAR32 = 25, TYPE_FLOAT64 = 33 };  // the host's variable types
const uint32_t WM_TIMER_MESSAGE = 0x0113;     // the message a timer routine receives

// ---- helpers --------------------------------------------------------------------------------

int32_t ReadLe32(const uint8_t *p)
{
    // Each byte is widened to unsigned before the shift, so a high top byte does not shift into
    // the sign bit of an int. Reading bytewise also works at any alignment: 28 00 00 00 gives 40.
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

uint16_t ReadLe16(const uint8_t *p)
{
    return (uint16_t)(p[0] | p[1] << 8);
}

// The 8-bit bitmap of a device-independent bitmap: its header, the palette, the rows.
bool DecodeDib(const uint8_t *dib, size_t size, Bitmap *bitmap)
{
    // 40 bytes is the smallest header accepted, and the fixed offsets read below all lie within
    // it.
    if (dib == nullptr || size < 40) return false;
    uint32_t headerSize = (uint32_t)ReadLe32(dib);
    int32_t width = ReadLe32(dib + 4), height = ReadLe32(dib + 8);
    int32_t bits = ReadLe16(dib + 14);
    uint32_t compression = (uint32_t)ReadLe32(dib + 16), colours = (uint32_t)ReadLe32(dib + 32);
    // The limits also protect later arithmetic: height can be negated without overflow, and stride
    // times rows is at most 8192 * 8192 = 67108864, which fits the int product in DescribeImages.
    if (headerSize < 40 || headerSize > size || width <= 0 || width > 8192 || height == 0 || height < -8192 ||
        height > 8192 || bits != 8 || compression != 0 || colours > 256)
        return false;
    // In this format a colour count of 0 stands for the full palette of 2^bits entries, here 256.
    if (colours == 0) colours = 256;
    // A negative height marks rows stored top first; its magnitude is the row count.
    int32_t rows = height < 0 ? -height : height;
    // Rows are padded to a multiple of four bytes: a width of 5 gives a stride of 8.
    int32_t stride = (width + 3) / 4 * 4;
    // Computed in 64 bits so that a large header size cannot wrap. A 40-byte header with 256
    // colours puts the pixels at 40 + 1024 = 1064.
    uint64_t pixelsAt = (uint64_t)headerSize + 4ull * colours;
    // The last check before the result is written, so on failure the caller's bitmap is unchanged.
    if (pixelsAt + (uint64_t)stride * (uint64_t)rows > size) return false;
    *bitmap = Bitmap{width, rows, bits, dib + headerSize, dib + pixelsAt, stride, height < 0};
    return true;
}

ElementRecord *RecordOf(const ElementHeader *element)
{
    for (int i = 0; i < elementCount; i++)
        if (elements[i].element == element) return &elements[i];
    return nullptr;
}

ElementRecord *AddRecord(ElementHeader *element)
{
    // An element reached a second time gets its existing record back, with its contents as they
    // were.
    if (ElementRecord *record = RecordOf(element)) return record;
    if (elementCount == ELEMENT_LIMIT) return nullptr;
    elements[elementCount] = ElementRecord{element, {0, 0}, nullptr, nullptr, nullptr};
    return &elements[elementCount++];
}

GaugeRecord *GaugeOf(const GaugeHeader *gauge, bool create)
{
    if (gauge == nullptr) return nullptr;
    // The whole table is searched before a free slot is taken, because KillGauge can leave a gap
    // in front of the gauge's existing record.
    for (GaugeRecord &record : gauges)
        if (record.gauge == gauge) return &record;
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

// The source and final image records of one bitmap, drawn at `drawn` pixels.
void DescribeImages(Image *images, const Bitmap &bitmap, PanelSize drawn)
{
    // Both records point straight at the resource bytes and copy nothing, so the module's
    // resources must stay loaded as long as the element is installed.
    Image &source = images[1];
    source = Image{};
    source.format_flags = 1;  // 8-bit indexed
    source.dim = PixPoint{bitmap.width, bitmap.height};
    source.pitch = (uint32_t)bitmap.stride;
    source.palette = const_cast<uint8_t *>(bitmap.palette);
    source.len = (uint32_t)(bitmap.stride * bitmap.height);
    source.image = reinterpret_cast<char *>(const_cast<uint8_t *>(bitmap.pixels));
    Image &final = images[0];
    final = source;
    // Only the dimensions change; pitch and len remain those of the source pixels.
    final.dim = PixPoint{drawn.width, drawn.height};
    if (drawn.width != bitmap.width || drawn.height != bitmap.height)
        final.image = nullptr;  // not rescaled here
}

PanelSize Scaled(const Bitmap &bitmap, double scaleX, double scaleY)
{
    // Rounds to the nearest pixel, halves away from zero: 101 pixels at a scale of 0.5 become 51.
    return PanelSize{(int32_t)lround(bitmap.width * scaleX), (int32_t)lround(bitmap.height * scaleY)};
}

void InstallStaticImage(ElementRecord *record, const void *resources, double scaleX, double scaleY)
{
    StaticImageElement *image = reinterpret_cast<StaticImageElement *>(record->element);
    Bitmap bitmap;
    // Without a usable bitmap the native size stays 0 x 0, which MouseInstall takes as "no design
    // size known".
    if (!FindBitmap(resources, image->header.resource_id, &bitmap)) return;
    record->nativeSize = PanelSize{bitmap.width, bitmap.height};
    record->images = new Image[2];
    DescribeImages(record->images, bitmap, Scaled(bitmap, scaleX, scaleY));
    // These point into the separately allocated array, not into the ElementRecord, so they remain
    // valid when the record itself moves within the table.
    image->image_data.final = &record->images[0];
    image->image_data.source = &record->images[1];
}

void InstallString(ElementRecord *record)
{
    StringElement *text = reinterpret_cast<StringElement *>(record->element);
    // A string pointer already set is kept. This is why ReleaseRecord must clear the pointer to a
    // buffer it frees: the next install would otherwise keep it.
    if (text->string != nullptr) return;
    // The buffer, then guard bytes that no write may reach (TextGuardsIntact).
    size_t size = (size_t)text->max_string_length + 1;
    // Zero-filled, so the text starts empty and its last byte is NUL. With max_string_length 7 the
    // text has bytes 0 to 7 and the guards are bytes 8 to 23.
    record->text = new char[size + TEXT_GUARD]();
    memset(record->text + size, TextGuardByte, TEXT_GUARD);
    text->string = record->text;
}

// Image i of an icon is bitmap resource_id + ICON_IMAGE_ID_STEP * i.
void InstallIcon(ElementRecord *record, const void *resources, double scaleX, double scaleY)
{
    IconElement *icon = reinterpret_cast<IconElement *>(record->element);
    int count = icon->num_icons;
    if (count <= 0 || count > ICON_IMAGE_LIMIT) return;
    // Zeroed, so an image whose bitmap is not found keeps null final and source pointers.
    record->iconSets = new ImageSet[count]();
    record->images = new Image[2 * count]();
    for (int i = 0; i < count; i++) {
        Bitmap bitmap;
        // A missing bitmap leaves a gap instead of shifting the later images, so image number i
        // still means set i.
        if (!FindBitmap(resources, icon->header.resource_id + ICON_IMAGE_ID_STEP * i, &bitmap)) continue;
        // The first image stands for the icon's native size.
        if (i == 0) record->nativeSize = PanelSize{bitmap.width, bitmap.height};
        DescribeImages(&record->images[2 * i], bitmap, Scaled(bitmap, scaleX, scaleY));
        record->iconSets[i].final = &record->images[2 * i];
        record->iconSets[i].source = &record->images[2 * i + 1];
    }
    icon->picon_data = record->iconSets;
    // Needs the icon's value right away, so the module's update callback, if there is one, already
    // runs during install.
    icon->cur_icon = IconImage(icon);
}

// Installs an element and the elements over it; all are scaled with the root's factor.
void InstallTree(ElementHeader *element, const void *resources, double scaleX, double scaleY, int depth)
{
    // The depth limit ends the recursion even if an element list leads back to itself. The root
    // has depth 0.
    if (element == nullptr || depth > 16) return;
    ElementRecord *record = AddRecord(element);
    if (record == nullptr) return;
    switch (element->element_type) {
    case ELEMENT_TYPE_STATIC_IMAGE: InstallStaticImage(record, resources, scaleX, scaleY); break;
    case ELEMENT_TYPE_STRING: InstallString(record); break;
    case ELEMENT_TYPE_ICON: InstallIcon(record, resources, scaleX, scaleY); break;
    default: break;  // drawn by nobody here
    }
    // The list is an array of element pointers closed by a null pointer.
    if (element->next_element != nullptr)
        for (ElementHeader **child = element->next_element; *child != nullptr; child++)
            InstallTree(*child, resources, scaleX, scaleY, depth + 1);
}

void ReleaseRecord(ElementRecord *record)
{
    ElementHeader *element = record->element;
    if (record->text != nullptr) {
        // The module's pointers are cleared together with the memory they refer to, so the element
        // can be installed again and does not keep a dangling address.
        reinterpret_cast<StringElement *>(element)->string = nullptr;
        delete[] record->text;
    }
    // The type is tested because an icon uses the images array too, and its element has no
    // image_data of this layout to clear.
    if (element->element_type == ELEMENT_TYPE_STATIC_IMAGE && record->images != nullptr) {
        StaticImageElement *image = reinterpret_cast<StaticImageElement *>(element);
        image->image_data.final = image->image_data.source = nullptr;
    }
    if (record->iconSets != nullptr) reinterpret_cast<IconElement *>(element)->picon_data = nullptr;
    delete[] record->images;
    delete[] record->iconSets;
    *record = elements[--elementCount];
}

void KillTree(ElementHeader *element, int depth)
{
    if (element == nullptr || depth > 16) return;
    // An element without a record is passed over, but its children are still visited.
    if (ElementRecord *record = RecordOf(element)) ReleaseRecord(record);
    if (element->next_element != nullptr)
        for (ElementHeader **child = element->next_element; *child != nullptr; child++)
            KillTree(*child, depth + 1);
}

// Refreshes what the host keeps of each element: the icon shown, a string's text callback.
void UpdateTree(ElementHeader *element, int depth)
{
    if (element == nullptr || depth > 16) return;
    if (element->element_type == ELEMENT_TYPE_ICON) {
        IconElement *icon = reinterpret_cast<IconElement *>(element);
        icon->cur_icon = IconImage(icon);
    } else if (element->element_type == ELEMENT_TYPE_STRING) {
        StringElement *text = reinterpret_cast<StringElement *>(element);
        // The callback is not run for a string that has no buffer.
        if (text->update_cb != nullptr && text->string != nullptr) text->update_cb(text);
    }
    if (element->next_element != nullptr)
        for (ElementHeader **child = element->next_element; *child != nullptr; child++)
            UpdateTree(*child, depth + 1);
}

void FillVar(ModuleVar *var)
{
    // The value from the previous fill becomes the old one, so this must come before the new value
    // is written.
    var->var_old = var->var_value;
    if (var->id < VAR_LIMIT) {
        memcpy(&var->var_value, &variables[var->id], sizeof var->var_value);
        // The module gets the address of the table entry itself and can see later changes through
        // it without another lookup.
        var->var_ptr = &variables[var->id];
        var->var_type = wholeVariables[var->id] ? TYPE_VAR32 : TYPE_FLOAT64;
    } else {
        // An id outside the table reads as 0, with no address and type 0.
        memset(&var->var_value, 0, sizeof var->var_value);
        var->var_ptr = nullptr;
        var->var_type = 0;
    }
}

// ---- the functions ------------------------------------------------------------------------------

void PANEL_CALL Reserved(void)
{
}
int32_t PANEL_CALL WindowVisible(uint32_t)
{
    return 0;
}
int32_t PANEL_CALL TooltipUnits(int32_t, int32_t)
{
    return 0;
}
int32_t PANEL_CALL WindowToggle(uint32_t)
{
    return 0;
}

void PANEL_CALL ElementQuery(ElementHeader *)
{
}

void PANEL_CALL ElementInstall(ElementHeader *element, void *resources)
{
    if (element == nullptr) return;
    double scaleX = 1, scaleY = 1;
    Bitmap bitmap;
    // With no size asked for, or no bitmap for the root, the scale stays 1. A root bitmap of 400 x
    // 300 installed at 200 x 150 gives 0.5 both ways.
    if (installSize.width > 0 && installSize.height > 0 &&
        FindBitmap(resources, element->resource_id, &bitmap)) {
        scaleX = (double)installSize.width / bitmap.width;
        scaleY = (double)installSize.height / bitmap.height;
    }
    InstallTree(element, resources, scaleX, scaleY, 0);
    // The root is drawn exactly at the size asked for.
    if (element->element_type == ELEMENT_TYPE_STATIC_IMAGE && installSize.width > 0 &&
        installSize.height > 0) {
        StaticImageElement *image = reinterpret_cast<StaticImageElement *>(element);
        if (image->image_data.final != nullptr)
            image->image_data.final->dim = PixPoint{installSize.width, installSize.height};
    }
}

void PANEL_CALL ElementInitialize(ElementHeader *)
{
}

void PANEL_CALL ElementUpdate(ElementHeader *element)
{
    UpdateTree(element, 0);
}

void PANEL_CALL ElementGenerate(ElementHeader *, uint32_t)
{
}

void PANEL_CALL ElementPlot(ElementHeader *element)
{
    // Marks the element passed in, not those below it.
    if (element != nullptr) element->image_flags |= IMAGE_ON_SCREEN;
}

void PANEL_CALL ElementErase(ElementHeader *)
{
    redrawRequests++;
}

void PANEL_CALL ElementKill(ElementHeader *element)
{
    KillTree(element, 0);
}

// Records the rectangles up to the end of the array and places each on the installed face:
// design pixels are those of the gauge's background bitmap; a child's box is relative to its
// parent's corner.
void PANEL_CALL MouseInstall(MouseRect *rects, GaugeHeader *gauge, PixPoint *size)
{
    // The gauge's record is created here, so FaceSize, InstalledRects, AreaBox and Click find
    // nothing for a gauge that has not come through this function.
    GaugeRecord *record = GaugeOf(gauge, true);
    if (record == nullptr || rects == nullptr) return;
    record->rects = rects;
    record->face = size != nullptr ? PanelSize{size->x, size->y} : PanelSize{0, 0};
    // Used when the root has no bitmap: design and face are then equal and the boxes keep their
    // size.
    PanelSize design = record->face;
    if (gauge->elements_list != nullptr && gauge->elements_list[0] != nullptr) {
        // The native size comes from the root's element record, so the elements have to be
        // installed before the mouse rectangles.
        ElementRecord *root = RecordOf(gauge->elements_list[0]);
        if (root != nullptr && root->nativeSize.width > 0) design = root->nativeSize;
    }
    double sx = design.width > 0 ? (double)record->face.width / design.width : 1;
    double sy = design.height > 0 ? (double)record->face.height / design.height : 1;
    // Child rectangles listed before any parent are placed relative to the face's own corner.
    PixBox parent = {0, 0, 0, 0};
    record->rectCount = 0;
    for (int i = 0; i < RECT_LIMIT && rects[i].rect_type != MOUSE_RECT_EOL; i++) {
        PixBox box = rects[i].relative_box;
        // The parent stays in force for the children after it until the next parent rectangle, and
        // is kept in design pixels.
        if (rects[i].rect_type == MOUSE_RECT_PARENT) parent = box;
        if (rects[i].rect_type == MOUSE_RECT_CHILD) {
            box.x += parent.x;
            box.y += parent.y;
        }
        // The offset is added before scaling, and fractions are cut off. A parent at (100, 50)
        // with a 30 x 30 child at (10, 20) gives (110, 70), which at a scale of 0.5 becomes a 15 x
        // 15 box at (55, 35).
        record->pixels[i] = PixBox{(int32_t)(box.x * sx), (int32_t)(box.y * sy), (int32_t)(box.size_x * sx),
                                   (int32_t)(box.size_y * sy)};
        // Parents and other types are counted too, so pixels[i] and rects[i] describe the same
        // rectangle.
        record->rectCount = i + 1;
    }
}

void PANEL_CALL MouseRegister(MouseRect *, GaugeHeader *gauge)
{
    if (GaugeRecord *record = GaugeOf(gauge, false)) record->registered = true;
}

void PANEL_CALL MouseUnregister(MouseRect *, GaugeHeader *gauge)
{
    // Only the flag is dropped: clicks and AreaBox are refused, while FaceSize and InstalledRects
    // still answer.
    if (GaugeRecord *record = GaugeOf(gauge, false)) record->registered = false;
}

uint32_t PANEL_CALL TriggerKeyEvent(uint32_t id, uint32_t value)
{
    // The event is stored before the listener runs, so the listener can already find it in the
    // log. When the log is full the event is not stored, but the listener still receives it.
    if (eventCount < EVENT_LIMIT) events[eventCount++] = KeyEvent{id, value};
    if (eventListener != nullptr) eventListener(id, value);
    return 0;
}

void PANEL_CALL RegisterVarByName(void *, int32_t, char *)
{
}

void PANEL_CALL InitializeVar(ModuleVar *var)
{
    if (var != nullptr) FillVar(var);
}

void PANEL_CALL InitializeVarByName(ModuleVar *, char *)
{
}

void PANEL_CALL LookupVar(ModuleVar *var)
{
    if (var != nullptr) FillVar(var);
}

void PANEL_CALL UnregisterVarByName(char *)
{
}
void PANEL_CALL UnregisterAllNamedVars(void)
{
}

PanelFunctions MakeFunctions(void)
{
    PanelFunctions f{};
    f.module = ModuleLinkage{PANELS_MODULE_ID, nullptr, nullptr, 0, 0, 0};
    // These slots get a function that does nothing, so a module calling one of them does not jump
    // through a null pointer.
    for (PanelReserved *slot :
         {&f.reserved1, &f.reserved2, &f.reserved3, &f.reserved4, &f.reserved5, &f.reserved7, &f.reserved8,
          &f.reserved9, &f.reserved10, &f.reserved11, &f.reserved12, &f.reserved13, &f.reserved14,
          &f.reserved15, &f.reserved16, &f.reserved17})
        *slot = Reserved;
    f.is_panel_window_visible_ident = WindowVisible;
    f.tooltip_units_getset = TooltipUnits;
    f.element_list_query = ElementQuery;
    f.element_list_install = ElementInstall;
    f.element_list_initialize = ElementInitialize;
    f.element_list_update = ElementUpdate;
    f.element_list_generate = ElementGenerate;
    f.element_list_plot = ElementPlot;
    f.element_list_erase = ElementErase;
    f.element_list_kill = ElementKill;
    f.mouse_list_install = MouseInstall;
    f.mouse_list_register = MouseRegister;
    f.mouse_list_unregister = MouseUnregister;
    f.panel_window_toggle = WindowToggle;
    f.trigger_key_event = TriggerKeyEvent;
    f.register_var_by_name = RegisterVarByName;
    f.initialize_var = InitializeVar;
    f.initialize_var_by_name = InitializeVarByName;
    f.lookup_var = LookupVar;
    f.unregister_var_by_name = UnregisterVarByName;
    f.unregister_all_named_vars = UnregisterAllNamedVars;
    return f;
}

// One table serves the modules that attach. They keep its address in their import tables, so it
// has to have static lifetime.
PanelFunctions functions = MakeFunctions();

// An entry of an import table, read without assuming its length.
struct ImportEntry {
    int32_t fnID;
    void *fnptr;
};
// FillImports walks the table as an array of ImportEntry; this ties that view to the size of the
// declared type.
static_assert(sizeof(ImportEntry) * 2 == sizeof(GaugesImport), "an import table is a list of entries");

// Stores the function table into the module's PANELS entry; false when it has none.
bool FillImports(GaugesImport *imports)
{
    ImportEntry *entry = reinterpret_cast<ImportEntry *>(imports);
    bool filled = false;
    // An id of 0 closes the table; the limit stops the walk if no such entry comes.
    for (int i = 0; i < IMPORT_LIMIT && entry[i].fnID != 0; i++) {
        if (entry[i].fnID != PANELS_MODULE_ID) continue;  // a module this host does not offer
        entry[i].fnptr = &functions;
        filled = true;
    }
    return filled;
}

bool LoadFile(const char *path, bool gauge, Module *module, char *error, size_t errorSize)
{
    *module = Module{};
    void *handle = OpenModuleFile(path, interceptTimers ? &hostTimers : nullptr, error, errorSize);
    if (handle == nullptr) return false;
    module->handle = handle;
    module->linkage = static_cast<GaugesLinkage *>(FindModuleSymbol(handle, "Linkage"));
    module->imports = static_cast<GaugesImport *>(FindModuleSymbol(handle, "ImportTable"));
    module->resources = ModuleResourcesOf(handle);
    const char *missing = nullptr;
    if (module->linkage == nullptr)
        missing = "no Linkage";
    else if (gauge && module->imports == nullptr)
        missing = "no ImportTable";
    else if (gauge && module->linkage->gauge_header_ptr[0] == nullptr)
        missing = "no gauge in its Linkage";
    if (missing == nullptr && !AttachModule(module))
        missing = module->linkage->module.ModuleID != GAUGE_MODULE_ID
                      ? "a Linkage that is not a module's"
                      : "no panel-system entry in its ImportTable";
    if (missing != nullptr) {
        snprintf(error, errorSize, "%s is not a %s module (%s)", path, gauge ? "gauge" : "simulator",
                 missing);
        CloseModuleFile(handle);
        *module = Module{};
        return false;
    }
    return true;
}

}  // namespace

// ---- the runtime's own interface ------------------------------------------------------------

void Reset(void)
{
    while (elementCount > 0) ReleaseRecord(&elements[elementCount - 1]);
    // The gauges' kill routines are not called here; only the host's own records are dropped.
    for (GaugeRecord &record : gauges) record = GaugeRecord{};
    for (TimerRecord &timer : timers) timer = TimerRecord{};
    memset(variables, 0, sizeof variables);
    memset(wholeVariables, 0, sizeof wholeVariables);
    eventCount = 0;
    eventListener = nullptr;
    redrawRequests = 0;
    installSize = PanelSize{0, 0};
    areaRelativeClicks = false;
    clockMs = 0;
}

PanelFunctions *Functions(void)
{
    return &functions;
}

bool AttachModule(Module *module)
{
    if (module == nullptr || module->linkage == nullptr ||
        module->linkage->module.ModuleID != GAUGE_MODULE_ID)
        return false;
    // The table is stored before ModuleInit runs, so the start routine can already call the host's
    // functions.
    if (module->imports != nullptr && !FillImports(module->imports)) return false;
    if (module->linkage->module.ModuleInit != nullptr) module->linkage->module.ModuleInit();
    return true;
}

bool LoadGaugeModule(const char *path, Module *module, char *error, size_t errorSize)
{
    return LoadFile(path, true, module, error, errorSize);
}

bool LoadSimModule(const char *path, Module *module, char *error, size_t errorSize)
{
    return LoadFile(path, false, module, error, errorSize);
}

void UnloadModule(Module *module)
{
    // The record is cleared at the end, so unloading the same Module twice does nothing the second
    // time.
    if (module == nullptr || module->linkage == nullptr) return;
    // The end routine is code inside the file, so it has to run before the file is closed.
    if (module->linkage->module.ModuleDeinit != nullptr) module->linkage->module.ModuleDeinit();
    if (module->handle != nullptr) CloseModuleFile(module->handle);
    *module = Module{};
}

void *ModuleSymbol(const Module *module, const char *name)
{
    return module != nullptr && module->handle != nullptr ? FindModuleSymbol(module->handle, name) : nullptr;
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
    // The three routines are optional, but those present run in this order.
    if (gauge->query_routine != nullptr) gauge->query_routine();
    if (gauge->install_routine != nullptr) gauge->install_routine(resources);
    if (gauge->initialize_routine != nullptr) gauge->initialize_routine();
}

void KillGauge(GaugeHeader *gauge)
{
    if (gauge == nullptr) return;
    // Runs while the gauge still has its record, so calls it makes to the mouse functions can find
    // it. The slot is freed afterwards.
    if (gauge->kill_routine != nullptr) gauge->kill_routine();
    if (GaugeRecord *record = GaugeOf(gauge, false)) *record = GaugeRecord{};
}

PanelSize FaceSize(const GaugeHeader *gauge)
{
    const GaugeRecord *record = GaugeOf(gauge, false);
    return record != nullptr ? record->face : PanelSize{0, 0};
}

const MouseRect *InstalledRects(const GaugeHeader *gauge)
{
    const GaugeRecord *record = GaugeOf(gauge, false);
    return record != nullptr ? record->rects : nullptr;
}

bool AreaBox(const GaugeHeader *gauge, int index, PixBox *pixels)
{
    const GaugeRecord *record = GaugeOf(gauge, false);
    // The index counts all recorded rectangles, parents included, in the order of the module's
    // array.
    if (record == nullptr || !record->registered || index < 0 || index >= record->rectCount) return false;
    *pixels = record->pixels[index];
    return true;
}

bool Click(const GaugeHeader *gauge, PixPoint point, uint32_t mouseFlags)
{
    const GaugeRecord *record = GaugeOf(gauge, false);
    if (record == nullptr || !record->registered) return false;
    // Array order decides between overlapping rectangles: the first that matches takes the click.
    for (int i = 0; i < record->rectCount; i++) {
        MouseRect &rect = record->rects[i];
        if (rect.rect_type != MOUSE_RECT_CHILD || (rect.mouse_flags & mouseFlags) == 0) continue;
        // A rectangle with neither a function nor an event does not block the click; the search
        // goes on to those after it.
        if (rect.mouse_function == nullptr && rect.event_id == 0) continue;
        const PixBox &box = record->pixels[i];
        // The right and bottom edges are outside: a box at x 55 with width 15 takes 55 to 69.
        if (point.x < box.x || point.x >= box.x + box.size_x || point.y < box.y ||
            point.y >= box.y + box.size_y)
            continue;
        // A function takes precedence over an event id; the event is sent only when there is no
        // function.
        if (rect.mouse_function == nullptr) {
            TriggerKeyEvent(rect.event_id, 0);
            return true;
        }
        PixPoint delivered = areaRelativeClicks ? PixPoint{point.x - box.x, point.y - box.y} : point;
        MouseCallback call = {delivered, const_cast<GaugeHeader *>(gauge), &rect, point, nullptr};
        // The function receives the address of the point inside the MouseCallback, whose other
        // fields carry the gauge and the rectangle. The record is on this stack frame, so the
        // pointer is valid only during the call.
        rect.mouse_function(&call.relative_point, mouseFlags);
        return true;
    }
    return false;
}

uintptr_t StartTimer(uint32_t periodMs, TimerRoutine routine)
{
    if (routine == nullptr) return 0;
    for (TimerRecord &timer : timers) {
        if (timer.id != 0) continue;
        // Ids come from a running counter, so a reused slot gets a new id and an old id does not
        // stop the new timer. A period of 0 takes a slot but does not fire.
        timer = TimerRecord{++lastTimerId, periodMs, 0, routine};
        return timer.id;
    }
    return 0;
}

void StopTimer(uintptr_t timerId)
{
    // Free slots have id 0, so an id of 0 is excluded from the match.
    for (TimerRecord &timer : timers)
        if (timer.id == timerId && timerId != 0) timer = TimerRecord{};
}

void InterceptTimers(bool intercept)
{
    interceptTimers = intercept;
}

void AdvanceTime(uint32_t milliseconds)
{
    // The clock moves to the end of the step first, so a routine calling ClockMs sees that time,
    // while its timeMs argument gives the end of its own period.
    clockMs += milliseconds;
    for (TimerRecord &timer : timers) {
        if (timer.id == 0) continue;
        // A copy, because the routine may free the slot or have it filled by a new timer; the
        // changed id then ends the loop.
        uintptr_t id = timer.id;
        timer.elapsed += milliseconds;
        // The routine may stop its own timer (power-down) or start another. Each firing sees
        // the clock at the end of its period.
        while (timer.id == id && timer.period > 0 && timer.elapsed >= timer.period) {
            // Subtracted before the call so that timeMs comes out right. With a period of 55, a
            // step of 120 from zero fires at 120 - 65 = 55 and 120 - 10 = 110, and leaves 10 for
            // the next step.
            timer.elapsed -= timer.period;
            timer.routine(nullptr, WM_TIMER_MESSAGE, id, clockMs - timer.elapsed);
        }
    }
}

uint32_t ClockMs(void)
{
    return clockMs;
}

int RunningTimers(void)
{
    int running = 0;
    for (const TimerRecord &timer : timers) running += timer.id != 0;
    return running;
}

void SetVar(uint32_t id, double value)
{
    if (id >= VAR_LIMIT) return;
    memcpy(&variables[id], &value, sizeof value);
    wholeVariables[id] = false;
}

void SetVarBits(uint32_t id, int64_t bits)
{
    if (id >= VAR_LIMIT) return;
    variables[id] = bits;
    wholeVariables[id] = true;
}

double GetVar(uint32_t id)
{
    double value = 0;
    // Reads the bits as a double, whichever function set them; after SetVarBits the result is that
    // bit pattern, not the whole number converted.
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
    // Only the count is reset; EventAt checks against it, so the old entries can no longer be
    // read.
    eventCount = 0;
}

void SetEventListener(EventListener listener)
{
    eventListener = listener;
}

bool TextGuardsIntact(void)
{
    for (int i = 0; i < elementCount; i++) {
        const ElementRecord &record = elements[i];
        if (record.text == nullptr) continue;
        const StringElement *text = reinterpret_cast<const StringElement *>(record.element);
        // The positions are worked out from the element's current max_string_length, which
        // therefore must not change between install and this check.
        for (int g = 0; g < TEXT_GUARD; g++)
            if (record.text[text->max_string_length + 1 + g] != TextGuardByte) return false;
        if (record.text[text->max_string_length] != '\0') return false;
    }
    return true;
}

int RedrawRequests(void)
{
    return redrawRequests;
}

int IconImage(const IconElement *icon)
{
    if (icon == nullptr || icon->num_icons <= 0) return 0;
    double value;
    if (icon->update_cb != nullptr) {
        value = icon->update_cb(const_cast<IconElement *>(icon));
    } else {
        // Filled as a copy, so asking for the image does not alter the element's own variable or
        // its old value.
        ModuleVar var = icon->source_var;
        FillVar(&var);
        value = var.var_value.n;
    }
    // Rounds down, so -0.3 becomes -1 and is caught below. A value of 0.25 with scale 10 and
    // offset 0 gives image 2.
    double image = floor(value * icon->scale + icon->offset);
    // Written as a negation because comparisons with NaN are false. It must come before the cast,
    // since converting NaN to int is undefined.
    if (!(image >= 0)) return 0;  // negative or not a number
    // Compared as a double, so a value too large for an int is clamped to the last image before
    // any conversion.
    return image >= icon->num_icons ? icon->num_icons - 1 : (int)image;
}

bool FindBitmap(const void *resources, int32_t id, Bitmap *bitmap)
{
    const uint8_t *dib = nullptr;
    size_t size = 0;
    return FindDib(resources, id, &dib, &size) && DecodeDib(dib, size, bitmap);
}

}  // namespace panelhost

#if !defined(_WIN32)
// The timers of platform/host_timer.h, which the program exports to the modules it loads.
extern "C" {

uintptr_t PanelHostSetTimer(uint32_t periodMs, HostTimerProc proc)
{
    return panelhost::StartTimer(periodMs, proc);
}

void PanelHostKillTimer(uintptr_t timerId)
{
    panelhost::StopTimer(timerId);
}
}
#endif

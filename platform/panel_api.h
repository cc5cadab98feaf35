// panel_api.h - the simulator's gauge interface: the records a gauge module and the panel
// system exchange, laid out as the simulator lays them out.
//
// A gauge module exports two data records: `Linkage` (the module's gauge headers) and
// `ImportTable` (a slot in which the panel system stores the address of its function table
// before it calls any gauge routine). A gauge header names seven routines and a tree of
// elements (static images, strings, icons); the clickable parts are an array of mouse
// rectangles. Every call a gauge makes to the panel system goes through the function table.
//
// On 32-bit Windows every record has the simulator's exact layout (4-byte packing, 4-byte
// pointers, __stdcall routines); the static_asserts at the end check each offset and size
// the gauges or the host use. On 64-bit Linux the same fields come in the same order with
// native pointers, and only the records without pointers keep their sizes. Field names are
// the simulator's, so each can be checked against its layout.
#ifndef PLATFORM_PANEL_API_H
#define PLATFORM_PANEL_API_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define PANEL_CALL __stdcall
#define PANEL_EXPORT extern "C" __declspec(dllexport)
#else
#define PANEL_CALL
#define PANEL_EXPORT extern "C" __attribute__((visibility("default")))
#endif

#if defined(_WIN32)
#pragma pack(push, 4)
#endif

struct GaugeHeader;
struct ElementHeader;
struct StringElement;
struct IconElement;
struct MouseRect;

// clang-format off
// ---- geometry -------------------------------------------------------------------------------

struct PixPoint {          // a point or a size, pixels
    int32_t x, y;
};

struct PixBox {            // a rectangle: corner and size
    int32_t x, y, size_x, size_y;
};

// ---- images (created by the host at install) ---------------------------------------------------

struct Image {
    uint32_t format_flags;  // image format in bits 0..15, flags in bits 16..31
    PixPoint dim;           // visible size, pixels
    uint32_t pitch;         // bytes per row
    void *palette;          // blue, green, red, alpha per entry
    uint32_t len;
    char *image;            // pixel (x, y) at image + pitch * y + x
    void *pdx;              // renderer-private
};

struct ImageSet {
    Image *final;           // the image as drawn (scaled to the installed size)
    Image *source;          // the bitmap as loaded
    Image *reserved1;
    Image *reserved2;
};

// ---- module variables ------------------------------------------------------------------------

union UniversalVar {
    double n;               // any number
    int32_t b;              // BOOL
    int32_t e;              // ENUM
    uint32_t f;             // FLAGS
    void *p;
    uint32_t d;             // BCD
    uint32_t o;             // octal digits in BCD
};

// The module sets `id` (a variable token, platform/sim_ids.h); lookup_var fills the rest.
struct ModuleVar {
    uint32_t id;
    void *var_ptr;
    int32_t var_type;
    UniversalVar var_value;  // the current value
    UniversalVar var_old;    // the value at the previous lookup
};

typedef double(PANEL_CALL *ModuleVarCallback)(ModuleVar *var);
typedef double(PANEL_CALL *Float64Function)(double value);

// ---- failures --------------------------------------------------------------------------------

enum FailureKey : int32_t { FAIL_NONE = 0, FAIL_SYSTEM_ELECTRICAL = 1 };
enum FailureAction : int32_t { FAIL_ACTION_NONE = 0, FAIL_ACTION_NO_DRAW = 3 };

struct FailureRecord {     // an array ends with {FAIL_NONE, FAIL_ACTION_NONE}
    int32_t key;           // FailureKey
    int32_t action;        // FailureAction
    void *reserved;
};

// ---- elements --------------------------------------------------------------------------------

enum ElementType : int32_t {
    ELEMENT_TYPE_STATIC_IMAGE = 0,
    ELEMENT_TYPE_NEEDLE = 1,
    ELEMENT_TYPE_STRING = 2,
    ELEMENT_TYPE_SLIDER = 3,
    ELEMENT_TYPE_ICON = 4,
    ELEMENT_TYPE_MOVING_IMAGE = 5,
    ELEMENT_TYPE_SPRITE = 6,
};

// Image flags (ElementHeader.image_flags). Bits 25..31 are the host's, changed while drawing.
enum : uint32_t {
    IMAGE_USE_TRANSPARENCY = 0x1,
    IMAGE_USE_ERASE = 0x2,
    IMAGE_USE_BRIGHT = 0x4,
    IMAGE_CREATE_DIBSECTION = 0x20,
    IMAGE_HIDDEN = 0x40000000u,
    IMAGE_ON_SCREEN = 0x80000000u,   // set by the host once it has drawn the image; cleared = draw again
};

// What every element starts with; the host reads `element_type` to know the rest.
struct ElementHeader {
    int32_t element_type;              // ElementType
    int32_t resource_id;               // bitmap resource; -1 = none
    PixPoint position;                 // from the gauge's origin, design pixels
    PixPoint previous_position;        // host's
    PixPoint ofs;                      // 0 for static images, strings and icons
    GaugeHeader *gauge_header;         // the owning gauge
    ElementHeader *previous_element;   // host's
    ElementHeader **next_element;      // the elements drawn over this one, null-terminated; or null
    FailureRecord *failure_systems;    // or null
    uint32_t image_flags;
    uint32_t aircraft_special_instrumentation;
    uint32_t reserved;
};

struct StaticImageElement {            // ELEMENT_TYPE_STATIC_IMAGE
    ElementHeader header;
    ImageSet image_data;               // created at install; final->dim is the installed size
    Image *save_buffer;
    void *hdc;
    void *hbmp;
    void *reserved1;
    Image *reserved2;
};

struct SeqRec {                        // a selection id and its characters
    int32_t seq_id;
    int32_t sel_str;
    int32_t sel_end;
};

typedef double(PANEL_CALL *StringUpdateCallback)(StringElement *element);

struct StringElement {                 // ELEMENT_TYPE_STRING
    ElementHeader header;
    ModuleVar source_var[3];           // the variables the text depends on
    double save_var[3];
    ModuleVarCallback source_var_cb[3];
    Float64Function source_fn;
    char *string;                      // the text: max_string_length + 1 bytes, created at install
    char *string_old;                  // host's
    PixPoint img_size;                 // the text box, design pixels
    Image *string_data;
    Image *save_buffer;
    uint32_t fg_color;                 // Windows colour words 0x00BBGGRR
    uint32_t bg_color;
    uint32_t hilite_color;             // the highlighted characters
    void *hdc;
    void *hfont;
    void *reserved1;
    void *hbmp;
    void *reserved2;
    void *hbrush;
    void *reserved3;
    char font_name[32];
    int32_t font_weight;               // 400 normal, 700 bold
    uint8_t font_charset;
    uint32_t draw_text_flags;          // Windows DrawText flags
    uint16_t max_string_length;        // characters
    uint16_t char_width;               // host's
    int16_t sel_str;                   // first highlighted column, 0-based; -1 = none
    int16_t sel_end;                   // last highlighted column, inclusive; -1 = none
    SeqRec *seq;
    int32_t save_global_seq;
    int32_t char_height;               // font height; 0 = fitted to the box by the host
    StringUpdateCallback update_cb;
    int32_t use_user_color;
    uint32_t user_color;
};

typedef double(PANEL_CALL *IconUpdateCallback)(IconElement *element);

enum { ICON_SWITCH_TYPE_SET_CUR_ICON = 0 };

// The host takes image i of an icon from bitmap resource_id + ICON_IMAGE_ID_STEP * i.
enum { ICON_IMAGE_ID_STEP = 3 };

struct IconElement {                   // ELEMENT_TYPE_ICON
    ElementHeader header;
    ModuleVar source_var;
    ModuleVarCallback source_var_cb;
    int32_t switch_type;               // ICON_SWITCH_TYPE_SET_CUR_ICON: the value is the image
    int32_t switch_count;
    double scale;                      // image = value * scale + offset
    int32_t offset;
    int32_t num_icons;
    int32_t cur_icon;                  // host's: the image shown
    int32_t dst_icon;
    ImageSet *picon_data;              // host's: one per image
    Image *save_buffer;
    IconUpdateCallback update_cb;      // the value; null = source_var
    int32_t reserved1;
};

// ---- mouse rectangles ----------------------------------------------------------------------------

enum MouseRectType : int32_t {
    MOUSE_RECT_EOL = 0,                // ends the array: a host reads up to here
    MOUSE_RECT_PARENT = 1,
    MOUSE_RECT_CHILD = 2,
    MOUSE_RECT_END_PARENT = 3,
};

enum CursorType : int32_t { CURSOR_NONE = -1, CURSOR_NORMAL = 0, CURSOR_HAND = 5 };

enum : uint32_t { MOUSE_NONE = 0, MOUSE_LEFTSINGLE = 0x20000000u };

// Called for a click that matches mouse_flags. The first argument points to a MouseCallback
// whose first member is the click point. The result is a BOOL.
typedef int32_t(PANEL_CALL *MouseFunction)(PixPoint *relative_point, uint32_t mouse_flags);

struct MouseRect {
    int32_t rect_type;                 // MouseRectType
    PixBox relative_box;               // design pixels; the host scales it to the installed face
    int32_t cursor;                    // CursorType
    int32_t help_id;                   // 0 = none
    uint32_t mouse_flags;              // the clicks this rectangle takes
    uint32_t event_id;                 // a key event to send instead of calling a function; 0 = none
    MouseFunction mouse_function;      // or null
    void *api_data;                    // host's
};

struct MouseCallback {                 // what a mouse function's first argument points to
    PixPoint relative_point;           // the click, pixels
    void *user_data;                   // the owning GaugeHeader
    MouseRect *mouse;                  // the rectangle hit
    PixPoint screen_point;
    void *reserved;
};

// ---- gauge header ----------------------------------------------------------------------------

enum : uint32_t { GAUGE_HEADER_VERSION_FS610 = 610 };

typedef void(PANEL_CALL *GaugeRoutine)(void);
typedef void(PANEL_CALL *InstallRoutine)(void *resource_file_handle);
typedef void(PANEL_CALL *GenerateRoutine)(uint32_t phase);
typedef void(PANEL_CALL *GaugeCallback)(GaugeHeader *gauge, int32_t service_id, uint32_t extra_data);

// Version 610: the host calls the seven routines; each hands the root element to the host's
// element_list operation of the same step. The record ends at offset 204 for this version.
struct GaugeHeader {
    uint32_t gauge_header_version;     // GAUGE_HEADER_VERSION_FS610
    const char *gauge_name;
    ElementHeader **elements_list;     // the root element, then null
    GaugeRoutine query_routine;
    InstallRoutine install_routine;
    GaugeRoutine initialize_routine;
    GaugeRoutine update_routine;
    GenerateRoutine generate_routine;
    GaugeRoutine draw_routine;
    GaugeRoutine kill_routine;
    void *reserved1;
    uint32_t size_x_mm;                // the default width
    uint32_t size_y_mm;
    float x_adjust;                    // host's
    float y_adjust;
    void *reserved2;
    void *reserved3;
    PixPoint position;                 // host's
    void *reserved4;
    MouseRect *mouse_rect;             // null: the gauge registers its own
    GaugeCallback gauge_callback;
    uint32_t user_data;
    char *parameters;                  // host's
    char *usage;
    int32_t reserved5;
    void *reserved6;
    PixPoint size;                     // host's
    double user_area[10];
    uint32_t flags;
    void *reserved7;
};

// ---- the module records and the host's function table ------------------------------------------

enum : int32_t {
    GAUGE_MODULE_ID = 0x13,            // ModuleID of a gauge (or simulator) module's Linkage
    PANELS_MODULE_ID = 0x0F,           // the panel system's entry of an import table
};

typedef void(PANEL_CALL *ModuleRoutine)(void);

// The six members every module record starts with (24 bytes on Win32).
struct ModuleLinkage {
    int32_t ModuleID;
    ModuleRoutine ModuleInit;          // called once the import table is filled; may be null
    ModuleRoutine ModuleDeinit;        // called before the module is unloaded; may be null
    uint32_t ModuleFlags;
    uint32_t ModulePriority;
    uint32_t ModuleVersion;
};

// `Linkage`: our modules hold one gauge or none; the list ends with a null entry.
struct GaugesLinkage {
    ModuleLinkage module;
    GaugeHeader *gauge_header_ptr[2];
};

typedef void(PANEL_CALL *PanelReserved)(void);

// The panel system's function table: the linkage prefix, then one routine per slot. Reserved
// slots hold harmless stubs so that every later slot keeps its offset.
struct PanelFunctions {
    ModuleLinkage module;
    PanelReserved reserved1, reserved2, reserved3, reserved4, reserved5;
    int32_t(PANEL_CALL *is_panel_window_visible_ident)(uint32_t panel_id);
    int32_t(PANEL_CALL *tooltip_units_getset)(int32_t action, int32_t type);
    PanelReserved reserved7, reserved8, reserved9, reserved10, reserved11, reserved12, reserved13,
        reserved14, reserved15, reserved16, reserved17;
    void(PANEL_CALL *element_list_query)(ElementHeader *element);
    void(PANEL_CALL *element_list_install)(ElementHeader *element, void *resource_file_handle);
    void(PANEL_CALL *element_list_initialize)(ElementHeader *element);
    void(PANEL_CALL *element_list_update)(ElementHeader *element);
    void(PANEL_CALL *element_list_generate)(ElementHeader *element, uint32_t phase);
    void(PANEL_CALL *element_list_plot)(ElementHeader *element);
    void(PANEL_CALL *element_list_erase)(ElementHeader *element);
    void(PANEL_CALL *element_list_kill)(ElementHeader *element);
    void(PANEL_CALL *mouse_list_install)(MouseRect *rect, GaugeHeader *gauge_header, PixPoint *size);
    void(PANEL_CALL *mouse_list_register)(MouseRect *rect, GaugeHeader *gauge_header);
    void(PANEL_CALL *mouse_list_unregister)(MouseRect *rect, GaugeHeader *gauge_header);
    int32_t(PANEL_CALL *panel_window_toggle)(uint32_t panel_id);
    uint32_t(PANEL_CALL *trigger_key_event)(uint32_t event_id, uint32_t value);
    void(PANEL_CALL *register_var_by_name)(void *var, int32_t var_type, char *name);
    void(PANEL_CALL *initialize_var)(ModuleVar *module_var);
    void(PANEL_CALL *initialize_var_by_name)(ModuleVar *module_var, char *name);
    void(PANEL_CALL *lookup_var)(ModuleVar *module_var);
    void(PANEL_CALL *unregister_var_by_name)(char *name);
    void(PANEL_CALL *unregister_all_named_vars)(void);
};

// `ImportTable`: the panel system's entry, then the end entry.
struct GaugesImport {
    struct {
        int32_t fnID;                  // PANELS_MODULE_ID
        PanelFunctions *fnptr;         // null in the file; the host stores its table here
    } PANELSentry;
    struct {
        int32_t fnID;                  // 0
        void *fnptr;                   // null
    } nullentry;
};

#if defined(_WIN32)
#pragma pack(pop)
// clang-format on
#endif

// On Linux a module's bitmaps travel in a table it exports as `ModuleResources` (the host
// passes its address to the install routine as the resource handle), the stand-in for the
// resource section of a Win32 module, where the handle is the module's own instance handle.
struct ModuleResource {
    int32_t id;           // 0 ends the table
    const uint8_t *data;  // a whole BMP file
    uint32_t size;
};

// ---- the layout checks -------------------------------------------------------------------------

#define PANEL_API_OFFSET(record, field, offset)                                                              \
    static_assert(offsetof(record, field) == (offset), #record "." #field)

// Records without pointers have their sizes everywhere.
static_assert(sizeof(PixPoint) == 8 && sizeof(PixBox) == 16 && sizeof(SeqRec) == 12, "geometry records");
static_assert(sizeof(UniversalVar) == 8, "UniversalVar");

#if defined(_WIN32)
static_assert(sizeof(void *) == 4, "the gauges are 32-bit modules");

PANEL_API_OFFSET(ModuleLinkage, ModuleID, 0);
PANEL_API_OFFSET(ModuleLinkage, ModuleInit, 4);
PANEL_API_OFFSET(ModuleLinkage, ModuleDeinit, 8);
PANEL_API_OFFSET(ModuleLinkage, ModuleFlags, 12);
PANEL_API_OFFSET(ModuleLinkage, ModulePriority, 16);
PANEL_API_OFFSET(ModuleLinkage, ModuleVersion, 20);
static_assert(sizeof(ModuleLinkage) == 24, "ModuleLinkage");
PANEL_API_OFFSET(GaugesLinkage, gauge_header_ptr, 24);
static_assert(sizeof(GaugesImport) == 16, "GaugesImport");
PANEL_API_OFFSET(GaugesImport, PANELSentry.fnptr, 4);
PANEL_API_OFFSET(GaugesImport, nullentry, 8);

PANEL_API_OFFSET(PanelFunctions, reserved1, 24);
PANEL_API_OFFSET(PanelFunctions, is_panel_window_visible_ident, 44);
PANEL_API_OFFSET(PanelFunctions, reserved17, 92);
PANEL_API_OFFSET(PanelFunctions, element_list_query, 96);
PANEL_API_OFFSET(PanelFunctions, element_list_install, 100);
PANEL_API_OFFSET(PanelFunctions, element_list_initialize, 104);
PANEL_API_OFFSET(PanelFunctions, element_list_update, 108);
PANEL_API_OFFSET(PanelFunctions, element_list_generate, 112);
PANEL_API_OFFSET(PanelFunctions, element_list_plot, 116);
PANEL_API_OFFSET(PanelFunctions, element_list_erase, 120);
PANEL_API_OFFSET(PanelFunctions, element_list_kill, 124);
PANEL_API_OFFSET(PanelFunctions, mouse_list_install, 128);
PANEL_API_OFFSET(PanelFunctions, mouse_list_register, 132);
PANEL_API_OFFSET(PanelFunctions, mouse_list_unregister, 136);
PANEL_API_OFFSET(PanelFunctions, panel_window_toggle, 140);
PANEL_API_OFFSET(PanelFunctions, trigger_key_event, 144);
PANEL_API_OFFSET(PanelFunctions, register_var_by_name, 148);
PANEL_API_OFFSET(PanelFunctions, initialize_var, 152);
PANEL_API_OFFSET(PanelFunctions, initialize_var_by_name, 156);
PANEL_API_OFFSET(PanelFunctions, lookup_var, 160);
PANEL_API_OFFSET(PanelFunctions, unregister_all_named_vars, 168);
static_assert(sizeof(PanelFunctions) == 172, "PanelFunctions");

PANEL_API_OFFSET(GaugeHeader, gauge_name, 4);
PANEL_API_OFFSET(GaugeHeader, elements_list, 8);
PANEL_API_OFFSET(GaugeHeader, query_routine, 12);
PANEL_API_OFFSET(GaugeHeader, install_routine, 16);
PANEL_API_OFFSET(GaugeHeader, initialize_routine, 20);
PANEL_API_OFFSET(GaugeHeader, update_routine, 24);
PANEL_API_OFFSET(GaugeHeader, generate_routine, 28);
PANEL_API_OFFSET(GaugeHeader, draw_routine, 32);
PANEL_API_OFFSET(GaugeHeader, kill_routine, 36);
PANEL_API_OFFSET(GaugeHeader, reserved1, 40);
PANEL_API_OFFSET(GaugeHeader, size_x_mm, 44);
PANEL_API_OFFSET(GaugeHeader, x_adjust, 52);
PANEL_API_OFFSET(GaugeHeader, position, 68);
PANEL_API_OFFSET(GaugeHeader, mouse_rect, 80);
PANEL_API_OFFSET(GaugeHeader, gauge_callback, 84);
PANEL_API_OFFSET(GaugeHeader, user_data, 88);
PANEL_API_OFFSET(GaugeHeader, parameters, 92);
PANEL_API_OFFSET(GaugeHeader, size, 108);
PANEL_API_OFFSET(GaugeHeader, user_area, 116);
PANEL_API_OFFSET(GaugeHeader, flags, 196);
PANEL_API_OFFSET(GaugeHeader, reserved7, 200);
static_assert(sizeof(GaugeHeader) == 204, "GaugeHeader, version 610");

PANEL_API_OFFSET(ElementHeader, resource_id, 4);
PANEL_API_OFFSET(ElementHeader, position, 8);
PANEL_API_OFFSET(ElementHeader, previous_position, 16);
PANEL_API_OFFSET(ElementHeader, ofs, 24);
PANEL_API_OFFSET(ElementHeader, gauge_header, 32);
PANEL_API_OFFSET(ElementHeader, previous_element, 36);
PANEL_API_OFFSET(ElementHeader, next_element, 40);
PANEL_API_OFFSET(ElementHeader, failure_systems, 44);
PANEL_API_OFFSET(ElementHeader, image_flags, 48);
PANEL_API_OFFSET(ElementHeader, aircraft_special_instrumentation, 52);
static_assert(sizeof(ElementHeader) == 60, "ElementHeader");

PANEL_API_OFFSET(StaticImageElement, image_data, 60);
PANEL_API_OFFSET(StaticImageElement, save_buffer, 76);
PANEL_API_OFFSET(StaticImageElement, hdc, 80);
PANEL_API_OFFSET(StaticImageElement, hbmp, 84);
static_assert(sizeof(StaticImageElement) == 96, "StaticImageElement");

PANEL_API_OFFSET(StringElement, source_var, 60);
PANEL_API_OFFSET(StringElement, save_var, 144);
PANEL_API_OFFSET(StringElement, source_var_cb, 168);
PANEL_API_OFFSET(StringElement, source_fn, 180);
PANEL_API_OFFSET(StringElement, string, 184);
PANEL_API_OFFSET(StringElement, string_old, 188);
PANEL_API_OFFSET(StringElement, img_size, 192);
PANEL_API_OFFSET(StringElement, fg_color, 208);
PANEL_API_OFFSET(StringElement, bg_color, 212);
PANEL_API_OFFSET(StringElement, hilite_color, 216);
PANEL_API_OFFSET(StringElement, hdc, 220);
PANEL_API_OFFSET(StringElement, hbrush, 240);
PANEL_API_OFFSET(StringElement, font_name, 248);
PANEL_API_OFFSET(StringElement, font_weight, 280);
PANEL_API_OFFSET(StringElement, font_charset, 284);
PANEL_API_OFFSET(StringElement, draw_text_flags, 288);
PANEL_API_OFFSET(StringElement, max_string_length, 292);
PANEL_API_OFFSET(StringElement, char_width, 294);
PANEL_API_OFFSET(StringElement, sel_str, 296);
PANEL_API_OFFSET(StringElement, sel_end, 298);
PANEL_API_OFFSET(StringElement, seq, 300);
PANEL_API_OFFSET(StringElement, char_height, 308);
PANEL_API_OFFSET(StringElement, update_cb, 312);
PANEL_API_OFFSET(StringElement, use_user_color, 316);
PANEL_API_OFFSET(StringElement, user_color, 320);
static_assert(sizeof(StringElement) == 324, "StringElement");

PANEL_API_OFFSET(IconElement, source_var, 60);
PANEL_API_OFFSET(IconElement, source_var_cb, 88);
PANEL_API_OFFSET(IconElement, switch_type, 92);
PANEL_API_OFFSET(IconElement, scale, 100);
PANEL_API_OFFSET(IconElement, offset, 108);
PANEL_API_OFFSET(IconElement, num_icons, 112);
PANEL_API_OFFSET(IconElement, cur_icon, 116);
PANEL_API_OFFSET(IconElement, picon_data, 124);
PANEL_API_OFFSET(IconElement, update_cb, 132);
static_assert(sizeof(IconElement) == 140, "IconElement");

PANEL_API_OFFSET(Image, dim, 4);
PANEL_API_OFFSET(Image, pitch, 12);
PANEL_API_OFFSET(Image, image, 24);
static_assert(sizeof(Image) == 32 && sizeof(ImageSet) == 16, "Image");

PANEL_API_OFFSET(MouseRect, relative_box, 4);
PANEL_API_OFFSET(MouseRect, cursor, 20);
PANEL_API_OFFSET(MouseRect, help_id, 24);
PANEL_API_OFFSET(MouseRect, mouse_flags, 28);
PANEL_API_OFFSET(MouseRect, event_id, 32);
PANEL_API_OFFSET(MouseRect, mouse_function, 36);
PANEL_API_OFFSET(MouseRect, api_data, 40);
static_assert(sizeof(MouseRect) == 44, "MouseRect");
PANEL_API_OFFSET(MouseCallback, user_data, 8);
PANEL_API_OFFSET(MouseCallback, mouse, 12);
PANEL_API_OFFSET(MouseCallback, screen_point, 16);
static_assert(sizeof(MouseCallback) == 28, "MouseCallback");

PANEL_API_OFFSET(ModuleVar, var_ptr, 4);
PANEL_API_OFFSET(ModuleVar, var_value, 12);
PANEL_API_OFFSET(ModuleVar, var_type, 8);
PANEL_API_OFFSET(ModuleVar, var_old, 20);
static_assert(sizeof(ModuleVar) == 28, "ModuleVar");
PANEL_API_OFFSET(FailureRecord, action, 4);
static_assert(sizeof(FailureRecord) == 12, "FailureRecord");
#endif

#undef PANEL_API_OFFSET

#endif

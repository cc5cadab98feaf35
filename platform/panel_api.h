// panel_api.h - the host panel binding shared by the gauges and the panel system.
//
// A gauge module exports two records, `Linkage` (its gauge headers) and `ImportTable` (a slot
// in which the host stores its table of operations before it calls any gauge routine). A
// gauge is a header naming seven routines and an element list (static images, string
// elements, icons); its clickable parts are a list of mouse areas. Every call a gauge makes to
// the host goes through the `PanelHostOps` table. Nothing here allocates; the host owns what
// it creates at install (text buffers, loaded bitmaps) and releases it at kill.
#ifndef PLATFORM_PANEL_API_H
#define PLATFORM_PANEL_API_H

#include <stdint.h>

#if defined(_WIN32)
#define PANEL_CALL __stdcall
#define PANEL_EXPORT extern "C" __declspec(dllexport)
#else
#define PANEL_CALL
#define PANEL_EXPORT extern "C" __attribute__((visibility("default")))
#endif

struct PanelPoint { int32_t x, y; };                  // pixels
struct PanelSize { int32_t width, height; };          // pixels
struct PanelBox { int32_t x, y, width, height; };     // design units of the face

// ---- elements ------------------------------------------------------------------------------

enum ElementType : int32_t {
    ELEMENT_STATIC_IMAGE = 0,
    ELEMENT_STRING = 2,
    ELEMENT_ICON = 4,
};

enum : uint32_t {
    IMAGE_FLAGS_FACE = 5,       // image flags of the gauges' static images and strings
    IMAGE_FLAGS_ICON = 3,
    IMAGE_REDRAWN = 0x80000000u,  // set by the host once it has drawn the image; cleared = draw again
};

struct FailureEntry { int32_t failure, action; };     // a list ends with {0, 0}

// The part every element starts with; the host reads `type` to know the rest.
struct ElementHeader {
    int32_t type;                      // ElementType
    int32_t resourceId;                // bitmap resource, -1 = none
    PanelPoint position;               // pixels from the parent's origin, design units
    uint32_t imageFlags;
    const FailureEntry *failures;      // null = none
    ElementHeader *const *children;    // null-terminated; null = none
    PanelSize installedSize;           // written by the host at install: the image as drawn
};

struct StaticImageElement {
    ElementHeader header;
};

struct StringElement {
    ElementHeader header;
    PanelSize textBox;                 // design units
    uint32_t textColor;                // Windows colour words 0x00BBGGRR
    uint32_t backColor;
    uint32_t highlightColor;
    const char *fontName;
    int32_t fontWeight;
    int32_t fontCharSet;
    uint32_t drawFlags;                // Windows text-drawing flags (0x25: centred, single line)
    int32_t maxLength;                 // characters; the host gives the buffer maxLength + 1 bytes
    int16_t highlightStart;            // 0-based inclusive columns, -1 = none
    int16_t highlightEnd;
    char *text;                        // created by the host at install, released at kill
};

struct IconElement;
typedef double(PANEL_CALL *IconValueFn)(IconElement *icon);

struct IconElement {
    ElementHeader header;
    int32_t imageCount;
    const int32_t *imageIds;           // bitmap resource of image 0, 1, ...
    IconValueFn value;                 // the image shown is the value truncated to an index
};

// ---- mouse areas ---------------------------------------------------------------------------

enum MouseAreaKind : int32_t { MOUSE_PARENT = 1, MOUSE_CHILD = 2, MOUSE_END = 3 };

enum : uint32_t { MOUSE_LEFT_SINGLE = 0x20000000u };
enum : int32_t { CURSOR_NONE = -1, CURSOR_HAND = 5 };

// Returns nonzero when the click was used. The point is in pixels, relative to the face
// (or, for the simulator version that works that way, to the area).
typedef int32_t(PANEL_CALL *MouseHandler)(PanelPoint *point, uint32_t mouseFlags);

struct MouseArea {
    int32_t kind;                      // MouseAreaKind
    PanelBox box;                      // design units; the host scales it to the installed face
    int32_t cursor;
    uint32_t mouseFlags;               // which clicks reach the handler
    MouseHandler handler;              // null = none
};

// ---- gauge header and module records -------------------------------------------------------

enum : int32_t { GAUGE_HEADER_VERSION = 610 };

struct GaugeHeader {
    int32_t version;                   // GAUGE_HEADER_VERSION
    const char *name;
    ElementHeader *const *elements;    // null-terminated
    void(PANEL_CALL *query)(void);
    void(PANEL_CALL *install)(void *resources);
    void(PANEL_CALL *initialize)(void);
    void(PANEL_CALL *update)(void);
    void(PANEL_CALL *generate)(uint32_t phase);
    void(PANEL_CALL *draw)(void);
    void(PANEL_CALL *kill)(void);
    void *reserved;
    int32_t defaultSize;               // design width of the face, pixels
    int32_t defaultHeight;             // the fields below are 0 for our gauges
    MouseArea *mouseList;
    void *userData;
    uint32_t flags;
};

// A module variable: the module sets the id, `lookup_var` fills the value.
struct ModuleVar {
    uint32_t id;
    uint32_t reserved;
    union {
        double number;
        int32_t low32;                 // the low 32 bits, for the variables read as integers
        int64_t whole;
    } value;
};

struct PanelHostOps {
    void(PANEL_CALL *element_list_query)(ElementHeader *element);
    void(PANEL_CALL *element_list_install)(ElementHeader *element, void *resources);
    void(PANEL_CALL *element_list_initialize)(ElementHeader *element);
    void(PANEL_CALL *element_list_update)(ElementHeader *element);
    void(PANEL_CALL *element_list_generate)(ElementHeader *element, uint32_t phase);
    void(PANEL_CALL *element_list_plot)(ElementHeader *element);
    void(PANEL_CALL *element_list_erase)(ElementHeader *element);
    void(PANEL_CALL *element_list_kill)(ElementHeader *element);
    void(PANEL_CALL *mouse_list_install)(MouseArea *areas, GaugeHeader *gauge, PanelSize face);
    void(PANEL_CALL *mouse_list_register)(MouseArea *areas, GaugeHeader *gauge);
    void(PANEL_CALL *mouse_list_unregister)(MouseArea *areas, GaugeHeader *gauge);
    void(PANEL_CALL *trigger_key_event)(uint32_t eventId, uint32_t value);
    void(PANEL_CALL *lookup_var)(ModuleVar *var);
};

enum : int32_t { MODULE_ID = 0x13, IMPORT_PANELS = 0x0F };

struct ModuleLinkage {
    int32_t moduleId;                  // MODULE_ID
    void(PANEL_CALL *moduleStart)(void);
    void(PANEL_CALL *moduleEnd)(void);
    uint32_t flags;
    uint32_t priority;
    uint32_t version;
    GaugeHeader *const *gauges;        // null-terminated
};

struct ImportEntry {
    int32_t id;
    const PanelHostOps *table;         // stored by the host
};

struct ModuleImports {
    ImportEntry panels;                // id IMPORT_PANELS
    ImportEntry end;                   // {0, null}
};

// On Linux a module's bitmaps travel in a table it exports as `ModuleResources` (the host
// passes its address to the install routine as the resource handle), the stand-in for the
// resource section of a Win32 module, where the handle is the module's own instance handle.
struct ModuleResource {
    int32_t id;                        // 0 ends the table
    const uint8_t *data;               // a whole BMP file
    uint32_t size;
};

#endif

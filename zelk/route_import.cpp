// route_import.cpp - reading another tool's route file and building its records
// (zelk/route_import.h): the file is read as the library's own are (no link followed, no FIFO
// waited on, regular files only), handed to the reader of its format and built.
#include "zelk/route_import.h"

#include <string>
#include <vector>

#include "zelk/route_files.h"
#include "zelk/route_fms.h"
#include "zelk/route_list.h"
#include "zelk/route_pln_ini.h"
#include "zelk/route_pln_xml.h"
#include "zelk/route_string.h"

namespace zelk {
namespace {

// An XML document, by its first character after a byte-order mark and blanks (a UTF-16 one
// by its byte-order mark).
bool IsXml(const std::string &text)
{
    if (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0) return true;
    size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) i++;
    return i < text.size() && text[i] == '<';
}

}  // namespace

int ImportRoute(const std::string &path, int format, std::vector<WptRecord> *records, RouteReport *report)
{
    std::string text;
    if (ReadRegularFile(path, RouteImportMaxBytes, &text) != ReadDone || text.size() > RouteImportMaxBytes)
        return 0;
    RouteDraft draft;
    int read = 0;
    switch (format) {
    case RouteFileFms: read = ReadFmsRoute(text, &draft); break;
    case RouteFilePln:
        read = IsXml(text) ? ReadXmlPlnRoute(text, &draft) : ReadIniPlnRoute(text, &draft);
        break;
    case RouteFileText: read = ReadRouteString(text, &draft); break;
    default: break;
    }
    return read && BuildRoute(draft, records, report);
}

}  // namespace zelk

// route_list.cpp - listing the routes directory and naming its files (zelk/route_list.h).
#include "zelk/route_list.h"

#include <string.h>

#include <algorithm>
#include <set>

#include "zelk/route_files.h"
#include "zelk/route_name.h"
#include "zelk/route_string.h"
#include "zelk/text.h"

namespace zelk {
namespace {

// A .txt file larger than this holds no one route string.
enum { MaxRouteStringBytes = 64 * 1024 };

// The format of another tool's file by its extension (any case), or -1.
int FormatOfFile(const std::string &file)
{
    size_t dot = file.rfind('.');
    if (dot == std::string::npos) return -1;
    std::string extension = UpperCase(file.substr(dot));
    if (extension == ".FMS") return RouteFileFms;
    if (extension == ".PLN") return RouteFilePln;
    if (extension == ".TXT") return RouteFileText;
    return -1;
}

// The route name of a library's own file "<NAME>.RTE", or "".
std::string OwnRouteName(const std::string &file)
{
    const size_t suffix = 4;
    if (file.size() <= suffix || file.compare(file.size() - suffix, suffix, ".RTE") != 0)
        return std::string();
    std::string stem = file.substr(0, file.size() - suffix);
    char name[RouteNameMax + 1];
    return stem.size() <= RouteNameMax && ParseRouteName(stem.c_str(), name) && stem == name ? stem
                                                                                             : std::string();
}

bool HoldsRouteString(const std::string &path)
{
    std::string text;
    return ReadRegularFile(path, MaxRouteStringBytes, &text) == ReadDone &&
           text.size() <= MaxRouteStringBytes && LooksLikeRouteString(text);
}

}  // namespace

std::string NameFromFileName(const std::string &fileName)
{
    return RouteNameOf(fileName.substr(0, fileName.rfind('.')));
}

std::vector<ListedRoute> NameRoutes(const std::vector<std::string> &ownNames, std::vector<ListedRoute> files)
{
    std::set<std::string> taken(ownNames.begin(), ownNames.end());
    std::sort(files.begin(), files.end(),
              [](const ListedRoute &a, const ListedRoute &b) { return a.file < b.file; });
    // First every file whose own name is free takes it (the first of those sharing one), so a
    // suffix given to another file never takes a name a file has by itself.
    for (ListedRoute &route : files) {
        std::string name = NameFromFileName(route.file);
        route.name = taken.insert(name).second ? name : std::string();
    }
    for (ListedRoute &route : files) {
        if (!route.name.empty()) continue;
        std::string base = NameFromFileName(route.file);
        for (int n = 2; route.name.empty(); n++) {
            std::string digits = std::to_string(n);
            std::string name = base.substr(0, RouteNameMax - digits.size()) + digits;
            if (taken.insert(name).second) route.name = name;
        }
    }
    for (const std::string &own : ownNames) files.push_back(ListedRoute{own, own + ".RTE", RouteFileOwn});
    std::sort(files.begin(), files.end(),
              [](const ListedRoute &a, const ListedRoute &b) { return a.name < b.name; });
    return files;
}

std::vector<ListedRoute> ListRoutes()
{
    std::string dir = RoutesDir();
    std::vector<std::string> own;
    std::vector<ListedRoute> others;
    for (const std::string &file : RegularFilesIn(dir)) {
        std::string name = OwnRouteName(file);
        int format = FormatOfFile(file);
        if (!name.empty())
            own.push_back(name);
        else if (format >= 0 && (format != RouteFileText || HoldsRouteString(dir + "/" + file)))
            others.push_back(ListedRoute{std::string(), file, format});
    }
    return NameRoutes(own, others);
}

}  // namespace zelk

// route_list.h - the routes of the routes directory and the names the LOAD page lists them by.
//
// Beside the library's own <NAME>.RTE files the directory may hold the files of other planning
// tools: .fms, .pln (INI text or XML) and .txt files holding one route string (extensions in
// any case). Each is listed under a route name made from its file name: upper case, every
// character but A-Z and 0-9 dropped, cut to 8 ("ROUTE" when nothing is left). A file whose
// name is a stored route's, or a name an earlier file (in byte order of the file names) has,
// gets the lowest free digit suffix instead, cut to stay 8 characters long ("KSEAKPDX",
// "KSEAKPD2"); the library's own routes always keep their names. docs/routes.md states the
// rule. Internal to zelk/.
#ifndef ZELK_ROUTE_LIST_H
#define ZELK_ROUTE_LIST_H

#include <string>
#include <vector>

namespace zelk {

enum RouteFormat { RouteFileOwn, RouteFileFms, RouteFilePln, RouteFileText };

struct ListedRoute {
    std::string name;  // the route name, 1 to 8 of A-Z and 0-9
    std::string file;  // the file's name in the routes directory
    int format;        // RouteFormat
};

// The name a file's name gives before clashes ("Seattle-Portland v2.fms" -> "SEATTLEP").
std::string NameFromFileName(const std::string &fileName);

// The routes of `ownNames` (the library's, kept as they are) and of `files` (other tools'
// files: name and format) under their listed names, in alphabetical order of the names.
std::vector<ListedRoute> NameRoutes(const std::vector<std::string> &ownNames, std::vector<ListedRoute> files);

// Every route of the routes directory, named and ordered as NameRoutes does. Only regular
// files are routes (no links, directories, FIFOs or devices); a .txt file only when it holds
// one route string.
std::vector<ListedRoute> ListRoutes();

}  // namespace zelk

#endif

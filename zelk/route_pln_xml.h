// route_pln_xml.h - the reader of the newer .PLN flight plans, XML (the elements it reads are
// in route_pln_xml.cpp, the rules in docs/routes.md). Internal to zelk/.
#ifndef ZELK_ROUTE_PLN_XML_H
#define ZELK_ROUTE_PLN_XML_H

#include <string>

#include "zelk/route_draft.h"

namespace zelk {

// 1 and the draft of `text`, or 0 when the text is no such XML plan or names no point; 0 for
// every text on a build without pugixml (ZELK_XML_PLANS not defined).
int ReadXmlPlnRoute(const std::string &text, RouteDraft *draft);

}  // namespace zelk

#endif

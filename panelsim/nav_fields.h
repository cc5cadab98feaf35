// nav_fields.h - reads a field of the library's NavData block by name, for the script's `nav`.
//
// A name is a path of members: `CrossTrack`, `Radios[3]`, `MsgLines[0]`, `ToWpt.Ident`,
// `DtoWpt.Lat`, `ToWpt.Next.Ident`. A pointer or embedded record followed by a member is
// followed into the record (WptRecord, RwyRecord, NameRecord); a record named last prints its
// identifier, a null pointer prints "null". Integers print as decimals, reals with up to ten
// significant digits ("%.10g", with -0 shown as 0), texts up to their NUL as UTF-8.
#ifndef PANELSIM_NAV_FIELDS_H
#define PANELSIM_NAV_FIELDS_H

#include <string>

#include "shell/navdata.h"

// Checks that `path` names a field (without reading anything). Returns false with a message.
bool NavFieldValid(const std::string &path, std::string *error);

// The field's value as text. Returns false with a message for a name that is no field.
bool NavFieldRead(const NavData *nav, const std::string &path, std::string *value, std::string *error);

#endif

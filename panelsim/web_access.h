// web_access.h - who may use the web panel: the checks on a request's sender.
//
// Two rules (docs/web.md). A browser here must not let another site use the unit: a request
// that names this machine by a host name other than localhost, and a click, key or event
// stream that another site's page makes, are refused. And when panelsim listens beyond this
// machine's loopback addresses, a client at another address must show the access token
// panelsim printed with its address: in the URL's `token` parameter, or in the cookie the
// page's first visit sets (HttpOnly, SameSite=Strict). The token is 128 bits of the system's
// random source, written in hex, and compared in constant time. Pure routines; any thread.
#ifndef PANELSIM_WEB_ACCESS_H
#define PANELSIM_WEB_ACCESS_H

#include <sys/socket.h>

#include <string>

// Whether `host` (a Host header: a name or address and a port) names this machine by an address
// or as localhost. Any other name is refused: a site whose name its owner points at this
// machine would otherwise read the unit and press its keys from a browser here.
bool IsAddressOrLocalhost(const std::string &host);

// Whether a request with these headers comes from a page of another site: an Origin that is
// not http://HOST, or a Sec-Fetch-Site other than same-origin or none (typed into the address
// bar). Browsers send them with clicks, keys and event streams; other clients need none.
bool FromAnotherSite(const std::string &host, bool hasOrigin, const std::string &origin,
                     const std::string &fetchSite);

// Whether `address` is one of this machine's loopback addresses (127.0.0.0/8, ::1, or
// 127.0.0.0/8 mapped into IPv6).
bool IsLoopback(const sockaddr_storage &address);

// A new access token: 32 hex digits from getrandom(). False when the system has no random source.
bool NewAccessToken(std::string *token);

// Whether `given` is `token`, in a time that does not depend on where they differ.
bool SameToken(const std::string &given, const std::string &token);

// The value of cookie `name` in a Cookie header, "" when it has none.
std::string CookieValue(const std::string &cookies, const std::string &name);

#endif

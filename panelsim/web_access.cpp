// web_access.cpp - the sender checks and the access token of the web panel.
#include "panelsim/web_access.h"

#include <errno.h>
#include <netinet/in.h>
#include <stdint.h>
#include <sys/random.h>

bool IsAddressOrLocalhost(const std::string &host)
{
    std::string name = host;
    if (!name.empty() && name[0] == '[') return name.find(']') != std::string::npos;  // an IPv6 address
    size_t colon = name.rfind(':');
    if (colon != std::string::npos) name = name.substr(0, colon);
    if (name == "localhost") return true;
    int dots = 0, digits = 0;
    for (char c : name) {
        if (c == '.') {
            if (digits == 0) return false;
            dots++;
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 3) {
            digits++;
        } else {
            return false;
        }
    }
    return dots == 3 && digits > 0;
}

bool FromAnotherSite(const std::string &host, bool hasOrigin, const std::string &origin,
                     const std::string &fetchSite)
{
    return (hasOrigin && origin != "http://" + host) ||
           (!fetchSite.empty() && fetchSite != "same-origin" && fetchSite != "none");
}

bool IsLoopback(const sockaddr_storage &address)
{
    if (address.ss_family == AF_INET)
        return (ntohl(((const sockaddr_in *)&address)->sin_addr.s_addr) >> 24) == 127;
    if (address.ss_family != AF_INET6) return false;
    const in6_addr &v6 = ((const sockaddr_in6 *)&address)->sin6_addr;
    return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
}

bool NewAccessToken(std::string *token)
{
    uint8_t bytes[16];
    size_t have = 0;
    // getrandom() may be interrupted or return fewer bytes than asked, so the loop goes on from
    // `have`; on failure `token` is left untouched.
    while (have < sizeof bytes) {
        ssize_t got = getrandom(bytes + have, sizeof bytes - have, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        have += (size_t)got;
    }
    static const char Hex[] = "0123456789abcdef";
    token->clear();
    for (uint8_t byte : bytes) {
        *token += Hex[byte >> 4];
        *token += Hex[byte & 15];
    }
    return true;
}

bool SameToken(const std::string &given, const std::string &token)
{
    // An empty token matches nothing, not even an empty `given`.
    if (given.size() != token.size() || token.empty()) return false;  // the length is no secret
    unsigned char differ = 0;
    // Differences are gathered with OR and no early exit, which keeps the time independent of
    // where they lie.
    for (size_t n = 0; n < token.size(); n++) differ |= (unsigned char)(given[n] ^ token[n]);
    return differ == 0;
}

std::string CookieValue(const std::string &cookies, const std::string &name)
{
    for (size_t at = 0; at < cookies.size();) {
        size_t end = cookies.find(';', at);
        if (end == std::string::npos) end = cookies.size();
        size_t first = cookies.find_first_not_of(' ', at);
        // The '=' must follow the name directly, so "token" does not match "token2=x".
        if (first < end && cookies.compare(first, name.size(), name) == 0 && first + name.size() < end &&
            cookies[first + name.size()] == '=') {
            // In "a=1; token=ab " the value starts at 11 and `last` is 12, giving "ab". With only
            // spaces after '=', `last` falls on the '=' and the result is "".
            size_t value = first + name.size() + 1, last = cookies.find_last_not_of(' ', end - 1);
            return last >= value ? cookies.substr(value, last - value + 1) : "";
        }
        at = end + 1;
    }
    return "";
}

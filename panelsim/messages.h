// messages.h - what the library and panelsim write to standard error while a live panel runs.
//
// The terminal panel covers the terminal, so a line written to standard error then (the
// library's warnings about the database: bad rows, a missing end line, mixed data cycles; the
// web panel's address) would only be seen once the program ends. While a live panel runs,
// standard error goes into a pipe instead: a reader thread keeps each line, and the terminal
// panel and the web page show the newest ones. Nothing is lost: when standard error is no
// terminal (a file, a pipe), or the panel takes no terminal (the web panel alone), each line
// goes on to it at once as well; otherwise every line kept is written to it when the capture
// ends. Linux only (the Win32 build has the script mode, which writes standard error as it is).
#ifndef PANELSIM_MESSAGES_H
#define PANELSIM_MESSAGES_H

#include <stdint.h>

#include <string>
#include <vector>

// From now on standard error is kept. `passOn`: each line also goes on at once; otherwise the
// lines go on when the capture ends. False when standard error cannot be redirected (then it
// stays as it is).
bool CaptureMessages(bool passOn);

// Standard error as it was; the lines kept and not passed on are written to it now.
void EndMessageCapture(void);

// The newest `count` lines, oldest first, without their line ends. Any thread.
std::vector<std::string> NewestMessages(size_t count);

// How many lines have come since the capture began. Any thread.
uint64_t MessageCount(void);

// The same of the library's own lines alone (those it begins with "ZELK: "), newest up to
// `count`: what the web page shows, which has its own address and no use for panelsim's lines.
std::vector<std::string> NewestLibraryMessages(size_t count);
uint64_t LibraryMessageCount(void);

#endif

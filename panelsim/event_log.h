// event_log.h - the key events panelsim has received and a script has not printed yet.
//
// A bounded ring: it keeps the newest `capacity` events and counts the older ones it had to
// drop, so that a coupled flight of many simulated days, which sends an event or more a
// second, never grows memory. The storage is made once, on the first event.
#ifndef PANELSIM_EVENT_LOG_H
#define PANELSIM_EVENT_LOG_H

#include <stddef.h>

#include <vector>

#include "panelsim/host/panel_host.h"

class EventLog {
  public:
    explicit EventLog(size_t capacity) : capacity_(capacity) {}

    void Add(panelhost::KeyEvent event);

    // Moves the kept events, oldest first, into `out` and returns how many were dropped since
    // the last Take; the log is empty afterwards.
    long Take(std::vector<panelhost::KeyEvent> *out);

    void Clear();

  private:
    size_t capacity_;
    std::vector<panelhost::KeyEvent> ring_;  // capacity_ slots once the first event came
    size_t first_ = 0;                       // the oldest kept event
    size_t count_ = 0;
    long dropped_ = 0;
};

#endif

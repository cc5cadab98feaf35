// event_log.cpp - the bounded ring of key events.
#include "panelsim/event_log.h"

void EventLog::Add(panelhost::KeyEvent event)
{
    // Leaves before the % capacity_ below, which would divide by zero.
    if (capacity_ == 0) {
        dropped_++;
        return;
    }
    if (ring_.empty()) ring_.resize(capacity_);
    if (count_ == capacity_) {  // full: the oldest gives way
        first_ = (first_ + 1) % capacity_;
        count_--;
        dropped_++;
    }
    // When full, this is the slot just freed: with capacity 4 and first_ moved to 2, (2 + 3) % 4 =
    // 1.
    ring_[(first_ + count_) % capacity_] = event;
    count_++;
}

long EventLog::Take(std::vector<panelhost::KeyEvent> *out)
{
    out->clear();
    out->reserve(count_);
    for (size_t i = 0; i < count_; i++) out->push_back(ring_[(first_ + i) % capacity_]);
    // Saved first, because Clear zeroes the counter.
    long dropped = dropped_;
    Clear();
    return dropped;
}

void EventLog::Clear()
{
    first_ = count_ = 0;
    dropped_ = 0;
}

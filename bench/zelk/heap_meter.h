// heap_meter.h - the heap a stretch of the benchmark leaves held, and the most it held meanwhile.
//
// The benchmark program's malloc family forwards to the C library's own entry points and keeps
// the bytes of the blocks in use (their usable sizes) and the most they came to. A stretch
// (one load) reports what it left held by every one of malloc's arenas and mappings
// (mallinfo2: the bytes of the chunks in use plus the mmapped blocks), and its peak: that plus
// the most the blocks in use stood above what the stretch ended with. Single-threaded, as the
// benchmark is.
#ifndef BENCH_ZELK_HEAP_METER_H
#define BENCH_ZELK_HEAP_METER_H

#include <stddef.h>

struct HeapFigures {
    double heldMib;  // what the stretch left held
    double peakMib;  // the most it held on the way, at least heldMib
};

class HeapMeter {
  public:
    void Start();
    HeapFigures Stop() const;

  private:
    size_t heldAtStart_ = 0;  // mallinfo2's bytes in use and mapped
};

#endif

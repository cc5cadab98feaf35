// ownership_check.h - checks that the gauge writes no NavData byte outside the fields it owns.
//
// For in-process runs of the real gauge over the fake library (tests/support/fake_zelk.h).
// Start() wraps every entry point of the fake; then each step of the driver (a key, a tick, a
// page entry) is bracketed by BeginStep and EndStep. Whatever the gauge changed in NavData, or
// in the library's plan and search-list records, outside what it may write becomes one
// failure text per field and page, naming the step and the steps before it. What the library
// writes inside its entry points, and what the driver writes between steps before Accept(),
// is never blamed on the gauge.
#ifndef TESTS_OWNERSHIP_OWNERSHIP_CHECK_H
#define TESTS_OWNERSHIP_OWNERSHIP_CHECK_H

#include <string>
#include <vector>

namespace ownership {

// Call after fake::Reset() and before the gauge is installed (it binds the wrapped entry
// points at install). Forgets earlier failures.
void Start();

// Takes the current NavData as it is: for the driver's own writes between steps.
void Accept();

// `what` names the step in failures; `tick` says it is simulated time passing (sampling).
void BeginStep(const std::string &what, bool tick);
void EndStep();

const std::vector<std::string> &Failures();

// "FPL", "NAV", ... for a PageId.
const char *PageName(int page);

}  // namespace ownership

#endif

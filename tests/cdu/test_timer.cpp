#include "tests/support/gauge_fixture.h"

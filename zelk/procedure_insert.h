// procedure_insert.h - the waypoints a SID, a STAR or an approach adds to a plan.
//
// The DEPARTURE and ARRIVAL pages add procedures through ZELK_FplAddSid, ZELK_FplAddStar and
// ZELK_FplAddApp; a route file that names procedures is built with the same records here,
// before it replaces the plan. Names are matched as the lists cut them (procedures to 10
// characters, transitions to 5); `airport` is the database identifier (AirportIdentOf).
// Internal to zelk/.
#ifndef ZELK_PROCEDURE_INSERT_H
#define ZELK_PROCEDURE_INSERT_H

#include <string>
#include <vector>

#include "shell/navdata.h"

namespace zelk {

// The database identifier of a plan's airport record (its own Ident when the database does
// not know it); "" for null.
std::string AirportIdentOf(const WptRecord *airport);

// The points of SID `name` for `runway` (blank: every common part), then those of its
// transition `transition` (blank: none), appended to `out`. Nothing when the database has no
// such SID.
void SidRecords(const std::string &airport, const std::string &name, const std::string &transition,
                const std::string &runway, std::vector<WptRecord> *out);

// The points of STAR `name`: its transition `transition` first, then the parts for `runway`.
void StarRecords(const std::string &airport, const std::string &name, const std::string &transition,
                 const std::string &runway, std::vector<WptRecord> *out);

// The points of approach `name` (transition first, then the parts for `runway`); with a blank
// name, those of the first approach serving `runway`, as ZELK_FplAddApp takes it.
void ApproachRecords(const std::string &airport, const std::string &name, const std::string &transition,
                     const std::string &runway, std::vector<WptRecord> *out);

// Inserts `records` into `plan` at `index` as the pages' insertion does: a record with the
// identifier of the record before or after the insertion point is left out.
void InsertSkippingRepeats(std::vector<WptRecord> *plan, int index, const std::vector<WptRecord> &records);

}  // namespace zelk

#endif

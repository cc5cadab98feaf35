#!/usr/bin/env python3
"""Removes from the OurAirports files of the bundled database the rows that the ZELK library
refuses as bad, so that it loads them without a single bad row. Every other row is kept byte
for byte, in its order; running it again removes nothing.

The rules are the library's (docs/navdb.md, "Bad input"), for the four OurAirports files:
  airports.csv             identifier not 1 to 11 of A-Z, 0-9 and "-"; position unreadable
                           or outside +-90 / +-180 degrees
  runways.csv              no designator at either end; an airport named neither by its
                           identifier (or GPS code) nor by its id (airport_ref)
  airport-frequencies.csv  frequency not a number above 0 and at most 1000 MHz; an airport
                           named as for runways
  navaids.csv              identifier or position as for airports; a type the library does
                           not take (VOR, VOR-DME, VORTAC, NDB, NDB-DME, DME, TACAN)
A row of a closed airport is left alone: the library leaves it out without counting it.

Run from this directory:
    python3 clean_ourairports.py           removes the rows and says which and why
    python3 clean_ourairports.py --check   changes nothing; exit status 1 if a row would go
"""
import csv
import re
import sys

IDENT = re.compile(r"^[A-Z0-9-]{1,11}$")
NUMBER = re.compile(r"^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$")  # decimal only, as the library reads
NAVAID_TYPES = {"VOR", "VOR-DME", "VORTAC", "NDB", "NDB-DME", "DME", "TACAN"}


def records(path):
    """The header and the rows of a CSV file, each row as (raw text with its line end, fields)."""
    with open(path, encoding="utf-8", newline="") as f:
        lines = re.findall(r"[^\n]*\n|[^\n]+$", f.read())
    out, pending = [], ""
    for line in lines:
        pending += line
        if pending.count('"') % 2 == 0:  # a quoted field may run over a line end
            out.append((pending, next(csv.reader([pending]))))
            pending = ""
    if pending:
        out.append((pending, next(csv.reader([pending]))))
    header = out[0][1]
    return out[0][0], [(raw, dict(zip(header, fields))) for raw, fields in out[1:]]


def ident(text):
    text = (text or "").strip().upper()
    return text if IDENT.match(text) else None


def number(text):
    text = (text or "").strip()
    return float(text) if NUMBER.match(text) else None


def position_fault(row):
    lat, lon = number(row.get("latitude_deg")), number(row.get("longitude_deg"))
    if lat is None or lon is None:
        return "position does not read"
    if not (-90 <= lat <= 90 and -180 <= lon <= 180):
        return "position out of range"
    return None


def airport_fault(row):
    if ident(row.get("ident")) is None:
        return "identifier %r" % row.get("ident")
    return position_fault(row)


class Airports:
    """The airports of airports.csv as the other files name them."""

    def __init__(self, rows):
        self.names, self.ids, self.closed_names, self.closed_ids = set(), set(), set(), set()
        for _, row in rows:
            name = ident(row.get("ident"))
            if name is None or position_fault(row):
                continue
            closed = row.get("type", "").strip() == "closed"
            (self.closed_names if closed else self.names).add(name)
            (self.closed_ids if closed else self.ids).add(row.get("id", "").strip())
            gps = ident(row.get("gps_code"))
            if gps and not closed:
                self.names.add(gps)

    def fault(self, row):
        """Why a row names no airport, "" for a closed one's (left alone), None when it names one."""
        name, ref = ident(row.get("airport_ident")), row.get("airport_ref", "").strip()
        if name in self.names:
            return None
        if name in self.closed_names:
            return ""
        if ref in self.ids:
            return None
        if ref in self.closed_ids:
            return ""
        return "airport %r (id %s) not in airports.csv" % (row.get("airport_ident"), ref or "none")


def runway_fault(row, airports):
    fault = airports.fault(row)
    if fault is not None:
        return fault
    if row.get("closed", "").strip() == "1":
        return None  # left out by the library, not counted
    if not row.get("le_ident", "").strip() and not row.get("he_ident", "").strip():
        return "no designator at either end"
    return None


def frequency_fault(row, airports):
    fault = airports.fault(row)
    if fault is not None:
        return fault
    mhz = number(row.get("frequency_mhz"))
    if mhz is None or not 0 < mhz <= 1000:
        return "frequency %r MHz" % row.get("frequency_mhz")
    return None


def navaid_fault(row):
    if ident(row.get("ident")) is None:
        return "identifier %r" % row.get("ident")
    if row.get("type", "").strip() not in NAVAID_TYPES:
        return "type %r" % row.get("type")
    return position_fault(row)


def main():
    check = "--check" in sys.argv[1:]
    airports_header, airport_rows = records("airports.csv")
    airports = Airports(airport_rows)
    checks = [
        ("airports.csv", airports_header, airport_rows, airport_fault),
        ("runways.csv", *records("runways.csv"), lambda row: runway_fault(row, airports)),
        ("airport-frequencies.csv", *records("airport-frequencies.csv"), lambda row: frequency_fault(row, airports)),
        ("navaids.csv", *records("navaids.csv"), navaid_fault),
    ]
    dropped_total = 0
    for name, header, rows, fault_of in checks:
        kept, dropped = [], []
        for raw, row in rows:
            fault = fault_of(row)
            if fault:
                dropped.append((row.get("id", "?"), fault))
            else:
                kept.append(raw)
        for row_id, fault in dropped:
            print("%s: row id %s: %s" % (name, row_id, fault))
        print("%s: %d rows kept, %d removed" % (name, len(kept), len(dropped)))
        dropped_total += len(dropped)
        if dropped and not check:
            with open(name, "w", encoding="utf-8", newline="") as f:
                f.write(header)
                f.writelines(kept)
    if check and dropped_total:
        sys.exit(1)


if __name__ == "__main__":
    main()

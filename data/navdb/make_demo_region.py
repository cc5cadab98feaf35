#!/usr/bin/env python3
"""Writes the illustrative demonstration data of the bundled database (fixes.csv,
airways.csv, procedures.csv, ils.csv) for the region around Seattle.

Every fix name, airway, procedure and ILS identifier here is INVENTED for the demonstration
and is NOT for real-world navigation. Only the airports, runway thresholds and VOR/NDB
positions come from OurAirports (public domain). Run from this directory:
    python3 make_demo_region.py
"""
import csv
import math

R = 3440.065

# Real stations and runway thresholds (OurAirports), degrees north / east.
VOR = {
    "SEA": (47.435398, -122.309998), "PAE": (47.919800, -122.277999), "OLM": (46.971600, -122.902000),
    "TCM": (47.147701, -122.474998), "BTG": (45.747799, -122.592003), "PDX": (45.593700, -122.606003),
    "UBG": (45.353199, -122.977997), "CVV": (48.244701, -122.723999),
}
THRESHOLD = {  # airport, runway: (lat, lon, elevation ft, true heading)
    ("KSEA", "16L"): (47.463799, -122.307999, 432, 180), ("KSEA", "16C"): (47.463799, -122.310997, 430, 180),
    ("KSEA", "16R"): (47.463799, -122.318001, 430, 180), ("KSEA", "34L"): (47.440498, -122.318001, 363, 360),
    ("KSEA", "34C"): (47.438000, -122.310997, 363, 360), ("KSEA", "34R"): (47.431198, -122.307999, 347, 360),
    ("KBFI", "14R"): (47.540549, -122.311372, 17, 140), ("KBFI", "32L"): (47.516745, -122.291252, 21, 320),
    ("KPAE", "16R"): (47.921343, -122.285874, 558, 179), ("KPAE", "34L"): (47.896643, -122.285324, 579, 359),
    ("KOLM", "17"): (46.976398, -122.902000, 196, 191), ("KOLM", "35"): (46.961601, -122.906998, 203, 11),
    ("KPDX", "10R"): (45.595155, -122.621510, 22, 119), ("KPDX", "28L"): (45.580515, -122.583901, 23, 299),
    ("KPDX", "10L"): (45.596537, -122.600062, 29, 119), ("KPDX", "28R"): (45.583428, -122.566444, 29, 299),
}
VARIATION_EAST = 15.5  # roughly, for the published-looking ILS courses


def point_at(lat, lon, course, nm):
    """Great-circle destination, degrees in and out, course true."""
    p1, l1, c, d = math.radians(lat), math.radians(lon), math.radians(course), nm / R
    p2 = math.asin(math.sin(p1) * math.cos(d) + math.cos(p1) * math.sin(d) * math.cos(c))
    l2 = l1 + math.atan2(math.sin(c) * math.sin(d) * math.cos(p1), math.cos(d) - math.sin(p1) * math.sin(p2))
    return round(math.degrees(p2), 6), round(math.degrees(l2), 6)


def between(a, b, f):
    return round(a[0] + (b[0] - a[0]) * f, 6), round(a[1] + (b[1] - a[1]) * f, 6)


# Invented intersections.
FIX = {
    "KAVRN": between(VOR["SEA"], VOR["PAE"], 0.33), "ZELKO": between(VOR["SEA"], VOR["PAE"], 0.66),
    "MUKLE": between(VOR["PAE"], VOR["CVV"], 0.33), "WHIDB": between(VOR["PAE"], VOR["CVV"], 0.66),
    "PUGTA": between(VOR["SEA"], VOR["TCM"], 0.50), "NISQU": between(VOR["TCM"], VOR["OLM"], 0.50),
    "TOLEX": between(VOR["OLM"], VOR["BTG"], 0.33), "COWLZ": between(VOR["OLM"], VOR["BTG"], 0.66),
    "VANCX": between(VOR["BTG"], VOR["PDX"], 0.50), "CHEHA": between(VOR["OLM"], VOR["UBG"], 0.33),
    "LONGV": between(VOR["OLM"], VOR["UBG"], 0.66), "RAVNA": point_at(47.4638, -122.3100, 180, 9),
    "NORTA": point_at(47.4380, -122.3110, 0, 8), "ELWHA": between(VOR["SEA"], VOR["CVV"], 0.5),
}
REGION = {name: ("US-OR" if pos[0] < 45.62 else "US-WA") for name, pos in FIX.items()}

# Final approach fixes, 5 NM out on the extended centre line, and initial fixes 10 NM out.
APPROACH = {}
for (apt, rwy), (lat, lon, elev, hdg) in THRESHOLD.items():
    faf, iaf = "F" + apt[1:3] + rwy[:2], "I" + apt[1:3] + rwy[:2]
    if rwy[-1:] in "LCR" and len(rwy) == 3:
        faf, iaf = faf[:4] + rwy[2], iaf[:4] + rwy[2]
    FIX[faf] = point_at(lat, lon, (hdg + 180) % 360, 5)
    FIX[iaf] = point_at(lat, lon, (hdg + 180) % 360, 10)
    REGION[faf] = REGION[iaf] = "US-OR" if apt == "KPDX" else "US-WA"
    APPROACH[(apt, rwy)] = (iaf, faf, elev)


def pos(ident):
    return FIX.get(ident) or VOR[ident]


def write(name, header, rows):
    with open(name, "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(header)
        w.writerows(rows)


write("fixes.csv", ["ident", "latitude_deg", "longitude_deg", "region"],
      [[n, p[0], p[1], REGION[n]] for n, p in sorted(FIX.items())])

AIRWAYS = {
    "V901": ["SEA", "KAVRN", "ZELKO", "PAE", "MUKLE", "WHIDB", "CVV"],
    "V902": ["SEA", "PUGTA", "TCM", "NISQU", "OLM", "TOLEX", "COWLZ", "BTG", "VANCX", "PDX"],
    "V903": ["OLM", "CHEHA", "LONGV", "UBG"],
    "V904": ["CVV", "ELWHA", "SEA"],
    "J950": ["PAE", "SEA", "OLM", "BTG"],
}
write("airways.csv", ["airway", "sequence", "ident", "latitude_deg", "longitude_deg"],
      [[a, (i + 1) * 10, p, pos(p)[0], pos(p)[1]] for a, pts in AIRWAYS.items() for i, p in enumerate(pts)])

# (airport, kind, procedure, transition, runways, [(ident, altitude)])
PROCS = [
    ("KSEA", "SID", "KAVRN1", "", "34L 34C 34R", [("NORTA", 3000), ("KAVRN", 5000)]),
    ("KSEA", "SID", "KAVRN1", "PAE", "ALL", [("ZELKO", 7000), ("PAE", 9000)]),
    ("KSEA", "SID", "KAVRN1", "CVV", "ALL", [("ZELKO", 7000), ("MUKLE", 9000), ("WHIDB", 0), ("CVV", 0)]),
    ("KSEA", "SID", "PUGTA2", "", "16L 16C 16R", [("RAVNA", 3000), ("PUGTA", 6000)]),
    ("KSEA", "SID", "PUGTA2", "OLM", "ALL", [("NISQU", 8000), ("OLM", 10000)]),
    ("KSEA", "SID", "PUGTA2", "BTG", "ALL", [("NISQU", 8000), ("OLM", 10000), ("TOLEX", 0), ("COWLZ", 0), ("BTG", 0)]),
    ("KSEA", "SID", "SEATL3", "", "ALL", [("SEA", 2000)]),
    ("KSEA", "SID", "SEATL3", "TCM", "ALL", [("PUGTA", 5000), ("TCM", 7000)]),
    ("KSEA", "SID", "SEATL3", "PAE", "ALL", [("KAVRN", 5000), ("ZELKO", 7000), ("PAE", 9000)]),
    ("KSEA", "SID", "SEATL3", "CVV", "ALL", [("ELWHA", 7000), ("CVV", 9000)]),
    ("KSEA", "STAR", "ZELKO1", "CVV", "ALL", [("CVV", 12000), ("WHIDB", 11000), ("MUKLE", 10000), ("PAE", 10000)]),
    ("KSEA", "STAR", "ZELKO1", "", "ALL", [("ZELKO", 9000), ("KAVRN", 6000)]),
    ("KSEA", "STAR", "TOLEX1", "BTG", "ALL", [("BTG", 14000), ("COWLZ", 13000), ("TOLEX", 12000)]),
    ("KSEA", "STAR", "TOLEX1", "UBG", "ALL", [("UBG", 14000), ("LONGV", 13000), ("CHEHA", 12000), ("TOLEX", 12000)]),
    ("KSEA", "STAR", "TOLEX1", "", "ALL", [("NISQU", 10000), ("PUGTA", 7000)]),
    ("KBFI", "SID", "FIELD1", "", "ALL", [("SEA", 3000)]),
    ("KBFI", "SID", "FIELD1", "PAE", "ALL", [("KAVRN", 5000), ("ZELKO", 7000), ("PAE", 9000)]),
    ("KBFI", "SID", "FIELD1", "OLM", "ALL", [("PUGTA", 5000), ("TCM", 7000), ("NISQU", 8000), ("OLM", 9000)]),
    ("KBFI", "STAR", "ZELKO1", "CVV", "ALL", [("CVV", 12000), ("WHIDB", 11000), ("MUKLE", 10000), ("PAE", 10000)]),
    ("KBFI", "STAR", "ZELKO1", "", "ALL", [("ZELKO", 8000), ("KAVRN", 5000)]),
    ("KPAE", "SID", "PAINE1", "", "ALL", [("PAE", 3000)]),
    ("KPAE", "SID", "PAINE1", "CVV", "ALL", [("MUKLE", 5000), ("WHIDB", 7000), ("CVV", 9000)]),
    ("KPAE", "SID", "PAINE1", "SEA", "ALL", [("ZELKO", 5000), ("KAVRN", 7000), ("SEA", 9000)]),
    ("KPAE", "STAR", "MUKLE1", "CVV", "ALL", [("CVV", 10000), ("WHIDB", 8000)]),
    ("KPAE", "STAR", "MUKLE1", "", "ALL", [("MUKLE", 6000), ("PAE", 4000)]),
    ("KOLM", "SID", "OLYMP1", "", "ALL", [("OLM", 3000)]),
    ("KOLM", "SID", "OLYMP1", "BTG", "ALL", [("TOLEX", 7000), ("COWLZ", 9000), ("BTG", 11000)]),
    ("KOLM", "SID", "OLYMP1", "SEA", "ALL", [("NISQU", 6000), ("PUGTA", 8000), ("SEA", 10000)]),
    ("KOLM", "STAR", "NISQU1", "SEA", "ALL", [("SEA", 10000), ("PUGTA", 8000)]),
    ("KOLM", "STAR", "NISQU1", "", "ALL", [("NISQU", 6000), ("OLM", 4000)]),
    ("KPDX", "SID", "VANCX1", "", "ALL", [("PDX", 2000), ("VANCX", 4000), ("BTG", 6000)]),
    ("KPDX", "SID", "VANCX1", "OLM", "ALL", [("COWLZ", 9000), ("TOLEX", 11000), ("OLM", 13000)]),
    ("KPDX", "SID", "VANCX1", "UBG", "ALL", [("UBG", 8000)]),
    ("KPDX", "STAR", "COWLZ1", "OLM", "ALL", [("OLM", 14000), ("TOLEX", 13000)]),
    ("KPDX", "STAR", "COWLZ1", "UBG", "ALL", [("UBG", 11000), ("LONGV", 11000)]),
    ("KPDX", "STAR", "COWLZ1", "", "ALL", [("COWLZ", 11000), ("VANCX", 6000)]),
]
for (apt, rwy), (iaf, faf, elev) in sorted(APPROACH.items()):
    name = "I" + rwy
    PROCS.append((apt, "APPROACH", name, "", rwy,
                  [(iaf, int(round(elev / 100.0)) * 100 + 3000), (faf, int(round(elev / 100.0)) * 100 + 1600)]))
# One approach transition, from the Seattle VOR to the 16L initial fix.
PROCS.append(("KSEA", "APPROACH", "I16L", "SEA", "16L", [("SEA", 5000)]))

rows = []
for apt, kind, proc, trans, rwys, pts in PROCS:
    for i, (ident, alt) in enumerate(pts):
        p = pos(ident)
        rows.append([apt, kind, proc, trans, rwys, (i + 1) * 10, ident, p[0], p[1], alt if alt else ""])
write("procedures.csv", ["airport", "kind", "procedure", "transition", "runways", "sequence", "ident",
                         "latitude_deg", "longitude_deg", "altitude_ft"], rows)

ILS_IDENT = {  # invented identifiers and frequencies
    ("KSEA", "16L"): ("IZKA", 110.35), ("KSEA", "16C"): ("IZKB", 111.15), ("KSEA", "16R"): ("IZKC", 109.95),
    ("KSEA", "34L"): ("IZKD", 110.75), ("KSEA", "34C"): ("IZKE", 111.55), ("KSEA", "34R"): ("IZKF", 109.35),
    ("KBFI", "14R"): ("IZBA", 110.95), ("KBFI", "32L"): ("IZBB", 108.95),
    ("KPAE", "16R"): ("IZPA", 109.15), ("KOLM", "17"): ("IZOA", 108.55),
    ("KPDX", "10R"): ("IZDA", 111.35), ("KPDX", "28L"): ("IZDB", 108.75),
    ("KPDX", "10L"): ("IZDC", 110.15), ("KPDX", "28R"): ("IZDD", 109.55),
}
write("ils.csv", ["airport", "runway", "ident", "frequency_mhz", "course_deg"],
      [[a, r, i, "%.2f" % f, round((THRESHOLD[(a, r)][3] - VARIATION_EAST) % 360)]
       for (a, r), (i, f) in sorted(ILS_IDENT.items())])

// guidance_hold.cpp - the holding pattern: its entry and its flight (GuidanceMode 2).
//
// The pattern is defined by NavData.HoldFix, the magnetic inbound course HoldInbound, the
// turn side HoldTurnLeft and the leg, HoldTime minutes or HoldDist NM from the fix (one minute
// when neither is set). Until the fix is first crossed HoldEntry follows the aircraft's
// magnetic course to the fix, by the three standard sectors measured from the inbound course
// (right turns; mirrored for left): direct from 70 degrees left to 110 degrees right of it,
// teardrop beyond 110 right, parallel beyond 70 left. At the first crossing HoldInProgress is
// set, a message says so and the entry chosen is flown; each later crossing of the fix ends
// the holding when HoldResume is set (back to flight-plan guidance, the flag cleared) and
// otherwise starts another circuit. HoldStage is the progress word, one of HoldStageValue.
// The pattern is flown in true terms (the inbound course less the fix's variation); each
// heading is made magnetic with the variation at the aircraft as it goes into ApLateralValue,
// and a turn compares the true heading of the aircraft with its true target.
#include <math.h>

#include "zelk/geo.h"
#include "zelk/guidance.h"

namespace zelk {
namespace {

enum HoldStageValue {
    StageToFix = 0,           // flying to the fix, entry not begun
    StageOutboundTurn = 1,    // turning in the holding direction onto the outbound course
    StageOutbound = 2,        // the outbound leg
    StageInboundTurn = 3,     // turning in the holding direction onto the inbound course
    StageInbound = 4,         // the inbound leg to the fix
    StageTeardrop = 10,       // teardrop entry: outbound 30 degrees toward the holding side
    StageParallel = 20,       // parallel entry: outbound on the non-holding side
    StageParallelTurn = 21,   // parallel entry: turning back against the holding direction
    StageParallelToFix = 22,  // parallel entry: direct to the fix
};

const double DefaultLegMinutes = 1.0;
const double TeardropOffsetDeg = 30.0;
// Within this of the target heading a turn of the pattern is over.
const double TurnDoneDeg = 10.0;
// The fix counts as crossed within CrossedNm of it, or once it lies behind within PassedNm.
const double CrossedNm = 0.2;
const double PassedNm = 2.0;
// The inbound course line is drawn from this far out to the fix (for the cross-track).
const double InboundLineNm = 10.0;

double legSeconds;  // time flown on the present outbound leg

int EntrySector(double relative)
{
    if (relative >= -70.0 && relative <= 110.0) return HOLD_ENTRY_DIRECT;
    return relative > 110.0 ? HOLD_ENTRY_TEARDROP : HOLD_ENTRY_PARALLEL;
}

// Nonzero when the outbound leg (or an entry's outbound leg) has been flown.
int OutboundDone(const NavData *nav)
{
    if (nav->HoldTime <= 0 && nav->HoldDist > 0) return nav->ToDist >= nav->HoldDist;
    double minutes = nav->HoldTime > 0 ? nav->HoldTime : DefaultLegMinutes;
    return legSeconds >= minutes * 60.0;
}

// The fix is behind only by a measured track.
int FixCrossed(const NavData *nav, double courseToFix, int haveGroundVector)
{
    if (nav->ToDist < CrossedNm) return 1;
    if (!haveGroundVector || nav->ToDist >= PassedNm) return 0;
    return fabs(HeadingDifference(GroundTrack(), courseToFix)) > 90.0;
}

// Flies the true heading `trueDeg`: ApLateralValue takes it magnetic.
void Steer(NavData *nav, double trueDeg)
{
    nav->ApLateralValue = MagneticHeading(nav, trueDeg);
}

// A turn in direction `dir` onto the true `targetHeading`; moves to `nextStage` once it is
// reached.
void Turn(NavData *nav, double targetHeading, int dir, int nextStage)
{
    double heading = TrueHeading(nav);
    Steer(nav, TurnCommand(heading, targetHeading, dir));
    if (fabs(HeadingDifference(heading, targetHeading)) <= TurnDoneDeg) {
        nav->HoldStage = nextStage;
        legSeconds = 0;
    }
}

// The fix is crossed in `stage`: start the entry, the next circuit, or end the holding.
void AtFix(NavData *nav, int stage)
{
    legSeconds = 0;
    if (stage == StageToFix) {
        nav->HoldInProgress = 1;
        AddIdentMessage("ENTERING HOLD ", nav->HoldFix.Ident);
        nav->HoldStage = nav->HoldEntry == HOLD_ENTRY_TEARDROP   ? StageTeardrop
                         : nav->HoldEntry == HOLD_ENTRY_PARALLEL ? StageParallel
                                                                 : StageOutboundTurn;
        return;
    }
    if (nav->HoldResume) {
        nav->HoldResume = 0;
        nav->HoldInProgress = 0;
        nav->HoldStage = StageToFix;
        nav->GuidanceMode = GUIDANCE_FLIGHT_PLAN;
        return;
    }
    nav->HoldStage = StageOutboundTurn;
}

}  // namespace

void ResetHolding()
{
    legSeconds = 0;
}

int HoldingEntryFor(double courseToFixDeg, double inboundDeg, int turnLeft)
{
    double relative = HeadingDifference(inboundDeg, courseToFixDeg);
    if (relative == -180.0) relative = 180.0;
    return EntrySector(turnLeft ? -relative : relative);
}

void UpdateHolding(NavData *nav, double elapsedSeconds, int enteringMode, int haveGroundVector)
{
    const WptRecord &fix = nav->HoldFix;
    int defined = fix.Ident[0] != '\0';
    double courseToFix = defined ? CourseDeg(nav->AcftLat, nav->AcftLon, fix.Lat, fix.Lon) : 0;
    if (nav->GuidanceMode != GUIDANCE_HOLDING) {
        nav->HoldInProgress = 0;
        if (defined) {
            double magneticCourse = WrapDeg360(courseToFix + nav->MagVar);
            nav->HoldEntry = HoldingEntryFor(magneticCourse, nav->HoldInbound, nav->HoldTurnLeft);
        }
        return;
    }
    if (enteringMode) {
        nav->HoldStage = StageToFix;
        nav->HoldInProgress = 0;
        nav->HoldResume = 0;  // a request left from an earlier holding does not end this one
        legSeconds = 0;
    }
    if (!defined) {
        nav->ApLateralValue = WrapDeg360(nav->Heading);
        return;
    }
    double inbound = WrapDeg360(nav->HoldInbound - fix.MagVar);  // true
    double outbound = WrapDeg360(inbound + 180.0);
    int side = nav->HoldTurnLeft ? -1 : 1;
    double lineLat, lineLon;
    PointAt(fix.Lat, fix.Lon, outbound, InboundLineNm, &lineLat, &lineLon);
    LegView line = ViewLeg(lineLat, lineLon, fix.Lat, fix.Lon, nav->AcftLat, nav->AcftLon);
    nav->ToDist = DistanceNm(nav->AcftLat, nav->AcftLon, fix.Lat, fix.Lon);
    nav->ToBearing = WrapDeg360(courseToFix + nav->MagVar);
    nav->CrossTrack = line.crossTrack;
    if (elapsedSeconds > 0) legSeconds += elapsedSeconds;

    double toFixHeading = WindCorrectedHeading(nav, courseToFix);
    switch (nav->HoldStage) {
    case StageOutboundTurn: Turn(nav, WindCorrectedHeading(nav, outbound), side, StageOutbound); break;
    case StageOutbound:
        Steer(nav, WindCorrectedHeading(nav, outbound));
        if (OutboundDone(nav)) nav->HoldStage = StageInboundTurn;
        break;
    case StageInboundTurn: Turn(nav, WindCorrectedHeading(nav, inbound), side, StageInbound); break;
    case StageInbound:
        Steer(nav, WindCorrectedHeading(nav, InterceptTrack(line)));
        if (FixCrossed(nav, courseToFix, haveGroundVector)) AtFix(nav, StageInbound);
        break;
    case StageTeardrop:
        Steer(nav, WindCorrectedHeading(nav, WrapDeg360(outbound - side * TeardropOffsetDeg)));
        if (OutboundDone(nav)) nav->HoldStage = StageInboundTurn;
        break;
    case StageParallel:
        Steer(nav, WindCorrectedHeading(nav, outbound));
        if (OutboundDone(nav)) nav->HoldStage = StageParallelTurn;
        break;
    case StageParallelTurn: Turn(nav, toFixHeading, -side, StageParallelToFix); break;
    case StageParallelToFix:
        Steer(nav, toFixHeading);
        if (FixCrossed(nav, courseToFix, haveGroundVector)) AtFix(nav, StageParallelToFix);
        break;
    default:  // StageToFix, or a word the library does not know: start from the fix
        nav->HoldStage = StageToFix;
        nav->HoldInProgress = 0;
        nav->HoldEntry = HoldingEntryFor(nav->ToBearing, nav->HoldInbound, nav->HoldTurnLeft);
        Steer(nav, toFixHeading);
        if (FixCrossed(nav, courseToFix, haveGroundVector)) AtFix(nav, StageToFix);
        break;
    }
}

}  // namespace zelk

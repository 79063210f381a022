/*
 * Turns the flight state, read frame by frame, into a graded list of findings for a landing or a
 * crash. Each observed state becomes a panel sample, compared with the sample before it: until the
 * wheels touch it goes through the approach checks, afterwards through the landing ones. Both add
 * findings to one running list, which closing the landing sorts, scores and stores as a debrief. A
 * start must come before the frames of a flight, because it sets the touchdown count that arrivals
 * are measured from. The text functions at the top write samples and debriefs out for the reader.
 */
#include "records/debrief.h"

#include <algorithm>
#include <cmath>

#include "console/text_limits.h"
#include "core/command_keys.h"
#include "core/compass.h"
#include "cycle/endings.h"
#include "records/flight_record.h"

namespace trijet {
namespace {

// The glide-slope figure goes blank below this height (ft).
constexpr float kGlideSlopeBlank = 90.0f;
// A pair other than the flare's counts once for each frame it shows in, at most this often.
constexpr int kPairsInFlareTold = 3;

std::string fixed(double value, int decimals) { return fixedFigure(value, decimals); }

// A deviation as the panel shows it, to a tenth and without its sign: the limits are judged
// by the figure the pilot read.
float shownTenths(float degrees) { return std::round(std::fabs(degrees) * 10.0f) / 10.0f; }

// The flare height of step 27: a tenth of the VSI figure, and not below 50 ft.
float flareHeight(const PanelSample& p) { return std::max(50.0f, std::fabs(p.vsi) / 10.0f); }

// Both key groups must match exactly, so a second digit or another key of the group in the same
// frame makes this false.
bool decrabPair(const PanelSample& p) {
    return p.keysB == kDecrabKey.mask && p.digits == digitKey(0).mask;
}

// Whether a pair other than a nose-up one (or K) came in frame `p`, by what it changed.
bool otherPair(const PanelSample& before, const PanelSample& p) {
    // Compares settings, not keys: a pair that leaves them as they were goes unnoticed, and
    // several changes in one frame are one pair. Pitch counts only when it falls, since a rise is
    // the flare itself.
    return p.bank != before.bank || p.n1 != before.n1 || p.steering != before.steering ||
           p.flapSetting != before.flapSetting || p.slatSetting != before.slatSetting ||
           p.gearLever != before.gearLever || p.pitch < before.pitch;
}

// Step 27's own pair in the flare: thrust back when the wheels have not touched five seconds
// after it and the VSI shows less than 300.
bool stepTwentySevenThrust(const PanelSample& before, const PanelSample& p, const PanelSample& flare) {
    // The sink is read from the sample before the cut, the one the pilot acted on. With the flare
    // at frame 400 and the VSI at -280, a cut at 405 is excused and one at 404 is not.
    return p.n1 < before.n1 && p.bank == before.bank && p.pitch == before.pitch && p.frame - flare.frame >= 5 &&
           std::fabs(before.vsi) < 300.0f;
}

// What the README's verdict table says to do instead.
std::string_view verdictAdvice(Outcome o) {
    switch (o) {
        case Outcome::ShortOfRunway: return "Verdicts: follow the glide slope to the end; do not sink below it close in";
        case Outcome::CrashLanding: return "Verdicts: fly the approach at about 700 ft/min and flare at 50 ft";
        case Outcome::HeavyLanding: return "Verdicts: flare a little earlier or a little more";
        case Outcome::SlidOffRunway: return "Verdicts: localizer 0.0 over the threshold; de-crab in the last second; steer in pulses";
        case Outcome::OverranRunway: return "Verdicts: land in the first third, then reverse, brakes and the nose down at once";
        case Outcome::WheelsUp: return "Verdicts: gear down before the glide slope (it takes 12 seconds)";
        case Outcome::LowSpeedStall: return "Verdicts: on BUFFETING or STALL, nose down and thrust up at once";
        case Outcome::HighSpeedStall: return "Verdicts: keep below Mach 0.88 (M MO)";
        case Outcome::GroundImpact: return "Verdicts: load the runway you land on with D; keep well above the ground";
    }
    // Reached by an outcome that has no case above.
    return "Verdicts";
}

}  // namespace

PanelSample panelSampleOf(const FlightState& s) {
    PanelSample p;
    p.frame = s.elapsedFrames;
    p.altitude = s.altitudeFt;
    p.vsi = s.verticalSpeedFpm;
    p.ias = s.indicatedAirspeed;
    p.vat = s.speedVat;
    p.ils = s.ilsMode == 1;
    p.localizer = s.localizerDeviation;
    p.glideSlope = s.glideSlopeDeviation;
    p.track = s.trackDisplay;
    // Kept as a signed difference so that panelText can work the runway's heading back out of the
    // track.
    p.trackOff = signedAngle(s.groundTrack - static_cast<float>(s.runwayHeading));
    p.pitch = s.pitchAngle;
    p.bank = s.bankAngle;
    p.steering = s.steering;
    p.n1 = s.n1Setting;
    p.flapSetting = s.flapSetting;
    p.slatSetting = s.slatSetting;
    p.gear = s.gearPosition;
    p.gearLever = s.gearLever;
    p.keysB = s.keyGroupB;
    p.digits = s.digitKeys;
    p.decrabCounted = s.decrabRequest == 1;
    return p;
}

std::string panelText(const PanelSample& p) {
    std::string t = "ALT " + fixed(p.altitude, 0) + ", VSI " + fixed(p.vsi, 0) + ", IAS " + std::to_string(p.ias) +
                    " (V AT " + speedMargin(p.ias - p.vat) + ")";
    if (p.ils) {
        // The arrows point the way to steer, as the panel's do.
        t += ", LOC ";
        // Past 5 degrees only the side is told, without a figure. The arrow depends on the rounded
        // text, so -1.26 reads "1.3→" while -0.04 reads "0.0" with no arrow.
        if (std::fabs(p.localizer) > 5.0f) {
            t += p.localizer > 0 ? "LE" : "RI";
        } else {
            const std::string figure = fixed(std::fabs(p.localizer), 1);
            t += figure + (figure == "0.0" ? "" : p.localizer > 0 ? "←" : "→");
        }
        t += ", G/S ";
        if (p.altitude < kGlideSlopeBlank) {
            t += "blank";
        } else {
            const std::string figure = fixed(std::fabs(p.glideSlope), 1);
            t += figure + (figure == "0.0" ? "" : p.glideSlope > 0 ? "↓" : "↑");
        }
    }
    // Track less deviation gives the runway's heading. The remainder is taken twice because %
    // keeps a minus sign in C++: track 5 with a deviation of 15 gives -10, which becomes 350.
    const int runway = ((p.track - static_cast<int>(std::lround(p.trackOff))) % 360 + 360) % 360;
    t += ", TRK " + std::to_string(p.track) + " (runway " + std::to_string(runway) + ")";
    t += p.gear == FlightState::gearDown ? ", gear down" : p.gear == 0 ? ", gear up" : ", gear moving";
    t += ", flaps " + std::to_string(settingAngle(FlightState::flapAngleTable, static_cast<int16_t>(p.flapSetting)));
    return t;
}

char gradeOf(int score, bool verdict) {
    if (verdict) return 'F';
    // The first floor reached wins and its index is the letter, so the floors must run from the
    // highest down.
    for (std::size_t i = 0; i < kGradeFloors.size(); ++i) {
        if (score >= kGradeFloors[i]) return static_cast<char>('A' + i);
    }
    return 'F';
}

std::string debriefText(const Debrief& d) {
    std::string t = "grade ";
    t += d.grade;
    t += ": flight " + std::to_string(d.flight);
    // A crash before any touchdown has landing 0, and so no runway or touchdown frame to tell.
    if (d.landing > 0) {
        t += ", landing " + std::to_string(d.landing) + " on " + d.runway + " at frame " + std::to_string(d.touchdownFrame);
    }
    // Deductions can take the score below zero; only the printed figure stops at 0.
    t += ", " + std::to_string(std::max(d.score, 0)) + " of 100\n";
    if (d.findings.empty()) t += kNoFindingsLine;
    for (const Finding& f : d.findings) {
        t.append("  ").append(findingHeadline(f)).append(" | ").append(f.panel).append(" | ").append(f.handbook).append("\n");
    }
    return t;
}

std::string findingHeadline(const Finding& f) {
    std::string what = "frame ";
    what.append(std::to_string(f.frame)).append(": ").append(f.what);
    if (f.weight > 0) what.append(" (-").append(std::to_string(f.weight)).append(")");
    return what;
}

void DebriefWatcher::flightStarted() {
    ++flights_;
    inFlight_ = true;
    landings_ = 0;
    // The state's current count becomes the baseline, so touchdowns made before this flight are
    // not taken for its arrivals.
    resetLanding(state_ ? state_->touchdownCount : 0);
}

// Clears all that belongs to one approach and landing, but not landings_, so that the next landing
// of the flight gets the next number. The stored samples stay as they are: the flags and zeros set
// here keep them from being read before they are filled again.
void DebriefWatcher::resetLanding(int touchdowns) {
    haveLast_ = false;
    findings_.clear();
    passed1000_ = passed500_ = false;
    below500_ = false;
    worstLocalizer_ = 0;
    flared_ = false;
    flareDue_ = false;
    touchdowns_ = touchdowns;
    arrivals_ = 0;
    decrabTyped_ = decrabCounted_ = decrabAfter_ = 0;
    pairsInFlare_ = 0;
    stopped_ = false;
}

void DebriefWatcher::frameEnded() {
    if (state_ != nullptr) observe(*state_);
}

void DebriefWatcher::flightEnded(std::optional<Outcome> outcome) {
    if (!inFlight_ || state_ == nullptr) return;
    // Cleared first, so a second end or quit for the same flight does nothing. The state is then
    // observed once more, so that a touchdown in the final frame is counted before the landing
    // closes.
    inFlight_ = false;
    observe(*state_);
    closeLanding(*state_, outcome);
}

// Unlike flightEnded this observes no further frame. With no arrival yet, closeLanding leaves no
// debrief.
void DebriefWatcher::flightQuit() {
    if (!inFlight_ || state_ == nullptr) return;
    inFlight_ = false;
    closeLanding(*state_, std::nullopt);
}

std::vector<Debrief> DebriefWatcher::lastFlight() const {
    std::vector<Debrief> found;
    for (const Debrief& d : debriefs_) {
        if (d.flight == flights_) found.push_back(d);
    }
    return found;
}

// The sample may be older than the current frame, so findings are not added in frame order;
// closeLanding sorts them.
void DebriefWatcher::add(Fault f, const PanelSample& at, std::string figure) {
    Finding finding;
    finding.frame = at.frame;
    finding.fault = f;
    finding.what = std::move(figure);
    finding.panel = panelText(at);
    finding.handbook = faultRow(f).handbook;
    finding.weight = faultRow(f).weight;
    findings_.push_back(std::move(finding));
}

namespace {

// Replaces the bracketed end of the row's text with the limit and the figure flown: "X (note)"
// with limit 1.5 and figure "2.3" becomes "X 1.5: 2.3". A whole limit is written without decimals.
std::string limited(Fault f, const std::string& figure) {
    const FaultRow& row = faultRow(f);
    std::string text(row.what);
    const auto open = text.find(" (");
    if (open != std::string::npos) text.erase(open);
    return text + " " + fixed(row.limit, row.limit == std::floor(row.limit) ? 0 : 1) + ": " + figure;
}

}  // namespace

struct GateFaults {
    float height;
    Fault localizer, glideSlope, speed, sink, gear, flaps;
};

namespace {

// The order matters: approachFrame ties the first entry to passed1000_ and any other to
// passed500_, so a third gate would need a flag of its own.
constexpr GateFaults kGates[] = {
    {1000.0f, Fault::Gate1000Localizer, Fault::Gate1000GlideSlope, Fault::Gate1000Speed, Fault::Gate1000Sink,
     Fault::Gate1000Gear, Fault::Gate1000Flaps},
    {500.0f, Fault::Gate500Localizer, Fault::Gate500GlideSlope, Fault::Gate500Speed, Fault::Gate500Sink,
     Fault::Gate500Gear, Fault::Gate500Flaps},
};

}  // namespace

void DebriefWatcher::judgeGate(const GateFaults& g, const PanelSample& p) {
    // With the ILS display off the localizer fault stands for both needles, and the glide slope is
    // not judged as well.
    if (!p.ils || shownTenths(p.localizer) > faultRow(g.localizer).limit) {
        add(g.localizer, p, limited(g.localizer, p.ils ? fixed(std::fabs(p.localizer), 1) : "the ILS display off"));
    }
    if (p.ils && shownTenths(p.glideSlope) > faultRow(g.glideSlope).limit) {
        add(g.glideSlope, p, limited(g.glideSlope, fixed(std::fabs(p.glideSlope), 1)));
    }
    if (p.ias < p.vat - kVatBelow || p.ias > p.vat + kVatAbove) {
        add(g.speed, p, std::string(faultRow(g.speed).what) + ": V AT " + speedMargin(p.ias - p.vat));
    }
    // The sign is turned so that a descent is positive; a climb gives a negative figure.
    if (-p.vsi > faultRow(g.sink).limit) add(g.sink, p, limited(g.sink, fixed(-p.vsi, 0)));
    if (p.gear != FlightState::gearDown) add(g.gear, p, std::string(faultRow(g.gear).what));
    if (p.flapSetting != 7) add(g.flaps, p, std::string(faultRow(g.flaps).what));
}

void DebriefWatcher::observe(const FlightState& s) {
    const PanelSample p = panelSampleOf(s);
    // The first frame after a reset is only stored, since the checks need a frame before it to
    // compare with.
    if (!haveLast_) {
        last_ = p;
        haveLast_ = true;
        return;
    }
    const bool airborne = p.altitude > 0.0f;
    // Touchdowns not yet counted: with a baseline of 2 and a count of 3 this is 1 in the touching
    // frame, then 0 once landingFrame has raised arrivals_. From the first arrival on, frames go
    // to landingFrame until the landing is closed, even while the aircraft is in the air on a
    // bounce.
    const int arrivedNow = s.touchdownCount - touchdowns_ - arrivals_;
    if (arrivals_ == 0 && arrivedNow == 0) {
        if (airborne && !s.runwayRecord.empty()) approachFrame(p);
    } else {
        landingFrame(s, p, arrivedNow > 0);
    }
    last_ = p;
}

void DebriefWatcher::approachFrame(const PanelSample& p) {
    // A go-around before the wheels touched: the approach begins again.
    if (p.altitude > kLandingOverFt * 6 && (passed1000_ || passed500_ || flared_)) {
        // The reset drops the abandoned approach's findings and also the last sample. That is put
        // back as the current one, so the rest of this frame sees no gate crossed and no pitch
        // change.
        resetLanding(touchdowns_);
        last_ = p;
        haveLast_ = true;
    }
    for (const GateFaults& g : kGates) {
        bool& passed = &g == &kGates[0] ? passed1000_ : passed500_;
        // A gate is judged in the one frame that crosses it downwards, such as 1040 to 985 ft for
        // the upper one. The flag stops a second judging after a climb back through it.
        if (!passed && last_.altitude > g.height && p.altitude <= g.height) {
            passed = true;
            judgeGate(g, p);
        }
    }
    if (p.altitude < 500.0f && p.ils) {
        if (!below500_) first500_ = p;
        below500_ = true;
        // Strictly greater, so the earliest frame with the worst deviation is the one shown.
        if (shownTenths(p.localizer) > worstLocalizer_) {
            worstLocalizer_ = shownTenths(p.localizer);
            worstLocalizerAt_ = p;
        }
    }
    if (p.altitude >= kFlareWatchFt) {
        // Climbing out (the take-off, a go-around): the flare is still to come.
        flareDue_ = flared_ = false;
        return;
    }
    // In level flight or a climb nothing below is judged until the flare, which may itself bring
    // the VSI to zero.
    if (p.vsi >= 0.0f && !flared_) return;
    // The due height is fixed at the first frame to reach it, because the flare then changes the
    // VSI it comes from. At -700 ft/min it is 70 ft; at -400 the 50 ft floor holds.
    if (!flareDue_ && p.altitude <= flareHeight(p)) {
        flareDue_ = true;
        flareDueAt_ = p;
    }
    // The first rise in pitch below the watch height is the flare. Its effect shows in this frame,
    // so the panel the pilot acted on is the previous one. In the branch below, the counter is
    // raised last in the condition, so that only pairs which pass the other tests use up the
    // allowance.
    if (!flared_ && p.pitch > last_.pitch) {
        flared_ = true;
        flareAt_ = p;
        flareShown_ = last_;
    } else if (flared_ && p.altitude >= 0.5f && otherPair(last_, p) && !stepTwentySevenThrust(last_, p, flareAt_) &&
               ++pairsInFlare_ <= kPairsInFlareTold) {
        // (Not once ALT reads 0: the roll-out's pairs of step 29 belong there.)
        add(Fault::PairInFlare, p, std::string(faultRow(Fault::PairInFlare).what));
    }
    // Only the frame where the pair appears counts, not those where it stays in the sample. A
    // later pair replaces an earlier one.
    if (decrabPair(p) && !decrabPair(last_)) {
        decrabTyped_ = p.frame;
        decrabTypedAt_ = p;
    }
    if (p.decrabCounted) decrabCounted_ = p.frame;
}

// Runs once per landing, at the first arrival, while last_ is still the frame before the wheels
// touched.
void DebriefWatcher::touchedDown(const FlightState& s, const PanelSample& p) {
    touchdown_ = p;
    touchdownBefore_ = last_;
    if (worstLocalizer_ > faultRow(Fault::LocalizerBelow500).limit) {
        const bool crossed = (first500_.localizer > 0) != (worstLocalizerAt_.localizer > 0);
        add(Fault::LocalizerBelow500, worstLocalizerAt_,
            limited(Fault::LocalizerBelow500, fixed(worstLocalizer_, 1) +
                                                  (crossed ? ", across the centre line from frame " +
                                                                 std::to_string(first500_.frame)
                                                           : std::string())));
    }
    // Lateness is the due height less the ALT shown when the flare was typed: due at 70 and typed
    // at 40 is 30 ft late. A flare made before the due height was reached is no fault here.
    if (flared_ && flareDue_) {
        const float due = flareHeight(flareDueAt_);
        if (flareShown_.altitude < due - faultRow(Fault::LateFlare).limit) {
            add(Fault::LateFlare, flareDueAt_,
                limited(Fault::LateFlare, "due at ALT " + fixed(due, 0) + ", typed at frame " +
                                              std::to_string(flareAt_.frame) + " after ALT " +
                                              fixed(flareShown_.altitude, 0)));
        }
    } else if (!flared_) {
        // The due height may never have been seen on a descending frame; the last one before the
        // touchdown then stands in.
        add(Fault::NoFlare, flareDue_ ? flareDueAt_ : last_, std::string(faultRow(Fault::NoFlare).what));
    }
    const float sink = -s.touchdownVerticalSpeed;
    // One touchdown gives one of the two findings at most. Hard's limit must not be below Firm's,
    // or the test on the next line would drop sinks between them.
    const Fault heavy = sink > faultRow(Fault::Hard).limit ? Fault::Hard : Fault::Firm;
    if (sink > faultRow(Fault::Firm).limit) add(heavy, p, limited(heavy, fixed(sink, 0)));
    if (s.touchdownPastStart < 0.0f) {
        add(Fault::Short, p, std::string(faultRow(Fault::Short).what) + ": " + fixed(-s.touchdownPastStart, 0) + " ft short");
    } else if (s.touchdownPastPoint > faultRow(Fault::Float).limit) {
        const std::string since = flared_ ? ", " + std::to_string(p.frame - flareAt_.frame) + " s after the flare" : "";
        add(Fault::Float, p, limited(Fault::Float, fixed(s.touchdownPastPoint, 0) + since));
    }
    if (std::fabs(s.touchdownCentreOffset) > faultRow(Fault::CentreLine).limit) {
        add(Fault::CentreLine, p, limited(Fault::CentreLine, signedFeet(s.touchdownCentreOffset, " right", " left")));
    }
    if (std::fabs(s.touchdownBank) > faultRow(Fault::Bank).limit) {
        add(Fault::Bank, p, limited(Fault::Bank, fixed(std::fabs(s.touchdownBank), 0)));
    }
}

void DebriefWatcher::landingFrame(const FlightState& s, const PanelSample& p, bool arrived) {
    if (arrived) {
        ++arrivals_;
        if (arrivals_ == 1) {
            touchedDown(s, p);
        } else {
            add(Fault::Bounce, p, std::string(faultRow(Fault::Bounce).what) + ", arrival " + std::to_string(arrivals_));
        }
    }
    // Comes after touchedDown, so touchdown_ is already set when the pair arrives in the touching
    // frame itself. Only the first pair within three frames is kept.
    if (decrabAfter_ == 0 && decrabPair(p) && !decrabPair(last_) && p.frame <= touchdown_.frame + 3) {
        decrabAfter_ = p.frame;
        decrabAfterAt_ = p;
    }
    if (!stopped_ && s.rollStopped == 1) {
        stopped_ = true;
        if (s.rollRunwayLeft < faultRow(Fault::RunwayLeft).limit) {
            add(Fault::RunwayLeft, p, limited(Fault::RunwayLeft, fixed(s.rollRunwayLeft, 0)));
        }
    }
    // A touch-and-go or a go-around after a bounce: this landing is over, the next approach begins.
    if (p.altitude > kLandingOverFt) {
        // Close first, as the reset wipes the findings. The new baseline then leaves out this
        // landing's touchdowns.
        closeLanding(s, std::nullopt);
        resetLanding(s.touchdownCount);
    }
}

// Called when the landing closes, not at the touchdown, because a pair typed just after the wheels
// touch still decides the case. With too much crab at a touchdown in frame 500, a request counted
// at 498 blames the crab alone; failing that, a pair after the touchdown is late, one typed at 490
// went unheeded, and one at 480 is too old and counts as missed.
void DebriefWatcher::judgeDecrab(const FlightState& s) {
    const int t = touchdown_.frame;
    const float crab = s.touchdownCrab;
    if (std::fabs(crab) > faultRow(Fault::Crab).limit) {
        const std::string figure = ": crab " + fixed(std::fabs(crab), 1) + " at the touchdown";
        if (decrabCounted_ > 0 && t - decrabCounted_ <= 3) {
            add(Fault::Crab, touchdown_, limited(Fault::Crab, fixed(std::fabs(crab), 1)));
        } else if (decrabAfter_ > 0) {
            add(Fault::DecrabLate, decrabAfterAt_, std::string(faultRow(Fault::DecrabLate).what) + figure);
        } else if (decrabTyped_ > 0 && t - decrabTyped_ <= 15) {
            add(Fault::DecrabUnheeded, decrabTypedAt_,
                std::string(faultRow(Fault::DecrabUnheeded).what) + " at ALT " + fixed(decrabTypedAt_.altitude, 0) + figure);
        } else {
            add(Fault::DecrabMissed, touchdownBefore_, std::string(faultRow(Fault::DecrabMissed).what) + figure);
        }
    } else if (decrabCounted_ > 0 && static_cast<float>(t - kDecrabLead - decrabCounted_) > faultRow(Fault::DecrabEarly).limit) {
        add(Fault::DecrabEarly, decrabTypedAt_,
            limited(Fault::DecrabEarly, std::to_string(t - kDecrabLead - decrabCounted_) + " s, at ALT " +
                                            fixed(decrabTypedAt_.altitude, 0)));
    }
}

void DebriefWatcher::closeLanding(const FlightState& s, std::optional<Outcome> outcome) {
    // An approach given up without touchdown or verdict leaves no debrief.
    if (arrivals_ == 0 && !outcome) return;
    Debrief d;
    d.flight = flights_;
    if (arrivals_ > 0) {
        judgeDecrab(s);
        d.landing = ++landings_;
        d.touchdownFrame = touchdown_.frame;
        // Needs the aircraft on the ground and moving, so a touch-and-go, closed in the air, is
        // not faulted for it.
        if (!outcome && !stopped_ && s.altitudeFt == 0.0f && s.groundSpeedKnots > 0) {
            add(Fault::NotStopped, panelSampleOf(s),
                std::string(faultRow(Fault::NotStopped).what) + " at " + std::to_string(s.groundSpeedKnots) + " kt");
        }
    }
    d.runway = trimmed(runwayName(s));
    if (outcome) {
        const std::string_view words = verdictText(*outcome);
        Finding f;
        f.frame = s.elapsedFrames;
        f.fault = Fault::Verdict;
        f.what = words.empty() ? "the crash: the screen said nothing" : "the screen said: " + std::string(words);
        f.panel = panelText(panelSampleOf(s));
        f.weight = faultRow(Fault::Verdict).weight;
        f.handbook = verdictAdvice(*outcome);
        findings_.push_back(std::move(f));
    }
    // Stable, so findings of the same frame stay in the order they were judged.
    std::stable_sort(findings_.begin(), findings_.end(), [](const Finding& a, const Finding& b) { return a.frame < b.frame; });
    for (const Finding& f : findings_) d.score -= f.weight;
    d.grade = gradeOf(d.score, outcome.has_value());
    d.findings = std::move(findings_);
    // A moved-from vector has no promised contents, so it is emptied for the next landing.
    findings_.clear();
    arrivals_ = 0;
    // Makes room before adding; the oldest debrief goes first.
    if (debriefs_.size() >= kKept) debriefs_.erase(debriefs_.begin());
    debriefs_.push_back(std::move(d));
}

}  // namespace trijet

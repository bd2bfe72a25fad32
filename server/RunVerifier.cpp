/*
 * Decides whether a claimed run is true by racing its controls again. verify() makes the cheap
 * checks first, then hands over to verifyNative() or verifyWeb() by build; both hold a Lease while
 * they race, which bounds the races at once, and both judge a win with wonVerdict(). Libraries
 * read for native races return to a shared idle list under the verifier's mutex and are used
 * again.
 */
#include "server/RunVerifier.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "code/courses/CourseHash.h"
#include "code/race/RunControls.h"
#include "code/race/RunReplay.h"
#include "platform/library/Library.h"
#include "server/WebRacer.h"

namespace records {

namespace {

/// A run raced again and won at `endFrame`: accepted when that is its last frame and its
/// time is the one it claims.
Verdict wonVerdict(const RunClaim& claim, std::size_t endFrame, const tractor::RunControls& controls) {
    Verdict v;
    // The win must fall on the last frame: a run won at frame 1200 but sent with 1234 is refused,
    // even if its time would fit.
    if (endFrame != controls.frames.size()) {
        v.reason = "raced again, the run is won at frame " + std::to_string(endFrame) +
                   ", not at its last (" + std::to_string(controls.frames.size()) + ")";
    } else if (controls.raceMs() != claim.timeMs) {
        v.reason = "raced again, the run's time is " + std::to_string(controls.raceMs()) + " ms, not the " +
                   std::to_string(claim.timeMs) + " ms it claims";
    } else {
        v.accepted = true;
    }
    return v;
}

}  // namespace

/// One of the races at once: held for a whole verification, with a library of its own for
/// a native race (read when no idle one is left).
class RunVerifier::Lease {
public:
    explicit Lease(const RunVerifier& v) : v_(v) {
        std::unique_lock lock(v_.mutex_);
        // Blocks the calling thread until a place is free. The condition is tested again after
        // each wake, so a spurious one takes no place.
        v_.freed_.wait(lock, [this] { return v_.racing_ < v_.racesAtOnce_; });
        ++v_.racing_;
    }
    // Library and place are given back under one lock, so the race that is woken finds the library
    // already idle.
    ~Lease() {
        std::lock_guard lock(v_.mutex_);
        if (library_) v_.idle_.push_back(std::move(library_));
        --v_.racing_;
        v_.freed_.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    pf::Library* library() {
        if (library_) return library_.get();
        {
            // Locked only to look at the idle list; reading a library below happens outside the
            // lock, so other races can start and end meanwhile.
            std::lock_guard lock(v_.mutex_);
            if (!v_.idle_.empty()) {
                library_ = std::move(v_.idle_.back());
                v_.idle_.pop_back();
                return library_.get();
            }
        }
        auto lib = std::make_unique<pf::Library>(v_.assetDir_);
        // A library that fails to load is dropped and never reaches the idle list, so the next
        // call tries again from the start.
        if (!lib->loadCatalogue()) return nullptr;
        library_ = std::move(lib);
        return library_.get();
    }

private:
    const RunVerifier& v_;
    std::unique_ptr<pf::Library> library_;
};

// 0 or less races at once means one for each hardware thread, and at least one where that number
// is unknown.
RunVerifier::RunVerifier(std::string assetDir, const WebRacer* web, int racesAtOnce)
    : assetDir_(std::move(assetDir)),
      web_(web),
      racesAtOnce_(racesAtOnce > 0 ? racesAtOnce
                                   : std::max(1, static_cast<int>(std::thread::hardware_concurrency()))) {}

RunVerifier::~RunVerifier() = default;

// Waits for a place like a race does. The library it loads goes to the idle list, ready for the
// first native run.
bool RunVerifier::ready() const {
    Lease lease(*this);
    return lease.library() != nullptr;
}

Verdict RunVerifier::verifyWeb(const RunClaim& claim, int level, const tractor::RunControls& controls) const {
    Verdict v;
    if (!web_ || !web_->ready()) {
        v.reason = "this server cannot race runs of the browser build";
        return v;
    }
    // Taken after the check above, so a server without a web racer refuses at once and does not
    // wait for a place. No library is asked for here.
    Lease lease(*this);
    // The racer gets the claim's encoded controls; the decoded ones serve only wonVerdict(), for
    // the frame count and the time.
    const auto raced = web_->race(level, claim.tractor, claim.controls);
    if (!raced) {
        v.reason = "the server cannot race runs now";
    } else if (!raced->won) {
        v.reason = "raced again, the run does not win";
    } else {
        return wonVerdict(claim, raced->endFrame, controls);
    }
    return v;
}

Verdict RunVerifier::verify(const RunClaim& claim) const {
    Verdict v;
    // 0 stands for a hash that belongs to no course.
    const std::uint32_t level = tractor::levelOfCourse(claim.course);
    if (level == 0) {
        v.reason = "no such course";
        return v;
    }
    if (claim.tractor < 0 || claim.tractor > 3) {
        v.reason = "no such tractor";
        return v;
    }
    const auto controls = tractor::decodeControls(claim.controls);
    if (!controls) {
        v.reason = "the controls are not a run's (damaged, or longer than a race may last)";
        return v;
    }
    // Compared before racing, so a false frame count costs no place among the races.
    if (static_cast<std::int64_t>(controls->frames.size()) != claim.frames) {
        v.reason = "the run has " + std::to_string(controls->frames.size()) + " frames, not the " +
                   std::to_string(claim.frames) + " it claims";
        return v;
    }
    if (claim.build == "web") return verifyWeb(claim, static_cast<int>(level), *controls);
    return verifyNative(claim, static_cast<int>(level), *controls);
}

Verdict RunVerifier::verifyNative(const RunClaim& claim, int level,
                                  const tractor::RunControls& controls) const {
    Verdict v;
    Lease lease(*this);
    pf::Library* library = lease.library();
    if (!library) {
        v.reason = "the server cannot race runs now";
        return v;
    }
    // The library belongs to this lease alone until it ends, so races running side by side do not
    // share one.
    const tractor::ReplayOutcome raced = tractor::replayRun(*library, level, claim.tractor, controls);
    using Result = tractor::ReplayOutcome::Result;
    // A run that cannot be replayed passes on the replay's own reason; a lost one and one that
    // never finishes are told apart below.
    if (raced.result == Result::badRun) {
        v.reason = raced.reason;
    } else if (raced.result != Result::win) {
        v.reason = raced.result == Result::lost ? "raced again, the run is lost: " + raced.reason
                                                : "raced again, the run does not finish";
    } else {
        return wonVerdict(claim, raced.endFrame, controls);
    }
    return v;
}

}  // namespace records

#include "server/RunVerifier.h"

#include <memory>
#include <unordered_map>

#include "code/courses/CourseHash.h"
#include "code/race/RunControls.h"
#include "code/race/RunReplay.h"
#include "platform/library/Library.h"
#include "server/WebRacer.h"

namespace records {

namespace {

/// This thread's library for `dir`, read once.
pf::Library* libraryFor(const std::string& dir) {
    thread_local std::unordered_map<std::string, std::unique_ptr<pf::Library>> libraries;
    auto& slot = libraries[dir];
    if (!slot) {
        auto lib = std::make_unique<pf::Library>(dir);
        if (!lib->loadCatalogue()) return nullptr;
        slot = std::move(lib);
    }
    return slot.get();
}

}  // namespace

bool RunVerifier::ready() const { return libraryFor(assetDir_) != nullptr; }

Verdict RunVerifier::verifyWeb(const RunClaim& claim, int level, const tractor::RunControls& controls) const {
    Verdict v;
    if (!web_ || !web_->ready()) {
        v.reason = "this server cannot race runs of the browser build";
        return v;
    }
    const auto raced = web_->race(level, claim.tractor, claim.controls);
    if (!raced) {
        v.reason = "the server cannot race runs now";
    } else if (!raced->won) {
        v.reason = "raced again, the run does not win";
    } else if (raced->endFrame != controls.frames.size()) {
        v.reason = "raced again, the run is won at frame " + std::to_string(raced->endFrame) +
                   ", not at its last (" + std::to_string(controls.frames.size()) + ")";
    } else if (controls.raceMs() != claim.timeMs) {
        v.reason = "raced again, the run's time is " + std::to_string(controls.raceMs()) + " ms, not the " +
                   std::to_string(claim.timeMs) + " ms it claims";
    } else {
        v.accepted = true;
    }
    return v;
}

Verdict RunVerifier::verify(const RunClaim& claim) const {
    Verdict v;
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
    if (static_cast<std::int64_t>(controls->frames.size()) != claim.frames) {
        v.reason = "the run has " + std::to_string(controls->frames.size()) + " frames, not the " +
                   std::to_string(claim.frames) + " it claims";
        return v;
    }
    if (claim.build == "web") return verifyWeb(claim, static_cast<int>(level), *controls);
    pf::Library* library = libraryFor(assetDir_);
    if (!library) {
        v.reason = "the server cannot race runs now";
        return v;
    }
    const tractor::ReplayOutcome raced =
        tractor::replayRun(*library, static_cast<int>(level), claim.tractor, *controls);
    using Result = tractor::ReplayOutcome::Result;
    if (raced.result == Result::badRun) {
        v.reason = raced.reason;
    } else if (raced.result != Result::win) {
        v.reason = raced.result == Result::lost ? "raced again, the run is lost: " + raced.reason
                                                : "raced again, the run does not finish";
    } else if (raced.endFrame != controls->frames.size()) {
        v.reason = "raced again, the run is won at frame " + std::to_string(raced.endFrame) +
                   ", not at its last (" + std::to_string(controls->frames.size()) + ")";
    } else if (controls->raceMs() != claim.timeMs) {
        v.reason = "raced again, the run's time is " + std::to_string(controls->raceMs()) + " ms, not the " +
                   std::to_string(claim.timeMs) + " ms it claims";
    } else {
        v.accepted = true;
    }
    return v;
}

}  // namespace records

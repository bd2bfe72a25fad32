/*
 * Gathers frame timings and reports them as JSON. Each frame goes through add first; if it brought
 * up a new screen, screenShown follows before the next add, because it takes back what add has
 * just booked to the previous screen. Means and 95th percentiles cover a sliding window, while the
 * longest frame and the per-screen maxima cover the whole run.
 */
#include "web/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace web {

namespace {

void keep(std::vector<double>& v, double x) {
    if (v.size() == FrameStats::kKept) v.erase(v.begin());
    v.push_back(x);
}

double mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// Sorts its own copy, since keep relies on arrival order to drop the oldest. The index is cut down
// to a whole number: 900 values at 0.95 give 854.05, so element 854.
double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

double largest(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

}  // namespace

void FrameStats::add(double startMs, double workMs) {
    ++total_;
    if (workMs > longest_) {
        longest_ = workMs;
        longestAt_ = total_;
    }
    keep(work_, workMs);
    // Nothing counts until a first screen has been named.
    lastCounted_ = !shown_.empty() && sinceShown_ < kStartFrames;
    if (lastCounted_) {
        ++sinceShown_;
        const auto known = nextFrames_.find(shown_);
        longestBefore_ = known == nextFrames_.end() ? -1 : known->second;
        nextFrames_[shown_] = std::max(longestBefore_, workMs);
    }
    // The first frame has no predecessor, so it adds no interval.
    if (lastStartMs_ >= 0) keep(interval_, startMs - lastStartMs_);
    lastStartMs_ = startMs;
}

void FrameStats::screenShown(const std::string& name, double workMs) {
    double& longest = firstFrames_[name];
    longest = std::max(longest, workMs);
    // That frame was this screen's, not one of the last screen's next frames.
    if (lastCounted_) {
        // If the longest was 12 ms and this frame made it 40, 12 goes back; with no earlier entry,
        // the screen's entry is removed.
        if (longestBefore_ < 0) {
            nextFrames_.erase(shown_);
        } else {
            nextFrames_[shown_] = longestBefore_;
        }
        // Cleared so that a second call for the same frame cannot undo anything under the new
        // name.
        lastCounted_ = false;
    }
    shown_ = name;
    sinceShown_ = 0;
}

std::string FrameStats::json(std::uint64_t drawn) const {
    char text[360];
    std::snprintf(text, sizeof text,
                  "{\"frames\":%zu,\"drawn\":%llu,\"workMeanMs\":%.2f,\"workP95Ms\":%.2f,\"workMaxMs\":%.2f,"
                  "\"intervalMeanMs\":%.2f,\"intervalP95Ms\":%.2f,\"intervalMaxMs\":%.2f,\"firstWorkMaxMs\":%"
                  ".2f,\"firstWorkMaxAt\":%zu}",
                  total_, static_cast<unsigned long long>(drawn), mean(work_), quantile(work_, 0.95),
                  largest(work_), mean(interval_), quantile(interval_, 0.95), largest(interval_), longest_,
                  longestAt_);
    std::string out(text);
    // Drops the closing brace so the two per-screen objects can join; the return puts it back.
    out.pop_back();
    auto byScreen = [&out](const char* field, const std::map<std::string, double>& frames) {
        out += std::string(",\"") + field + "\":{";
        bool first = true;
        for (const auto& [name, ms] : frames) {
            char entry[96];
            // Screen names are the catalogue's symbol names: letters and digits only.
            std::snprintf(entry, sizeof entry, "%s\"%s\":%.2f", first ? "" : ",", name.c_str(), ms);
            out += entry;
            first = false;
        }
        out += "}";
    };
    byScreen("firstFrames", firstFrames_);
    byScreen("nextFrames", nextFrames_);
    return out + "}";
}

}  // namespace web

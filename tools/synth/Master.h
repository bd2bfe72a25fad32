#pragma once

#include <cstddef>
#include <functional>

#include "tools/synth/Dsp.h"

namespace synth {

/// Mixes src into dst from sample `at` on, growing dst when needed.
void mixInto(Buffer& dst, const Buffer& src, std::size_t at, float gain = 1);

/// A render longer than one loop period, folded so what rings past the end sounds at the
/// start: played end to end, the result is one continuous signal.
Buffer fold(const Buffer& render, std::size_t period);

/// Runs a filter chain over a loop so that its output is itself a seamless loop: the loop
/// is fed twice and the second pass kept, so the filters' memory at the start is what the
/// end leaves behind. The chain is asked for sample 0, 1, ... period - 1, twice.
Buffer filterLoop(std::size_t period, const std::function<float(std::size_t)>& chain);

/// Scales to the given peak (linear, below 1 so nothing clips).
void normalize(Buffer& b, double peak);

/// Holds the peaks of a loop under `ceiling` by turning the gain down just ahead of them
/// (2 ms) and back up slowly (80 ms), around the loop so its seam stays clean.
void limitLoop(Buffer& loop, int rate, double ceiling);

/// Linear fades over the first and last samples, so a one-shot starts and ends at rest.
void fadeEdges(Buffer& b, std::size_t in, std::size_t out);

/// Takes out any constant offset and rumble below 20 Hz (one-shots).
void removeDc(Buffer& b, int rate);

/// A loop prefixed with its own last `preroll` samples, faded in: started at `preroll`
/// and repeated from there, it never jumps; started at 0 it does not click.
Buffer withPreroll(const Buffer& loop, std::size_t preroll);

}  // namespace synth

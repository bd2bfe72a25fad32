#pragma once

#include <string>

#include "tools/synth/Dsp.h"

namespace synth {

/// Writes 16-bit PCM mono; samples are clamped to [-1, 1]. False when the file cannot be written.
bool writeWav(const std::string& path, const Buffer& samples, int rate);

}  // namespace synth

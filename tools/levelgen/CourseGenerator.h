#pragma once

#include <string>
#include <vector>

#include "code/courses/LevelStore.h"
#include "tools/levelgen/LevelTable.h"

namespace levelgen {

struct GeneratedLevel {
    std::vector<tractor::LevelRecord> records;
    tractor::StartPoint start;          ///< pixels, 30 per metre
    std::vector<std::string> problems;  ///< figures the course fails to keep; empty when all hold
    std::vector<std::string> notes;     ///< what the generator did, for whoever retunes it
};

/// Lays out level n (1..10 from the level table, 11..20 from the Harvest table).
/// Deterministic: the same table gives the same records, bit for bit.
GeneratedLevel generateLevel(int n);

/// The same from a row given by the caller, for trying out a retuned row.
GeneratedLevel generateLevel(int n, const LevelParams& params);

/// Compares a finished level with its figures; one line per figure missed.
std::vector<std::string> checkFigures(const std::vector<tractor::LevelRecord>& records,
                                      const LevelFigures& figures);

}  // namespace levelgen

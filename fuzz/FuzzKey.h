#pragma once

#include "platform/backend/store/SealedValues.h"

namespace tractor::fuzz {

/// The key the store target opens files with and its seeds are sealed under.
inline pf::sealed::Key fuzzKey() {
    pf::sealed::Key k;
    k.fill(7);
    return k;
}

/// The store target's first byte: which reader the rest goes to.
enum StoreMode : unsigned char { records = 0, sealedFile = 1 };

/// The folder target's first byte: which of the player's files the rest is.
enum FolderFile : unsigned char { keysIni = 0, windowIni = 1, gamepadMappings = 2 };

}  // namespace tractor::fuzz

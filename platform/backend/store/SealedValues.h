#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/backend/Store.h"

namespace pf {

/// The content of the store's data file: every value, sealed with authenticated encryption
/// (XChaCha20-Poly1305, a fresh random nonce per seal) under the install's key. Both
/// functions take any bytes at all: what they read comes from a file that anyone with
/// access to the disk may have changed.
namespace sealed {

constexpr std::size_t kKeyBytes = 32;
using Key = std::array<unsigned char, kKeyBytes>;
using Bytes = std::vector<unsigned char>;

/// The progress needs a few hundred bytes and the recorded runs of the best times up to
/// about 80 KiB a level; a file far larger is not ours.
constexpr std::size_t kMaxFileBytes = 4 << 20;

/// The values as a record set: count, then per entry key length, key, value length,
/// value (lengths as 32-bit big-endian).
Bytes serialise(const StoreBatch& values);
/// All or nothing: a malformed record set yields none.
std::optional<StoreBatch> parse(const Bytes& records);

/// The data file's bytes for these values. Needs the crypto library started.
Bytes seal(const StoreBatch& values, const Key& key);
/// The values of a data file; none when it is not one sealed under this key, is cut
/// short, altered, or holds a malformed record set.
std::optional<StoreBatch> open(const Bytes& file, const Key& key);

}  // namespace sealed
}  // namespace pf

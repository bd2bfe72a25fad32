/*
 * Turns a map of values into the bytes of an encrypted file and back. seal() serialises the map,
 * encrypts it and lays out magic, nonce, ciphertext and tag; open() checks size and magic,
 * decrypts, and hands the result to parse(). Nothing is parsed until the tag has been verified.
 */
#include "platform/backend/store/SealedValues.h"

#include <sodium.h>

#include <cstring>

namespace pf::sealed {

namespace {

// Key is sized by our own constant, while the library reads and writes its own count of bytes
// through the bare pointer.
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == kKeyBytes);

/// Start of the data file; also bound into the seal, so a file of another format or
/// version never opens.
constexpr unsigned char kMagic[4] = {'T', 'R', 'S', 1};
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// Highest byte first: 258 becomes 0, 0, 1, 2.
void putU32(Bytes& out, std::size_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>((v >> shift) & 0xff));
}

bool getU32(const Bytes& in, std::size_t& pos, std::size_t& v) {
    // Relies on pos never passing in.size(); otherwise the unsigned subtraction would wrap.
    // parse() keeps to this by checking each length before moving pos.
    if (in.size() - pos < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | in[pos++];
    return true;
}

}  // namespace

Bytes serialise(const StoreBatch& values) {
    Bytes out;
    putU32(out, values.size());
    for (const auto& [key, value] : values) {
        putU32(out, key.size());
        out.insert(out.end(), key.begin(), key.end());
        putU32(out, value.size());
        out.insert(out.end(), value.begin(), value.end());
    }
    return out;
}

std::optional<StoreBatch> parse(const Bytes& in) {
    std::size_t pos = 0, count = 0;
    StoreBatch values;
    if (!getU32(in, pos, count)) return std::nullopt;
    // count comes from the input, so nothing is reserved from it; one too large ends at the first
    // missing length.
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t keyLen = 0, valueLen = 0;
        if (!getU32(in, pos, keyLen) || in.size() - pos < keyLen) return std::nullopt;
        std::string key(in.begin() + static_cast<std::ptrdiff_t>(pos),
                        in.begin() + static_cast<std::ptrdiff_t>(pos + keyLen));
        pos += keyLen;
        if (!getU32(in, pos, valueLen) || in.size() - pos < valueLen) return std::nullopt;
        values[key].assign(in.begin() + static_cast<std::ptrdiff_t>(pos),
                           in.begin() + static_cast<std::ptrdiff_t>(pos + valueLen));
        pos += valueLen;
    }
    // Bytes left after the last entry make the whole set malformed.
    if (pos != in.size()) return std::nullopt;
    return values;
}

Bytes seal(const StoreBatch& values, const Key& key) {
    Bytes plain = serialise(values);
    Bytes file(kMagic, kMagic + sizeof kMagic);
    // Full size first, since nonce points into this buffer and growing it later could move it. An
    // empty map serialises to 4 bytes, giving 4 + 24 + 4 + 16 = 48.
    file.resize(sizeof kMagic + kNonceBytes + plain.size() + kTagBytes);
    unsigned char* nonce = file.data() + sizeof kMagic;
    randombytes_buf(nonce, kNonceBytes);
    unsigned long long sealedLen = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceBytes, &sealedLen, plain.data(), plain.size(),
                                               kMagic, sizeof kMagic, nullptr, nonce, key.data());
    sodium_memzero(plain.data(), plain.size());
    file.resize(sizeof kMagic + kNonceBytes + static_cast<std::size_t>(sealedLen));
    return file;
}

std::optional<StoreBatch> open(const Bytes& file, const Key& key) {
    // The lower bound keeps both length subtractions below from wrapping.
    if (file.size() < sizeof kMagic + kNonceBytes + kTagBytes || file.size() > kMaxFileBytes)
        return std::nullopt;
    if (std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    const unsigned char* nonce = file.data() + sizeof kMagic;
    const unsigned char* sealedPart = nonce + kNonceBytes;
    const std::size_t sealedLen = file.size() - sizeof kMagic - kNonceBytes;
    Bytes plain(sealedLen - kTagBytes);
    unsigned long long plainLen = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &plainLen, nullptr, sealedPart, sealedLen,
                                                   kMagic, sizeof kMagic, nonce, key.data()) != 0) {
        return std::nullopt;
    }
    plain.resize(static_cast<std::size_t>(plainLen));
    auto values = parse(plain);
    // Wiped whether or not parse() succeeded.
    sodium_memzero(plain.data(), plain.size());
    return values;
}

}  // namespace pf::sealed

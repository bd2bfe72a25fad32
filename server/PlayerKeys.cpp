/*
 * Makes players' ids and secrets with libsodium, hashes secrets for storage and compares them. If
 * the library cannot start, the keys and hashes come back empty, so callers must check for that.
 */
#include "server/PlayerKeys.h"

#include <sodium.h>

#include <vector>

namespace records {

namespace {

std::string hex(const unsigned char* bytes, std::size_t n) {
    std::string out(n * 2, '0');
    // sodium_bin2hex also writes a closing zero, hence the extra one in the length; it lands on
    // the string's own terminator.
    sodium_bin2hex(out.data(), out.size() + 1, bytes, n);
    return out;
}

std::string randomHex(std::size_t n) {
    std::vector<unsigned char> bytes(n);
    randombytes_buf(bytes.data(), n);
    return hex(bytes.data(), n);
}

bool isHex(const std::string& text, std::size_t length) {
    if (text.size() != length) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Keeps the stored hashes apart from any other use of the same hash.
constexpr unsigned char kContext[] = "tractor-race records player secret v1";

}  // namespace

PlayerKeys PlayerKeys::make() {
    // sodium_init may be called again: it returns 1 when already started, and only a negative
    // result is a failure.
    if (sodium_init() < 0) return {};
    return {randomHex(16), randomHex(32)};
}

std::string PlayerKeys::hashOf(const std::string& secret) {
    if (sodium_init() < 0) return {};
    unsigned char digest[32];
    // kContext goes in as the key, without its closing zero. Changing its text would stop every
    // stored hash from matching.
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(secret.data()),
                       secret.size(), kContext, sizeof kContext - 1);
    return hex(digest, sizeof digest);
}

bool PlayerKeys::matches(const std::string& secret, const std::string& hash) {
    const std::string computed = hashOf(secret);
    // Sizes are compared first because sodium_memcmp reads the same count from both sides. An
    // empty computed hash, from a failed start, matches nothing, not even an empty stored one.
    return computed.size() == hash.size() && !computed.empty() &&
           sodium_memcmp(computed.data(), hash.data(), computed.size()) == 0;
}

bool PlayerKeys::isId(const std::string& text) { return isHex(text, 32); }
bool PlayerKeys::isSecret(const std::string& text) { return isHex(text, 64); }

}  // namespace records

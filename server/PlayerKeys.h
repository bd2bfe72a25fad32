#pragma once

#include <string>

namespace records {

/// A player's anonymous identity: an id anyone may see and a secret only the device
/// knows. The server keeps only a hash of the secret, so a copy of its database cannot be
/// used to send runs in a player's name.
struct PlayerKeys {
    std::string id;
    std::string secret;

    /// Fresh random keys: 16 bytes of id and 32 of secret, as hex.
    static PlayerKeys make();
    /// The hash kept for a secret (hex). The secret is random and long, so a fast keyed
    /// hash is enough: there is nothing to guess.
    static std::string hashOf(const std::string& secret);
    /// Whether `secret` is the one whose hash is `hash`, in time that does not depend on
    /// where they differ.
    static bool matches(const std::string& secret, const std::string& hash);
    /// Whether text has the form of an id (32 lower-case hex digits) or a secret (64).
    static bool isId(const std::string& text);
    static bool isSecret(const std::string& text);
};

}  // namespace records

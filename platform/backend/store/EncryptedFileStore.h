#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Store.h"

namespace pf {

/// The store on disk: every value in one file, sealed with authenticated encryption
/// (XChaCha20-Poly1305, a fresh random nonce per write) under a random key of this
/// install, which lives in a file of its own readable by the owner alone.
///
/// Everything is read once when the store is made; each set() rewrites the whole file
/// atomically (temporary file, fsync, rename, fsync of the directory), so a crash at any
/// moment leaves either the old or the new content. A file that is missing, cut short,
/// altered or sealed under another key reads as empty, as does everything when the key
/// file is gone: the game then starts from its defaults, and the next write seals the
/// values anew under a new key.
class EncryptedFileStore : public Store {
public:
    static constexpr const char* kDataFile = "progress.dat";
    static constexpr const char* kKeyFile = "store.key";
    /// The suffix of the file a write is prepared in before it replaces the old one.
    static constexpr const char* kTempSuffix = ".tmp";

    /// Keeps its files in dir, which is created (owner-only) when missing. Creates no
    /// file before the first set().
    explicit EncryptedFileStore(std::filesystem::path dir);
    ~EncryptedFileStore() override;
    EncryptedFileStore(const EncryptedFileStore&) = delete;
    EncryptedFileStore& operator=(const EncryptedFileStore&) = delete;

    std::optional<std::vector<std::uint8_t>> get(const std::string& key) override;
    bool set(const std::string& key, const std::vector<std::uint8_t>& value) override;

    std::filesystem::path dataPath() const { return dir_ / kDataFile; }
    std::filesystem::path keyPath() const { return dir_ / kKeyFile; }

private:
    static constexpr std::size_t kKeyBytes = 32;
    bool readKey();
    bool makeKey();
    void readData();
    bool writeData();

    std::filesystem::path dir_;
    std::map<std::string, std::vector<std::uint8_t>> values_;
    std::array<unsigned char, kKeyBytes> key_{};
    bool haveKey_ = false;
    /// False when the crypto library could not start: values then live for the run only.
    bool cryptoReady_ = false;
};

}  // namespace pf

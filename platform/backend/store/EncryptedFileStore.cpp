/*
 * Holds all values in memory in values_ and mirrors the whole map to one encrypted file. The
 * constructor loads it: start the library, make and lock the directory, read the key, then the
 * data that the key opens. After that get() answers from memory alone, while write() merges into
 * memory, seals everything and replaces the file. Two flags steer this: saving_ starts true and is
 * only ever turned off, and haveKey_ tells whether key_ holds a key that is also on disk.
 */
#include "platform/backend/store/EncryptedFileStore.h"

#include <sodium.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace pf {

namespace {

using Status = StoreDirectory::Read::Status;
/// Group and others may do nothing with the key.
constexpr unsigned kNotOwnerBits = 077;

}  // namespace

EncryptedFileStore::EncryptedFileStore(std::filesystem::path dir, Reporter report)
    : files_(std::move(dir)), report_(std::move(report)) {
    openFiles();
}

// sodium_memzero is used because a plain memset on memory about to die may be optimised away.
EncryptedFileStore::~EncryptedFileStore() { sodium_memzero(key_.data(), key_.size()); }

void EncryptedFileStore::say(const std::string& message) const {
    if (report_) {
        report_(message);
    } else {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

void EncryptedFileStore::stopSaving(const std::string& why) {
    // Only the first reason is told; later calls find saving_ already false.
    if (!saving_) return;
    saving_ = false;
    say(why + "; progress will not be saved this run");
}

void EncryptedFileStore::openFiles() {
    const std::string dir = files_.path().string();
    // sodium_init gives 1 when the library was already started, so only a negative result is a
    // failure.
    if (sodium_init() < 0) {
        stopSaving("cannot start the encryption library");
        return;
    }
    std::string error;
    if (!files_.create(error)) {
        stopSaving("cannot use " + dir + " for saved progress (" + error + ")");
        return;
    }
    switch (files_.lock(error)) {
        case StoreDirectory::Lock::Held:
            // Leftovers are removed only under the lock: without it, they could belong to a write
            // the other copy is making.
            files_.removeStaleTemps(kDataFile);
            files_.removeStaleTemps(kKeyFile);
            break;
        case StoreDirectory::Lock::Busy:
            // The other copy saves; this one still plays from the same progress.
            stopSaving("another copy of the game is using " + dir);
            break;
        case StoreDirectory::Lock::Failed:
            stopSaving("cannot lock " + dir + " (" + error + ")");
            // Unlike Busy, this returns before reading, so the run starts with no values.
            return;
    }
    readKey();
    // Stops here when the key was unreadable, so readData() does not go on to report the data as
    // damaged for want of a key. While saving is on, a missing key still leads there, and data
    // without its key is moved aside.
    if (!saving_ && !haveKey_) return;
    readData();
}

void EncryptedFileStore::readKey() {
    auto r = files_.read(kKeyFile, sealed::kKeyBytes);
    switch (r.status) {
        case Status::Missing:
            return;
        case Status::Unreadable:
            stopSaving("cannot read " + keyPath().string() + " (" + r.error + "); it is left as it is");
            return;
        case Status::TooLarge:
            damaged(kKeyFile, "it is not a key");
            return;
        case Status::Ok:
            break;
    }
    // Mode 0600 gives 0 here and passes; 0640 leaves 040 and is refused, whatever the length.
    if (r.mode & kNotOwnerBits) {
        // Anyone who could read it could read and forge the progress: not a key to trust.
        damaged(kKeyFile, "other users may read it");
    } else if (r.bytes.size() != sealed::kKeyBytes) {
        damaged(kKeyFile, "it is not a key");
    } else {
        std::memcpy(key_.data(), r.bytes.data(), sealed::kKeyBytes);
        haveKey_ = true;
    }
    // Reached by the accepted and both refused cases, so the buffer read from disk is wiped in
    // each.
    sodium_memzero(r.bytes.data(), r.bytes.size());
}

void EncryptedFileStore::readData() {
    auto r = files_.read(kDataFile, sealed::kMaxFileBytes);
    switch (r.status) {
        case Status::Missing:
            return;
        case Status::Unreadable:
            stopSaving("cannot read " + dataPath().string() + " (" + r.error + "); it is left as it is");
            return;
        case Status::TooLarge:
            damaged(kDataFile, "it is too large");
            return;
        case Status::Ok:
            break;
    }
    if (!haveKey_) {
        damaged(kDataFile, "its key is missing");
        return;
    }
    auto values = sealed::open(r.bytes, key_);
    if (!values) {
        damaged(kDataFile, "it does not open with this install's key");
        return;
    }
    // Until this line values_ is empty, and get() then finds nothing.
    values_ = std::move(*values);
}

void EncryptedFileStore::damaged(const std::string& name, const std::string& why) {
    const std::string path = (files_.path() / name).string();
    // Only the copy holding the lock moves anything; another copy just plays from defaults.
    if (saving_) {
        const std::string aside = files_.moveAside(name);
        if (aside.empty()) {
            // The file is still in its place, so saving stops before a later write could replace
            // it.
            stopSaving(path + " is damaged (" + why + ") and cannot be moved aside");
            return;
        }
        say(path + " is damaged (" + why + "); moved aside as " + aside + ", starting from the defaults");
    } else {
        say(path + " is damaged (" + why + "); starting from the defaults");
    }
}

std::optional<std::vector<std::uint8_t>> EncryptedFileStore::get(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool EncryptedFileStore::makeKey(std::string& error) {
    crypto_aead_xchacha20poly1305_ietf_keygen(key_.data());
    StoreDirectory::Bytes bytes(key_.begin(), key_.end());
    // The key must reach the disk before any data is sealed with it. On failure haveKey_ stays
    // false, and the next write() makes a fresh key.
    haveKey_ = files_.replace(kKeyFile, bytes, error);
    sodium_memzero(bytes.data(), bytes.size());
    return haveKey_;
}

bool EncryptedFileStore::write(const StoreBatch& batch) {
    // Merged before the saving check, so get() returns new values even in a run that does not
    // save.
    for (const auto& [key, value] : batch) values_[key] = value;
    if (!saving_) return false;
    std::string error;
    bool ok = haveKey_ || makeKey(error);
    if (ok) {
        const sealed::Bytes file = sealed::seal(values_, key_);
        // A file the next start would refuse as not ours must never replace a good one.
        if (file.size() > sealed::kMaxFileBytes) {
            ok = false;
            error = "the progress would take " + std::to_string(file.size()) + " bytes, more than a save may";
        } else {
            ok = files_.replace(kDataFile, file, error);
        }
    }
    // Only the first failure is told, but saving_ stays on and every later write() tries again.
    if (!ok && !failureTold_) {
        failureTold_ = true;
        say("cannot save progress in " + files_.path().string() + " (" + error + ")");
    }
    return ok;
}

}  // namespace pf

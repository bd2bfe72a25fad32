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

EncryptedFileStore::EncryptedFileStore(std::filesystem::path dir, Reporter report, Options options)
    : calls_(options.calls ? *options.calls : FileCalls::system()),
      files_(std::move(dir), calls_),
      report_(std::move(report)) {
    if (!options.readOnlyBecause.empty()) stopSaving(options.readOnlyBecause);
    openFiles();
    if (options.background && saving_) queue_ = std::make_unique<SaveQueue>();
}

EncryptedFileStore::~EncryptedFileStore() {
    // Quitting waits for the last save.
    queue_.reset();
    sodium_memzero(key_.data(), key_.size());
    sodium_memzero(keyToWrite_.data(), keyToWrite_.size());
}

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
    if (sodium_init() < 0) {
        stopSaving("cannot start the encryption library");
        return;
    }
    std::string error;
    if (!files_.create(error)) {
        stopSaving("cannot use " + dir + " for saved progress (" + error + ")");
        return;
    }
    if (saving_) {
        switch (files_.lock(error)) {
            case StoreDirectory::Lock::Held:
                files_.removeStaleTemps(kDataFile);
                files_.removeStaleTemps(kPreviousFile);
                files_.removeStaleTemps(kKeyFile);
                break;
            case StoreDirectory::Lock::Busy:
                // The other copy saves; this one still plays from the same progress.
                stopSaving("another copy of the game is using " + dir);
                break;
            case StoreDirectory::Lock::Failed:
                // A read-only folder, or a lock file that is not one: what is there still
                // reads, and nothing is changed.
                stopSaving("cannot lock " + dir + " (" + error + ")");
                break;
        }
    }
    readKey();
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
            damaged(kKeyFile, "it is not a key", "starting from the defaults");
            return;
        case Status::Ok:
            break;
    }
    if (r.bytes.size() != sealed::kKeyBytes) {
        damaged(kKeyFile, "it is not a key", "starting from the defaults");
    } else {
        std::memcpy(key_.data(), r.bytes.data(), sealed::kKeyBytes);
        haveKey_ = true;
    }
    sodium_memzero(r.bytes.data(), r.bytes.size());
    if (!haveKey_ || !(r.mode & kNotOwnerBits)) return;
    // Some file systems show every file as readable by all (FAT, exFAT, SMB, some mounts):
    // that is a reason to make the key private again, never to throw the progress away.
    std::string error;
    if (saving_ && files_.makePrivate(kKeyFile, error)) {
        say(keyPath().string() + " could be read by other users; it is readable by you alone again");
    } else {
        say(keyPath().string() + " can be read by other users" +
            (saving_ ? " and cannot be made private (" + error + ")" : "") +
            ": anyone who can read it can read and change your saved progress");
    }
}

std::optional<StoreBatch> EncryptedFileStore::openData(const StoreDirectory::Read& r,
                                                       std::string& why) const {
    if (r.status == Status::TooLarge) {
        why = "it is too large";
        return std::nullopt;
    }
    if (!haveKey_) {
        why = "its key is missing";
        return std::nullopt;
    }
    auto values = sealed::open(r.bytes, key_);
    if (!values) why = "it does not open with this install's key";
    return values;
}

void EncryptedFileStore::readData() {
    auto r = files_.read(kDataFile, sealed::kMaxFileBytes);
    if (r.status == Status::Unreadable) {
        stopSaving("cannot read " + dataPath().string() + " (" + r.error + "); it is left as it is");
        return;
    }
    std::string dataWhy;
    const bool dataThere = r.status != Status::Missing;
    if (dataThere) {
        if (auto values = openData(r, dataWhy)) {
            values_ = std::move(*values);
            current_ = std::move(r.bytes);
            return;
        }
    }
    // The newest save is damaged or gone (a kill between the two renames of a save never
    // leaves it so): the one before it is the player's progress now.
    auto previous = files_.read(kPreviousFile, sealed::kMaxFileBytes);
    const std::string previousPath = (files_.path() / kPreviousFile).string();
    if (!dataThere && previous.status == Status::Missing) return;
    std::string previousWhy;
    auto values = previous.status == Status::Missing || previous.status == Status::Unreadable
                      ? std::nullopt
                      : openData(previous, previousWhy);
    if (values) {
        const std::string then = "playing from the save before it (" + previousPath + ")";
        if (dataThere) {
            damaged(kDataFile, dataWhy, then);
        } else {
            say(dataPath().string() + " is missing; " + then);
        }
        values_ = std::move(*values);
        current_ = std::move(previous.bytes);
        return;
    }
    const bool previousThere = previous.status == Status::Ok || previous.status == Status::TooLarge;
    if (dataThere) damaged(kDataFile, dataWhy, previousThere ? "" : "starting from the defaults");
    if (previous.status == Status::Unreadable) {
        stopSaving("cannot read " + previousPath + " (" + previous.error + "); it is left as it is");
    } else if (previousThere) {
        damaged(kPreviousFile, previousWhy + ", as the save before it", "starting from the defaults");
    }
}

void EncryptedFileStore::damaged(const std::string& name, const std::string& why, const std::string& then) {
    const std::string path = (files_.path() / name).string();
    const std::string tail = then.empty() ? "" : ", " + then;
    // Only the copy holding the lock moves anything; another copy just plays from what it can.
    if (saving_) {
        const std::string aside = files_.moveAside(name);
        if (aside.empty()) {
            stopSaving(path + " is damaged (" + why + ") and cannot be moved aside");
            return;
        }
        say(path + " is damaged (" + why + "); moved aside as " + aside + tail);
    } else {
        say(path + " is damaged (" + why + ")" + tail);
    }
}

std::optional<std::vector<std::uint8_t>> EncryptedFileStore::get(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void EncryptedFileStore::makeKey() {
    crypto_aead_xchacha20poly1305_ietf_keygen(key_.data());
    haveKey_ = true;
    keyToWrite_.assign(key_.begin(), key_.end());
}

bool EncryptedFileStore::commit(const sealed::Bytes& file) {
    std::string error;
    bool ok = true;
    // A save sealed under a key that never reached the disk would not open next time.
    if (!keyToWrite_.empty()) {
        ok = files_.replace(kKeyFile, keyToWrite_, error);
        if (ok) {
            sodium_memzero(keyToWrite_.data(), keyToWrite_.size());
            keyToWrite_.clear();
        }
    }
    // The save on disk becomes the one before; only then is it replaced, so that whenever
    // the process stops, one of the two names holds the old save or the new one whole.
    if (ok && !current_.empty()) ok = files_.replace(kPreviousFile, current_, error);
    if (ok) ok = files_.replace(kDataFile, file, error);
    if (ok) {
        current_ = file;
    } else if (!failureTold_) {
        failureTold_ = true;
        say("cannot save progress in " + files_.path().string() + " (" + error + ")");
    }
    return ok;
}

bool EncryptedFileStore::write(const StoreBatch& batch) {
    for (const auto& [key, value] : batch) values_[key] = value;
    if (!saving_) return false;
    if (!haveKey_) makeKey();
    sealed::Bytes file = sealed::seal(values_, key_);
    // A file the next start would refuse as not ours must never replace a good one.
    if (file.size() > sealed::kMaxFileBytes) {
        say("cannot save progress in " + files_.path().string() + " (the progress would take " +
            std::to_string(file.size()) + " bytes, more than a save may)");
        return false;
    }
    if (!queue_) return commit(file);
    queue_->post([this, file = std::move(file)] { return commit(file); });
    return true;
}

bool EncryptedFileStore::flush() { return queue_ ? queue_->wait() : saving_; }

}  // namespace pf

#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Store.h"
#include "platform/backend/store/SealedValues.h"
#include "platform/backend/store/StoreDirectory.h"

namespace pf {

/// The store on disk: every value in one sealed file (SealedValues.h) under a random key
/// of this install, which lives in a file of its own readable by the owner alone.
///
/// Everything is read once when the store is made; each write() replaces the whole data
/// file in one rename (StoreDirectory::replace), so a kill at any moment leaves either the
/// old values or the new ones. The directory is locked for the store's life.
///
/// What it finds decides whether this run saves:
/// - nothing there: a first start; the first write makes the key and the data file;
/// - a file that is there but cannot be read, or another copy of the game holding the
///   lock: everything is left exactly as it is and this run does not save, so the
///   progress is back once the cause is mended;
/// - a file that reads but does not open (cut short, altered, sealed under another key,
///   a key file others may read): it is moved aside as name.damaged-<time> and the run
///   starts from the defaults.
/// Each of these, and the first failed write, is told once through the reporter.
class EncryptedFileStore : public Store {
public:
    static constexpr const char* kDataFile = "progress.dat";
    static constexpr const char* kKeyFile = "store.key";

    using Reporter = std::function<void(const std::string& message)>;

    /// Keeps its files in dir, created owner-only when missing. Creates nothing but the
    /// lock file before the first write. Without a reporter, messages go to stderr.
    explicit EncryptedFileStore(std::filesystem::path dir, Reporter report = {});
    ~EncryptedFileStore() override;
    EncryptedFileStore(const EncryptedFileStore&) = delete;
    EncryptedFileStore& operator=(const EncryptedFileStore&) = delete;

    std::optional<std::vector<std::uint8_t>> get(const std::string& key) override;
    bool write(const StoreBatch& batch) override;

    /// False when this run keeps its values in memory only (see above).
    bool saving() const { return saving_; }

    std::filesystem::path dataPath() const { return files_.path() / kDataFile; }
    std::filesystem::path keyPath() const { return files_.path() / kKeyFile; }
    /// The file layer, for tests that stop a write part-way.
    StoreDirectory& files() { return files_; }

private:
    void openFiles();
    void readKey();
    void readData();
    bool makeKey(std::string& error);
    /// The run goes on without saving, for this reason.
    void stopSaving(const std::string& why);
    void damaged(const std::string& name, const std::string& why);
    void say(const std::string& message) const;

    StoreDirectory files_;
    Reporter report_;
    StoreBatch values_;
    sealed::Key key_{};
    bool haveKey_ = false;
    bool saving_ = true;
    bool failureTold_ = false;
};

}  // namespace pf

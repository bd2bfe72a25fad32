#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Store.h"
#include "platform/backend/store/SaveQueue.h"
#include "platform/backend/store/SealedValues.h"
#include "platform/backend/store/StoreDirectory.h"

namespace pf {

/// The store on disk: every value in one sealed file (SealedValues.h) under a random key
/// of this install, which lives in a file of its own readable by the owner alone.
///
/// Everything is read once when the store is made; each write() replaces the whole data
/// file in one rename (StoreDirectory::replace), so a kill at any moment leaves either the
/// old values or the new ones. The save before it is kept beside it, written the same
/// way. The directory is locked for the store's life; only the copy holding it writes.
///
/// What it finds decides whether this run saves:
/// - nothing there: a first start; the first write makes the key and the data file;
/// - a file that is there but cannot be read, another copy of the game holding the lock,
///   or a lock that cannot be taken (a read-only folder): everything is left exactly as it
///   is, what can be read is played from and this run does not save, so the progress is
///   back once the cause is mended;
/// - a key others may read: it is made private again where the file system lets it, and
///   the player is told either way; the progress is kept;
/// - a data file that reads but does not open (cut short, altered, sealed under another
///   key): it is moved aside as name.damaged-<time> and the run plays from the save before
///   it, or from the defaults when that does not open either.
/// Each of these, and the first failed write, is told once through the reporter.
class EncryptedFileStore : public Store {
public:
    static constexpr const char* kDataFile = "progress.dat";
    static constexpr const char* kPreviousFile = "progress.dat.previous";
    static constexpr const char* kKeyFile = "store.key";

    using Reporter = std::function<void(const std::string& message)>;

    struct Options {
        /// Saves run on a thread of their own: write() returns at once, flush() waits.
        bool background = false;
        /// When not empty, the run reads but never writes, for this reason (the browser's
        /// second tab, a browser storage that could not be read).
        std::string readOnlyBecause;
        /// The system calls of its file writes; must outlive the store. Tests replace them.
        FileCalls* calls = nullptr;
    };

    /// Keeps its files in dir, created owner-only when missing. Creates nothing but the
    /// lock file before the first write. Without a reporter, messages go to stderr; with
    /// background saves, the reporter is also called from their thread.
    EncryptedFileStore(std::filesystem::path dir, Reporter report, Options options);
    explicit EncryptedFileStore(std::filesystem::path dir, Reporter report = {})
        : EncryptedFileStore(std::move(dir), std::move(report), Options{}) {}
    ~EncryptedFileStore() override;
    EncryptedFileStore(const EncryptedFileStore&) = delete;
    EncryptedFileStore& operator=(const EncryptedFileStore&) = delete;

    std::optional<std::vector<std::uint8_t>> get(const std::string& key) override;
    /// With background saves, true when the save was handed over (see flush()).
    bool write(const StoreBatch& batch) override;
    /// Waits for the saves handed over; whether the last one was kept.
    bool flush();

    /// False when this run keeps its values in memory only (see above).
    bool saving() const override { return saving_; }
    /// Background saves finished so far.
    int savesFinished() const { return queue_ ? queue_->finished() : 0; }

    std::filesystem::path dataPath() const { return files_.path() / kDataFile; }
    std::filesystem::path keyPath() const { return files_.path() / kKeyFile; }

private:
    void openFiles();
    void readKey();
    void readData();
    /// The values of a data file read whole; none, with why, when it does not open.
    std::optional<StoreBatch> openData(const StoreDirectory::Read& r, std::string& why) const;
    void makeKey();
    /// Writes what a save needs: the key when it is new, the save before, the new one.
    /// Runs on the saving thread when there is one; touches only the files.
    bool commit(const sealed::Bytes& file);
    /// The run goes on without saving, for this reason.
    void stopSaving(const std::string& why);
    void damaged(const std::string& name, const std::string& why, const std::string& then);
    void say(const std::string& message) const;

    FileCalls& calls_;
    StoreDirectory files_;
    Reporter report_;
    StoreBatch values_;
    sealed::Key key_{};
    bool haveKey_ = false;
    bool saving_ = true;
    // What commit() keeps between saves; the saving thread's alone once saves begin.
    sealed::Bytes keyToWrite_;
    /// The data file on disk, known to open: the next save keeps it as the one before.
    sealed::Bytes current_;
    bool failureTold_ = false;
    std::unique_ptr<SaveQueue> queue_;
};

}  // namespace pf

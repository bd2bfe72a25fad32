#pragma once

#include <memory>
#include <string>

#include "platform/backend/Store.h"

namespace pf {

/// The encrypted store of the desktop, kept in the browser: its files live in a folder of
/// Emscripten's IndexedDB file system (IDBFS), which the page mounts and fills from the
/// browser's database before the game starts (web/pre.js). Each write is copied out to
/// the database at once: otherwise it would live in memory only, and a closed tab would
/// lose the player's progress.
class IdbfsStore : public Store {
public:
    /// inner keeps its files somewhere under the mounted folder.
    explicit IdbfsStore(std::unique_ptr<Store> inner);

    std::optional<std::vector<std::uint8_t>> get(const std::string& key) override;
    bool write(const StoreBatch& batch) override;
    bool saving() const override { return inner_->saving(); }

private:
    std::unique_ptr<Store> inner_;
};

/// Starts copying the mounted folder out to the browser's database. Copies asked for
/// while one runs are folded into one more after it, so the last write always reaches
/// the database.
void syncIdbfs();

}  // namespace pf

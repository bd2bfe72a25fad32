#include "platform/backend/web/IdbfsStore.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace pf {

IdbfsStore::IdbfsStore(std::unique_ptr<Store> inner) : inner_(std::move(inner)) {}

std::optional<std::vector<std::uint8_t>> IdbfsStore::get(const std::string& key) { return inner_->get(key); }

bool IdbfsStore::write(const StoreBatch& batch) {
    const bool kept = inner_->write(batch);
    // A run that does not save leaves the browser's copy as it found it.
    if (inner_->saving()) syncIdbfs();
    return kept;
}

void syncIdbfs() {
    // tractorSync (web/pre.js) keeps one copy running at a time.
    EM_ASM({
        if (Module.tractorSync) Module.tractorSync();
    });
}

}  // namespace pf

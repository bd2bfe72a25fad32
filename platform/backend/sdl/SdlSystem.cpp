/*
 * Starts SDL's libraries on first request and shares one live handle among callers. The weak
 * pointers find that handle without keeping it alive, so the last owner's release runs the
 * shutdown.
 */
#include "platform/backend/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace pf {

namespace {

struct TextHandle : SdlSystem::Handle {
    ~TextHandle() override {
        IMG_Quit();
        TTF_Quit();
    }
};

struct VideoHandle : SdlSystem::Handle {
    explicit VideoHandle(std::shared_ptr<SdlSystem::Handle> text) : text(std::move(text)) {}
    ~VideoHandle() override { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }
    // Released after the destructor's body has run, so video stops before the font and picture
    // libraries can.
    std::shared_ptr<SdlSystem::Handle> text;
};

std::weak_ptr<SdlSystem::Handle> liveText;
std::weak_ptr<SdlSystem::Handle> liveVideo;

}  // namespace

std::shared_ptr<SdlSystem::Handle> SdlSystem::acquireText() {
    if (auto h = liveText.lock()) return h;
    if (TTF_Init() != 0) return nullptr;
    // PNG is all the game ships; a missing codec only makes loadImage fail later.
    IMG_Init(IMG_INIT_PNG);
    auto h = std::make_shared<TextHandle>();
    liveText = h;
    return h;
}

std::shared_ptr<SdlSystem::Handle> SdlSystem::acquireVideo() {
    if (auto h = liveVideo.lock()) return h;
    auto text = acquireText();
    if (!text) return nullptr;
    // On failure the local text handle goes, which shuts the font library down again unless
    // someone else holds it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return nullptr;
    auto h = std::make_shared<VideoHandle>(std::move(text));
    liveVideo = h;
    return h;
}

}  // namespace pf

/*
 * Asks SDL for the preference directory and copies the string, because SDL's own must be freed.
 */
#include "platform/backend/sdl/SdlPaths.h"

#include <SDL.h>

namespace pf {

std::string sdlPreferencePath(const std::string& org, const std::string& app) {
    char* path = SDL_GetPrefPath(org.c_str(), app.c_str());
    if (!path) return {};
    std::string result(path);
    SDL_free(path);
    return result;
}

}  // namespace pf

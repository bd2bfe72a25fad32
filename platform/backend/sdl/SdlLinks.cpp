/*
 * Opens a link through SDL, where 0 means the request succeeded.
 */
#include "platform/backend/sdl/SdlLinks.h"

#include <SDL.h>

namespace pf {

bool SdlLinks::launch(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace pf

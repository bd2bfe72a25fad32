#include "platform/app/Application.h"

namespace pf {

// On its own: the one part of the application that needs the image libraries.
Application::Application(Backend& backend, const std::string& assetDir, std::uint64_t randomSeed,
                         int designWidth, int designHeight)
    : Application(backend, assetDir, randomSeed, decodePicture, designWidth, designHeight) {}

}  // namespace pf

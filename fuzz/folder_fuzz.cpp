// The player's files of the data and config folders, as the game reads them once they
// passed the size and kind checks: keys.ini, window.ini and gamecontrollerdb.txt. The
// first byte says which; the rest is the file.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "app/KeysFile.h"
#include "app/WindowMemory.h"
#include "fuzz/FuzzKey.h"
#include "platform/backend/ScreenLimits.h"
#include "platform/events/GamepadMappings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case tractor::fuzz::keysIni: {
            std::istringstream in(text);
            const tractor::KeysFile keys = tractor::KeysFile::read(in);
            // Every key the file moves lands on a control's usual key, or on nothing.
            for (const auto& [from, to] : keys.keyMap) {
                bool usual = to == 0;
                for (const auto& [name, code] : tractor::KeysFile::controls()) usual = usual || code == to;
                if (!usual) __builtin_trap();
            }
            break;
        }
        case tractor::fuzz::windowIni: {
            const tractor::WindowMemory m = tractor::WindowMemory::parse(text);
            if (m.width < 16 || m.height < 16 || m.width > pf::kMaxScreenSide ||
                m.height > pf::kMaxScreenSide)
                __builtin_trap();
            break;
        }
        default: {
            std::string kept;
            for (const auto& line : pf::GamepadMappings::lines(text)) {
                if (line.size() > pf::GamepadMappings::kMaxLineBytes || line.find('\n') != std::string::npos)
                    __builtin_trap();
                kept += line + "\n";
            }
            // As the game hands them to SDL (SDL's database needs no started subsystem).
            SDL_GameControllerAddMappingsFromRW(
                SDL_RWFromConstMem(kept.data(), static_cast<int>(kept.size())), 1);
            break;
        }
    }
    return 0;
}

/*
 * Works out the data and config folder paths from environment values and moves settings files from
 * the first to the second. A folder that cannot be determined is an empty string, which makeConfig
 * turns into a reason and moveSettingsFromData takes as nothing to do. File system errors are
 * collected in error codes and come back as text.
 */
#include "app/PlayerFolders.h"

#include <filesystem>
#include <system_error>

namespace tractor {

namespace fs = std::filesystem;

namespace {

constexpr const char* kName = "tractor-race";

/// $variable/tractor-race when the variable holds an absolute path, else $HOME/fallback.
std::string baseFolder(const std::function<const char*(const char*)>& getenv, const char* variable,
                       const char* fallback) {
    // With XDG_DATA_HOME=/srv/d the result is /srv/d/tractor-race; an unset, empty or relative
    // value falls through to HOME.
    const char* set = getenv(variable);
    if (set && set[0] == '/') return (fs::path(set) / kName).string();
    const char* home = getenv("HOME");
    if (!home || home[0] != '/') return {};
    return (fs::path(home) / fallback / kName).string();
}

/// A rename, or where the folders are on different file systems a copy and a removal.
bool moveFile(const fs::path& from, const fs::path& to, std::error_code& ec) {
    fs::rename(from, to, ec);
    if (!ec) return true;
    if (ec != std::errc::cross_device_link) return false;
    ec.clear();
    // copy_file refuses an existing target, and the source is removed only after the copy has
    // succeeded. If that removal fails, both files remain and the result is false.
    if (!fs::copy_file(from, to, ec)) return false;
    fs::remove(from, ec);
    return !ec;
}

}  // namespace

const std::vector<std::string>& PlayerFolders::settingsFiles() {
    static const std::vector<std::string> files{"window.ini", "keys.ini", "gamecontrollerdb.txt"};
    return files;
}

PlayerFolders PlayerFolders::fromEnvironment(const std::function<const char*(const char*)>& getenv) {
    return {baseFolder(getenv, "XDG_DATA_HOME", ".local/share"),
            baseFolder(getenv, "XDG_CONFIG_HOME", ".config")};
}

PlayerFolders PlayerFolders::inOne(const std::string& dir) { return {dir, dir}; }

bool PlayerFolders::makeConfig(std::string& why) const {
    if (config.empty()) {
        why = "there is no config folder (HOME is not set)";
        return false;
    }
    std::error_code ec;
    fs::create_directories(config, ec);
    if (ec) why = ec.message();
    return !ec;
}

std::vector<std::string> PlayerFolders::moveSettingsFromData() const {
    std::vector<std::string> said;
    // inOne gives equal paths, which end here.
    if (data.empty() || config.empty() || fs::path(data) == fs::path(config)) return said;
    for (const std::string& name : settingsFiles()) {
        const fs::path from = fs::path(data) / name, to = fs::path(config) / name;
        std::error_code ec;
        // symlink_status does not follow links: a link in the data folder stays there, and even a
        // dangling link in the config folder counts as present.
        if (!fs::is_regular_file(fs::symlink_status(from, ec)) || fs::exists(fs::symlink_status(to, ec)))
            continue;
        std::string why;
        // Called only once a file is due to move, so no empty folder is left behind otherwise.
        if (!makeConfig(why)) {
            said.push_back("cannot move " + from.string() + " to " + config + ": " + why);
            continue;
        }
        if (moveFile(from, to, ec)) {
            said.push_back("moved " + from.string() + " to " + to.string());
        } else {
            said.push_back("cannot move " + from.string() + " to " + to.string() + ": " + ec.message());
        }
    }
    return said;
}

}  // namespace tractor

/*
 * Runs the course picker: three boards, container, harvest and custom, with one on view at a time.
 * The first frame script prepares the season tiles, wires the tabs and picks the opening board.
 * The custom board is instead filled a page at a time, whenever it is shown, turned or told that
 * its courses changed. A season tile gives its course by its name, a custom tile by its place on
 * the page; a press that starts a race empties the screen and hands the course number to the host.
 */
#include "screens/SelectLevel.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "code/courses/LevelStore.h"
#include "code/hosts/LevelSelectHost.h"
#include "code/season/HarvestProgress.h"
#include "platform/display/TextField.h"

namespace tractor {

SelectLevel::SelectLevel() {
    addFrameScript(1, [this] { modifyLevels(); });
}

void SelectLevel::modifyLevels() {
    const LevelSelectHost* host = LevelSelectHost::of(*this);
    if (!host) return;
    const Progress& progress = host->progress();
    const int levels = static_cast<int>(progress.totalLevels);
    modifyBoard("container", 1, levels, static_cast<int>(progress.selectableLevel));
    // Serves both as the last harvest course open and, when above 0, as the sign that the season's
    // tab takes clicks.
    const int harvestUnlocked = progress.harvest.unlockedLevel();
    modifyBoard("harvest", HarvestProgress::kFirstLevel, HarvestProgress::kCourses, harvestUnlocked);
    if (auto* tab = childAs<pf::Clip>("springTab")) {
        tab->buttonMode = true;
        tab->addEventListener(pf::EventType::CLICK, this, &SelectLevel::springClicked);
    }
    if (auto* tab = childAs<pf::Clip>("harvestTab")) {
        // A closed season's tab keeps its padlock and takes no clicks.
        tab->buttonMode = harvestUnlocked > 0;
        if (harvestUnlocked > 0)
            tab->addEventListener(pf::EventType::CLICK, this, &SelectLevel::harvestClicked);
    }
    if (auto* tab = childAs<pf::Clip>("customTab")) {
        tab->buttonMode = true;
        tab->addEventListener(pf::EventType::CLICK, this, &SelectLevel::customClicked);
    }
    if (auto* board = childAs<pf::Container>("custom")) {
        for (int k = 1; k <= kCustomTiles; ++k) {
            if (auto* tile = board->childAs<pf::Clip>("custom" + std::to_string(k)))
                tile->addEventListener(pf::EventType::CLICK, this, &SelectLevel::customTileClicked);
        }
        if (auto* b = board->childAs<pf::Clip>("customPrev"))
            b->addEventListener(pf::EventType::CLICK, this, &SelectLevel::customPrevClicked);
        if (auto* b = board->childAs<pf::Clip>("customNext"))
            b->addEventListener(pf::EventType::CLICK, this, &SelectLevel::customNextClicked);
    }
    if (host->racedCustom()) {
        showCustomBoard();
    } else {
        showBoard(progress.harvest.playing());
    }
}

// Sets up one season board. k is the place on the board and picks the artwork frame, while n is
// the course number used for the tile's name and its lock: were first 21, the third tile would be
// level23 on frame 3.
void SelectLevel::modifyBoard(const std::string& board, int first, int levels, int unlocked) {
    auto* container = childAs<pf::Container>(board);
    if (!container) return;
    for (int k = 1; k <= levels; ++k) {
        const int n = first + k - 1;
        auto* tile = container->childAs<pf::Clip>("level" + std::to_string(n));
        if (!tile) continue;
        tile->gotoAndStop(k);
        if (auto* lacat = tile->childAs<pf::Clip>("lacat")) lacat->gotoAndStop(k);
        if (auto* current = tile->child("current")) current->visible = false;
        // Only the unlocked tiles are pressable and show the hand; a course whose file was
        // refused keeps its padlock (the game said on stderr why).
        const bool isUnlocked = n <= unlocked && LevelStore::course(static_cast<std::uint32_t>(n));
        tile->buttonMode = isUnlocked;
        if (!isUnlocked) continue;
        if (auto* lacat = tile->child("lacat")) lacat->visible = false;
        tile->addEventListener(pf::EventType::CLICK, this, &SelectLevel::buttonClicked);
    }
}

void SelectLevel::showBoard(bool harvest) {
    const LevelSelectHost* host = LevelSelectHost::of(*this);
    const bool open = host && host->progress().harvest.open();
    // A closed season falls back to the spring board, whoever asks.
    harvest = harvest && open;
    if (auto* board = child("container")) board->visible = !harvest;
    if (auto* board = child("harvest")) board->visible = harvest;
    if (auto* board = child("custom")) board->visible = false;
    if (auto* tab = childAs<pf::Clip>("springTab")) tab->gotoAndStop(harvest ? 2 : 1);
    // Tab frames are 1 for the board on view and 2 for one that can be opened; this tab also has
    // 3, for a closed season.
    if (auto* tab = childAs<pf::Clip>("harvestTab")) tab->gotoAndStop(!open ? 3 : harvest ? 1 : 2);
    if (auto* tab = childAs<pf::Clip>("customTab")) tab->gotoAndStop(2);
}

void SelectLevel::showCustomBoard() {
    const LevelSelectHost* host = LevelSelectHost::of(*this);
    const bool open = host && host->progress().harvest.open();
    if (auto* board = child("container")) board->visible = false;
    if (auto* board = child("harvest")) board->visible = false;
    if (auto* board = child("custom")) board->visible = true;
    if (auto* tab = childAs<pf::Clip>("springTab")) tab->gotoAndStop(2);
    if (auto* tab = childAs<pf::Clip>("harvestTab")) tab->gotoAndStop(open ? 2 : 3);
    if (auto* tab = childAs<pf::Clip>("customTab")) tab->gotoAndStop(1);
    // Filled on each showing, because customCoursesChanged() passes over a hidden board and its
    // tiles may be out of date.
    showCustomPage(customPage_);
}

// Fills the custom board for one page. The tiles are the same clips on every page, so their parts
// are switched both on and off here; one left alone would keep what the previous page showed.
void SelectLevel::showCustomPage(int page) {
    const LevelSelectHost* host = LevelSelectHost::of(*this);
    auto* board = childAs<pf::Container>("custom");
    if (!host || !board) return;
    const auto& tiles = host->customTiles();
    // Where the device can hand the game a file, one more tile after the courses opens it.
    const bool picker = host->canOpenCourseFile();
    const int count = static_cast<int>(tiles.size()) + (picker ? 1 : 0);
    // Rounds up, so a part-filled page counts: if a page held 8 tiles, 17 entries would make (17 +
    // 7) / 8 = 3 pages. With no entries the division gives 0, and the floor of 1 keeps the clamp's
    // upper bound from falling below its lower one.
    const int pages = std::max(1, (count + kCustomTiles - 1) / kCustomTiles);
    // Callers pass a neighbouring or remembered page unchecked; the clamp stops them at the ends
    // and pulls back a page that is gone once the list has shrunk.
    customPage_ = std::clamp(page, 0, pages - 1);
    for (int k = 1; k <= kCustomTiles; ++k) {
        auto* tile = board->childAs<pf::Clip>("custom" + std::to_string(k));
        if (!tile) continue;
        const int index = customPage_ * kCustomTiles + k - 1;
        tile->visible = index < count;
        if (index >= count) continue;
        // The slot just past the last course. Without a picker count ends there, so the line above
        // has already moved on.
        const bool opener = index == static_cast<int>(tiles.size());
        if (auto* face = tile->child("openFace")) face->visible = opener;
        for (const char* part : {"title", "stars", "bestTime"}) {
            if (auto* c = tile->child(part)) c->visible = !opener;
        }
        if (opener) {
            tile->buttonMode = true;
            if (auto* lacat = tile->child("lacat")) lacat->visible = false;
            continue;
        }
        const CustomTile& t = tiles[static_cast<std::size_t>(index)];
        // Level 0 marks a course that cannot be raced: its label is still set, but the padlock
        // shows and the hand does not.
        tile->buttonMode = t.level != 0;
        if (auto* title = dynamic_cast<pf::TextField*>(tile->child("title"))) title->text = t.label;
        if (auto* lacat = tile->child("lacat")) lacat->visible = t.level == 0;
        if (auto* stars = tile->childAs<pf::Clip>("stars")) stars->gotoAndStop(t.starFrame);
        if (auto* best = dynamic_cast<pf::TextField*>(tile->child("bestTime"))) best->text = t.best;
    }
    if (auto* empty = board->child("empty")) empty->visible = tiles.empty() && !picker;
    if (auto* hint = board->child("emptyBrowser")) hint->visible = tiles.empty() && picker;
    if (auto* b = board->childAs<pf::Clip>("customPrev")) b->visible = customPage_ > 0;
    if (auto* b = board->childAs<pf::Clip>("customNext")) b->visible = customPage_ + 1 < pages;
    if (auto* text = dynamic_cast<pf::TextField*>(board->child("page")))
        text->text = pages > 1 ? std::to_string(customPage_ + 1) + " / " + std::to_string(pages) : "";
}

bool SelectLevel::showsCustom() const {
    const auto* board = child("custom");
    return board && board->visible;
}

void SelectLevel::customClicked(pf::Event&) { showCustomBoard(); }

void SelectLevel::customCoursesChanged() {
    if (showsCustom()) showCustomPage(customPage_);
}

void SelectLevel::customPrevClicked(pf::Event&) { showCustomPage(customPage_ - 1); }

void SelectLevel::customNextClicked(pf::Event&) { showCustomPage(customPage_ + 1); }

void SelectLevel::customTileClicked(pf::Event& e) {
    auto* tile = dynamic_cast<pf::DisplayObject*>(e.currentTarget);
    LevelSelectHost* host = LevelSelectHost::of(*this);
    if (!tile || !host || tile->name.size() <= 6) return;
    int k = 0;
    const std::string digits = tile->name.substr(6);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    if (ec != std::errc() || end != digits.data() + digits.size() || k < 1 || k > kCustomTiles) return;
    // Same numbering as showCustomPage(): if a page held 8 tiles, custom3 with customPage_ at 1
    // would be index 1 * 8 + 3 - 1 = 10.
    const auto index = static_cast<std::size_t>(customPage_ * kCustomTiles + k - 1);
    const auto& tiles = host->customTiles();
    if (index == tiles.size() && host->canOpenCourseFile()) {
        host->openCourseFile();
        return;
    }
    // An unavailable course's tile is shown, covered, and takes no press.
    if (index >= tiles.size() || tiles[index].level == 0) return;
    const std::uint32_t level = tiles[index].level;
    while (numChildren() > 0) removeChildAt(0);
    host->startLevel(level);
}

bool SelectLevel::showsHarvest() const {
    const auto* board = child("harvest");
    return board && board->visible;
}

void SelectLevel::springClicked(pf::Event&) { showBoard(false); }

void SelectLevel::harvestClicked(pf::Event&) { showBoard(true); }

void SelectLevel::buttonClicked(pf::Event& e) {
    auto* tile = dynamic_cast<pf::DisplayObject*>(e.currentTarget);
    if (!tile) return;
    // Taken from the name before the loop below removes the board the tile belongs to.
    const int level = levelOf(tile->name);
    if (level < 1) return;
    LevelSelectHost* host = LevelSelectHost::of(*this);
    if (!host) return;
    // The emptied screen (removeAllChilds) stays on the root until the race's teardown clears
    // it; the race is set up once this tap is over.
    while (numChildren() > 0) removeChildAt(0);
    host->startLevel(level);
}

// The course number in a season tile's name, or 0 when the name is not one, which buttonClicked()
// turns away as below 1.
int SelectLevel::levelOf(const std::string& tileName) {
    if (tileName.size() <= 5 || tileName.compare(0, 5, "level") != 0) return 0;
    // At most two characters are read: level7 gives 7 and level12 gives 12.
    const std::string digits = tileName.substr(5, 2);
    int level = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // Stopping early counts as failure, so level1x gives 0 rather than 1.
    if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
    return level;
}

}  // namespace tractor

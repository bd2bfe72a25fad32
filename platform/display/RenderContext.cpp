#include "platform/display/RenderContext.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/backend/ImageHeader.h"
#include "platform/display/PicturePreparer.h"

namespace pf {

namespace {

/// An art name's file part and the scale of its own size it is made at (see sizedArt).
std::pair<std::string, double> splitSized(const std::string& art) {
    const std::size_t at = art.rfind('@');
    if (at == std::string::npos || at + 1 >= art.size()) return {art, 1};
    long permille = 0;
    for (std::size_t i = at + 1; i < art.size(); ++i) {
        if (art[i] < '0' || art[i] > '9' || permille > 100000) return {art, 1};
        permille = permille * 10 + (art[i] - '0');
    }
    if (permille <= 0) return {art, 1};
    return {art.substr(0, at), double(permille) / 1000};
}

std::string artPath(const std::string& dir, int density, const std::string& art) {
    return dir + "/" + std::to_string(density) + "x/" + splitSized(art).first + ".png";
}

// The requested density first, then sharper sets, then blurrier ones.
std::vector<int> densityOrder(int density) {
    std::vector<int> order{density};
    for (int d = density + 1; d <= 3; ++d) order.push_back(d);
    for (int d = density - 1; d >= 1; --d) order.push_back(d);
    return order;
}

}  // namespace

RenderContext::RenderContext(Renderer& renderer, std::string assetDir)
    : renderer_(renderer), assetDir_(std::move(assetDir)) {
#ifdef __GLIBC__
    // Pictures take megabytes each and come and go with the screens. Past glibc's sliding
    // threshold such blocks are carved from the heap and stay with the process once freed;
    // mapped ones go back to the system.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // A fixed threshold also fixes glibc's trim threshold at 128 KiB, so the heap's top was
    // handed back and faulted in again every frame a text changed (the race clock: 40% of
    // its cost at 2560x1440). A few MiB of free heap are kept instead.
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
}

RenderContext::~RenderContext() = default;

void RenderContext::decodeAhead(
    bool threaded, std::function<std::unique_ptr<PreparedPicture>(const std::string&, int, int)> prepare) {
    if (preparer_) dropAhead("");
    if (!renderer_.preparesPictures()) {
        preparer_.reset();
        return;
    }
    if (!prepare) {
        Renderer& r = renderer_;
        prepare = [&r](const std::string& path, int width, int height) {
            return r.preparePicture(path, width, height);
        };
    }
    preparer_ = std::make_unique<PicturePreparer>(threaded, std::move(prepare));
}

void RenderContext::setScreenMatrix(const Matrix& m) {
    screen_ = m;
    const double scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    // Pictures are made at the screen's scale when loaded; a new scale needs them anew.
    if (std::fabs(scale - screenScale_) > 1e-9 * scale) {
        dropAhead("");
        images_.clear();
        imageBytes_ = 0;
    }
    screenScale_ = scale;
    // The set at or above the scale, but one a little below it (by up to kStretchTolerance)
    // before one half as large again: a 1080p screen's 2.06 takes the 2x set.
    density_ = std::clamp(static_cast<int>(std::ceil(screenScale_ / kStretchTolerance - 1e-9)), 1, 3);
}

Texture* RenderContext::image(const std::string& art) {
    const std::string key = keyOf(art);
    auto it = images_.find(key);
    if (it != images_.end()) {
        it->second.lastUse = ++uses_;
        it->second.lastFrame = frame_;
        return it->second.texture.get();
    }
    std::shared_ptr<Texture> tex;
    if (auto ahead = ahead_.find(key); ahead != ahead_.end()) {
        // Its bytes were counted when it was asked for.
        imageBytes_ -= ahead->second.bytes;
        tex = renderer_.createPrepared(preparer_->take(ahead->second.id));
        ahead_.erase(ahead);
    }
    // Not asked for, or it would not load: as on any first showing, the next set is tried.
    if (!tex) {
        tex = loadFromFiles(art);
        ++loadsWhenShown_;
    }
    // Missing pictures are remembered too, so they are not looked for every frame.
    const std::size_t bytes = tex ? std::size_t(tex->width) * std::size_t(tex->height) * 4 : 0;
    images_[key] = {tex, bytes, ++uses_, frame_};
    imageBytes_ += bytes;
    trimImages(key);
    return tex.get();
}

void RenderContext::prepareImages(const std::string& group, const std::vector<std::string>& arts) {
    std::vector<std::string> keys;
    for (const auto& art : arts) keys.push_back(keyOf(art));
    dropAhead(group, keys);
    if (!preparer_) return;
    const std::set<std::string> shown = shownKeys();
    for (const auto& art : arts) {
        const std::string key = keyOf(art);
        if (auto held = images_.find(key); held != images_.end()) {
            // Held already: as if just shown, so the pictures of screens gone go first.
            held->second.lastUse = ++uses_;
            continue;
        }
        if (ahead_.count(key)) continue;
        const Source source = sourceOf(art);
        // Missing: image() finds that out as cheaply.
        if (source.path.empty()) continue;
        // The size it will have, known from its header when not from the 1x set.
        int width = source.width, height = source.height;
        if (width <= 0 || height <= 0) {
            std::ifstream in(source.path, std::ios::binary);
            std::uint8_t head[24] = {};
            const auto header = in.read(reinterpret_cast<char*>(head), sizeof head)
                                    ? readImageHeader(head, sizeof head)
                                    : std::nullopt;
            if (!header) continue;
            width = int(header->width), height = int(header->height);
        }
        const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
        if (!makeRoom(bytes, shown)) continue;
        ahead_[key] = {preparer_->ask(source.path, source.width, source.height), bytes, group};
        imageBytes_ += bytes;
    }
}

bool RenderContext::imageWaitless(const std::string& art) const {
    const auto ahead = ahead_.find(keyOf(art));
    return ahead == ahead_.end() || !preparer_ || preparer_->waitless(ahead->second.id);
}

void RenderContext::dropAhead(const std::string& group, const std::vector<std::string>& keep) {
    for (auto it = ahead_.begin(); it != ahead_.end();) {
        const bool listed = std::find(keep.begin(), keep.end(), it->first) != keep.end();
        if ((group.empty() || it->second.group == group) && !listed) {
            preparer_->cancel(it->second.id);
            imageBytes_ -= it->second.bytes;
            it = ahead_.erase(it);
        } else {
            ++it;
        }
    }
}

std::string RenderContext::sizedArt(const std::string& art, double scale) {
    return art + "@" + std::to_string(std::lround(scale * 1000));
}

int RenderContext::densityOf(const std::string& art) const {
    const double scale = splitSized(art).second;
    if (scale == 1) return density_;
    // The set a screen of that scale would take: a picture made larger comes out as sharp.
    return std::clamp(static_cast<int>(std::ceil(screenScale_ * scale / kStretchTolerance - 1e-9)), 1, 3);
}

std::shared_ptr<Texture> RenderContext::loadFromFiles(const std::string& art) {
    std::error_code ec;
    const Point size = designSize(art);
    const int width = static_cast<int>(std::lround(size.x * screenScale_));
    const int height = static_cast<int>(std::lround(size.y * screenScale_));
    for (int d : densityOrder(densityOf(art))) {
        const std::string path = artPath(assetDir_, d, art);
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if (auto tex = renderer_.loadImageAt(path, width, height)) return tex;
    }
    return nullptr;
}

RenderContext::Source RenderContext::sourceOf(const std::string& art) const {
    std::error_code ec;
    for (int d : densityOrder(densityOf(art))) {
        std::string path = artPath(assetDir_, d, art);
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        const Point size = designSize(art);
        return {std::move(path), static_cast<int>(std::lround(size.x * screenScale_)),
                static_cast<int>(std::lround(size.y * screenScale_))};
    }
    return {};
}

std::size_t RenderContext::imageBudget() const {
    if (budgetOverride_) return budgetOverride_;
    const std::size_t screen =
        std::size_t(renderer_.outputWidth()) * std::size_t(renderer_.outputHeight()) * 4;
    return std::max<std::size_t>(std::size_t(40) << 20, 5 * screen);
}

std::size_t RenderContext::letGoLimit() const {
    const std::size_t screen =
        std::size_t(renderer_.outputWidth()) * std::size_t(renderer_.outputHeight()) * 4;
    return std::min(imageBudget() / 2, std::max<std::size_t>(screen, 1));
}

std::set<std::string> RenderContext::shownKeys() const {
    std::set<std::string> keys;
    if (shownArt_) {
        for (const auto& art : shownArt_()) keys.insert(keyOf(art));
    } else {
        for (const auto& [key, loaded] : images_)
            if (loaded.lastFrame + 1 >= frame_) keys.insert(key);
    }
    return keys;
}

bool RenderContext::makeRoom(std::size_t bytes, const std::set<std::string>& shown) {
    const std::size_t budget = imageBudget();
    while (imageBytes_ + bytes > budget) {
        auto oldest = images_.end();
        for (auto it = images_.begin(); it != images_.end(); ++it) {
            if (it->second.bytes == 0 || shown.count(it->first)) continue;
            if (oldest == images_.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == images_.end()) return false;
        letGo(oldest);
    }
    return true;
}

void RenderContext::trimImages(const std::string& keep) {
    if (imageBytes_ <= imageBudget()) return;
    // The loader of the preloader asks for every picture once; the screens then ask again
    // for what they show, every frame, so what a screen shows is never the one let go.
    std::set<std::string> shown = shownKeys();
    shown.insert(keep);
    if (makeRoom(0, shown)) return;
    // What is shown now outranks what may be shown next: the latest asked for go first.
    while (imageBytes_ > imageBudget() && !ahead_.empty()) {
        auto latest = ahead_.begin();
        for (auto it = ahead_.begin(); it != ahead_.end(); ++it)
            if (it->second.id > latest->second.id) latest = it;
        preparer_->cancel(latest->second.id);
        imageBytes_ -= latest->second.bytes;
        ahead_.erase(latest);
    }
    const std::size_t budget = imageBudget();
    while (imageBytes_ > budget) {
        auto oldest = images_.end();
        for (auto it = images_.begin(); it != images_.end(); ++it) {
            if (it->first == keep || it->second.bytes == 0) continue;
            if (oldest == images_.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == images_.end()) return;
        letGo(oldest);
    }
}

void RenderContext::letGo(std::map<std::string, Loaded>::iterator it) {
    imageBytes_ -= it->second.bytes;
    if (it->second.texture) {
        lettingGoBytes_ += it->second.bytes;
        lettingGo_.push_back(std::move(it->second.texture));
    }
    images_.erase(it);
    // A steady stream of pictures let go (a loader's) is not held up behind them, nor are
    // more than a screen's worth kept waiting: a screen change lets go of the last
    // screen's while the next one's are loaded, and both at once are the game's peak.
    while (lettingGoBytes_ > letGoLimit()) releaseOne();
}

void RenderContext::releaseOne() {
    if (lettingGo_.empty()) return;
    const std::shared_ptr<Texture>& texture = lettingGo_.front();
    lettingGoBytes_ -=
        std::min(lettingGoBytes_, std::size_t(texture->width) * std::size_t(texture->height) * 4);
    lettingGo_.pop_front();
}

void RenderContext::releaseLetGo() {
    lettingGo_.clear();
    lettingGoBytes_ = 0;
#ifdef __GLIBC__
    // The screens gone leave megabytes of free heap below its top, which the trim threshold
    // keeps from the system: a frame that builds a screen hands them back as well.
    malloc_trim(0);
#endif
}

void RenderContext::beginFrame() {
    tileMsSpent_ = 0, tilesMadeThisFrame_ = 0, ++frame_;
    releaseOne();
    if (lettersNext_ >= lettersAhead_.size()) return;
    const auto start = std::chrono::steady_clock::now();
    while (lettersNext_ < lettersAhead_.size()) {
        const auto& [style, letter] = lettersAhead_[lettersNext_++];
        readyLetter(style, style.size * screenScale_, letter);
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >=
            kLetterMsPerFrame)
            break;
    }
}

void RenderContext::prepareLetters(const std::vector<std::pair<TextStyle, std::string>>& texts) {
    lettersAhead_.clear();
    lettersNext_ = 0;
    for (const auto& [style, text] : texts)
        for (auto& letter : lettersOf(text)) lettersAhead_.emplace_back(style, std::move(letter));
}

bool RenderContext::readyLetter(const TextStyle& style, double pixelSize, const std::string& letter) {
    // The glyphs a renderer keeps are those of one font at one size, stroked or not.
    if (!lettersReady_.emplace(style.font, pixelSize, style.outline.a != 0, letter).second) return false;
    renderer_.renderText(style, letter, pixelSize);
    return true;
}

std::vector<std::string> RenderContext::lettersOf(const std::string& text) {
    std::vector<std::string> letters;
    for (std::size_t at = 0; at < text.size();) {
        // One UTF-8 sequence: a lead byte and its continuation bytes.
        std::size_t end = at + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        std::string letter = text.substr(at, end - at);
        at = end;
        if (letter != " " && std::find(letters.begin(), letters.end(), letter) == letters.end())
            letters.push_back(std::move(letter));
    }
    return letters;
}

Point RenderContext::designSize(const std::string& art) const {
    // A picture made at another size is its file's size times that scale.
    const auto [file, scale] = splitSized(art);
    // Read once a file: a screen's list of pictures asked for ahead is gone through in one frame.
    auto known = designSizes_.find(file);
    if (known == designSizes_.end()) {
        const auto [width, height] = artDesignSize(assetDir_, file);
        const Point size{width, height};
        known = designSizes_.emplace(file, size).first;
    }
    return {known->second.x * scale, known->second.y * scale};
}

std::uintmax_t RenderContext::imageFileSize(const std::string& art) const {
    std::error_code ec;
    for (int d : densityOrder(density_)) {
        const auto size = std::filesystem::file_size(artPath(assetDir_, d, art), ec);
        if (!ec) return size;
    }
    return 0;
}

void RenderContext::drawImage(Texture* tex, const Matrix& m, double w, double h, double alpha) {
    if (!tex || alpha <= 0) return;
    const auto lit = static_cast<std::uint8_t>(std::lround(std::clamp(light_, 0.0, 1.0) * 255));
    const Color c{lit, lit, lit, static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255))};
    const Point p0 = m.apply({0, 0}), p1 = m.apply({w, 0}), p2 = m.apply({w, h}), p3 = m.apply({0, h});
    const std::vector<Vertex> v{{float(p0.x), float(p0.y), c, 0, 0},
                                {float(p1.x), float(p1.y), c, 1, 0},
                                {float(p2.x), float(p2.y), c, 1, 1},
                                {float(p3.x), float(p3.y), c, 0, 1}};
    static const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    renderer_.drawGeometry(tex, v, indices);
}

}  // namespace pf

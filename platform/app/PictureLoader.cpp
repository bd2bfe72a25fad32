#include "platform/app/PictureLoader.h"

#include "platform/backend/ImageHeader.h"
#include "platform/backend/PictureShrink.h"

namespace pf {

namespace {

/// A texture that gives its bytes back to the budget when the last holder lets go.
struct Charged {
    Charged(std::shared_ptr<Texture> t, std::shared_ptr<std::size_t> u, std::size_t b)
        : texture(std::move(t)), used(std::move(u)), bytes(b) {}
    // A copy would subtract the same bytes a second time on destruction.
    Charged(const Charged&) = delete;
    Charged& operator=(const Charged&) = delete;
    ~Charged() { *used -= bytes; }
    std::shared_ptr<Texture> texture;
    std::shared_ptr<std::size_t> used;
    std::size_t bytes;
};

}  // namespace

PictureLoader::PictureLoader(PictureDecoder& decoder, Renderer& renderer, std::size_t budgetBytes)
    : decoder_(decoder), renderer_(renderer), budget_(budgetBytes) {}

PictureLoader::Id PictureLoader::load(const std::string& bytes, PictureLimits limits, Done done) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto header = readImageHeader(data, bytes.size());
    const bool larger = header && (header->width > limits.maxWidth || header->height > limits.maxHeight);
    if (!header || !wholePicture(*header, data, bytes.size()) || !decodableSize(*header) ||
        (larger && !limits.shrinkToFit)) {
        done(nullptr);
        return 0;
    }
    // What is kept is the picture as it fits; while it is decoded whole it must fit the
    // budget at its full size too.
    const FittedSize kept = fittedSize(header->width, header->height, limits.maxWidth, limits.maxHeight);
    const std::size_t cost = decodedBytes(kept.width, kept.height);
    if (decodedBytes(header->width, header->height) > budget_ - *used_) {
        done(nullptr);
        return 0;
    }
    *used_ += cost;
    // Known once decode() returns, which is always before the completion runs.
    auto idBox = std::make_shared<Id>(0);
    const Id id = decoder_.decode(bytes, limits, [this, cost, idBox, done = std::move(done)](auto& picture) {
        reserved_.erase(*idBox);
        std::shared_ptr<Texture> texture = picture ? renderer_.createPicture(*picture) : nullptr;
        if (!texture) {
            *used_ -= cost;
            done(nullptr);
            return;
        }
        auto charged = std::make_shared<Charged>(std::move(texture), used_, cost);
        done(std::shared_ptr<Texture>(charged, charged->texture.get()));
    });
    *idBox = id;
    reserved_[id] = cost;
    return id;
}

void PictureLoader::cancel(Id id) {
    auto it = reserved_.find(id);
    if (it == reserved_.end()) return;
    decoder_.cancel(id);
    *used_ -= it->second;
    reserved_.erase(it);
}

}  // namespace pf

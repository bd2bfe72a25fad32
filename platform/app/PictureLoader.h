#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/app/PictureDecoder.h"
#include "platform/backend/Renderer.h"

namespace pf {

/// Turns picture files from the network into textures within one budget of decoded
/// bytes, shared by every picture it made that is still held anywhere: what a feed may
/// make the game hold is bounded, however many pictures it lists and whatever they claim.
class PictureLoader {
public:
    using Id = PictureDecoder::Id;
    /// The texture, or nullptr for a file refused or not decoded.
    using Done = std::function<void(std::shared_ptr<Texture> texture)>;

    /// What all the pictures decoded from the network may take together.
    static constexpr std::size_t kBudgetBytes = 64u << 20;

    PictureLoader(PictureDecoder& decoder, Renderer& renderer, std::size_t budgetBytes = kBudgetBytes);

    /// A file whose header is no picture, is over the limits or does not fit what is left
    /// of the budget is refused here and now: done(nullptr) runs before load() returns,
    /// and the id is 0. Otherwise done runs from a later deliver() of the decoder, on the
    /// game's thread; the picture's bytes count against the budget from now until its
    /// texture is released.
    Id load(const std::string& bytes, PictureLimits limits, Done done);
    void cancel(Id id);

    /// Decoded bytes held or being decoded.
    std::size_t used() const { return *used_; }

private:
    PictureDecoder& decoder_;
    Renderer& renderer_;
    std::size_t budget_;
    /// Shared with every texture made, so a texture released after the loader still
    /// settles its account harmlessly.
    std::shared_ptr<std::size_t> used_ = std::make_shared<std::size_t>(0);
    std::map<Id, std::size_t> reserved_;
};

}  // namespace pf

/*
 * Turns decoded RGBA rows into an ARGB surface, resampling on the way when another size was asked
 * for. The calls run in order: start once, then for each y from 0 up rowFor, filling the row and
 * rowDone, and take at the end. A row lives in the surface itself or, when resampling, in a ring
 * of three, while ready_ and nextOut_ record how far bleeding and output have got.
 */
#include "platform/backend/sdl/SizedPictureRows.h"

#include <cstring>
#include <new>

#include "platform/backend/sdl/SdlPictures.h"

namespace pf {

bool SizedPictureRows::start(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    fromWidth_ = width, fromHeight_ = height;
    const bool resize = width_ > 0 && height_ > 0 && (width_ != width || height_ != height);
    const int madeWidth = resize ? width_ : width, madeHeight = resize ? height_ : height;
    made_.reset(SDL_CreateRGBSurfaceWithFormat(0, madeWidth, madeHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!made_) return false;
    if (!resize) return true;
    try {
        kept_.resize(std::size_t(width) * kKeptRows);
        scaler_.emplace(width, height, madeWidth, madeHeight);
    } catch (const std::bad_alloc&) {
        made_.reset();
        return false;
    }
    return true;
}

std::uint32_t* SizedPictureRows::sourceRow(int y) {
    // Row 4 takes the slot of row 1, so rows y - 1 and y - 2 are still there while row y is
    // written.
    if (scaler_) return kept_.data() + std::size_t(y % kKeptRows) * std::size_t(fromWidth_);
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(made_->pixels) +
                                            std::ptrdiff_t(y) * made_->pitch);
}

std::uint8_t* SizedPictureRows::rowFor(int y) { return reinterpret_cast<std::uint8_t*>(sourceRow(y)); }

void SizedPictureRows::rowDone(int y) {
    // Into the renderer's pixel order where it lies.
    auto* rgba = reinterpret_cast<std::uint8_t*>(sourceRow(y));
    for (int x = 0; x < fromWidth_; ++x, rgba += 4) {
        // The bytes come as R, G, B, A: 10 20 30 ff in hex becomes 0xff102030.
        const std::uint32_t argb = std::uint32_t(rgba[3]) << 24 | std::uint32_t(rgba[0]) << 16 |
                                   std::uint32_t(rgba[1]) << 8 | std::uint32_t(rgba[2]);
        std::memcpy(rgba, &argb, 4);
    }
    // A row is bled once the one below it has come.
    if (y > 0) {
        bleedEdgeRow(y > 1 ? sourceRow(y - 2) : nullptr, sourceRow(y - 1), sourceRow(y), fromWidth_);
        rowsReady(y - 1);
    }
    // The last row has no row below to wait for, so it is bled in this same call; a picture of one
    // row gets nullptr on both sides.
    if (y == fromHeight_ - 1) {
        bleedEdgeRow(y > 0 ? sourceRow(y - 1) : nullptr, sourceRow(y), nullptr, fromWidth_);
        rowsReady(y);
    }
}

void SizedPictureRows::rowsReady(int last) {
    ready_ = last;
    if (!scaler_) return;
    // Made as soon as possible, because the next rows decoded overwrite the ring's oldest slots.
    for (; nextOut_ < made_->h && scaler_->rowsOf(nextOut_).second <= last; ++nextOut_) {
        const LinearScaler::Rows rows = scaler_->rowsOf(nextOut_);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(made_->pixels) +
                                                     std::ptrdiff_t(nextOut_) * made_->pitch);
        scaler_->scaleRow(nextOut_, sourceRow(rows.first), sourceRow(rows.second), out);
    }
}

SurfacePtr SizedPictureRows::take() {
    if (ready_ != fromHeight_ - 1 || (scaler_ && nextOut_ != made_->h)) return nullptr;
    return std::move(made_);
}

}  // namespace pf

#pragma once

#include <cstdint>
#include <string>

namespace tractor::testing {

/// A PNG file of one colour, written here without any image library: 8-bit RGBA rows in
/// stored (uncompressed) deflate blocks. claimedWidth/claimedHeight, when given, go into
/// the header instead of the real size, to make a file that lies about its size.
inline std::string makePng(int width, int height, std::uint32_t rgba, int claimedWidth = 0,
                           int claimedHeight = 0) {
    auto crc = [](const std::string& data) {
        std::uint32_t c = 0xffffffffu;
        for (unsigned char b : data) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    };
    auto be32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc(type + data));
    };
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        for (int x = 0; x < width; ++x) raw += be32(rgba);
    }
    std::string z = "\x78\x01";
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::string part = raw.substr(at, 65535);
        const bool last = at + 65535 >= raw.size();
        const auto n = static_cast<std::uint16_t>(part.size());
        z += char(last ? 1 : 0);
        z += {char(n & 0xff), char(n >> 8), char(~n & 0xff), char((~n >> 8) & 0xff)};
        z += part;
        if (raw.empty()) break;
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    z += be32((b << 16) | a);
    const std::string header = be32(static_cast<std::uint32_t>(claimedWidth ? claimedWidth : width)) +
                               be32(static_cast<std::uint32_t>(claimedHeight ? claimedHeight : height)) +
                               std::string{8, 6, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", z) + chunk("IEND", "");
}

}  // namespace tractor::testing

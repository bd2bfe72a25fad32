#include "platform/backend/store/EncryptedFileStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace pf {

namespace {

static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == 32);

/// Start of the data file; also bound into the seal, so a file of another format or
/// version never decrypts.
constexpr unsigned char kMagic[4] = {'T', 'R', 'S', 1};
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
/// Four progress values need a few hundred bytes; anything far larger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

using Bytes = std::vector<unsigned char>;
using Values = std::map<std::string, std::vector<std::uint8_t>>;

void putU32(Bytes& out, std::size_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>((v >> shift) & 0xff));
}

bool getU32(const Bytes& in, std::size_t& pos, std::size_t& v) {
    if (in.size() - pos < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | in[pos++];
    return true;
}

/// count, then per entry: key length, key, value length, value (lengths big-endian).
Bytes serialise(const Values& values) {
    Bytes out;
    putU32(out, values.size());
    for (const auto& [key, value] : values) {
        putU32(out, key.size());
        out.insert(out.end(), key.begin(), key.end());
        putU32(out, value.size());
        out.insert(out.end(), value.begin(), value.end());
    }
    return out;
}

/// All or nothing: a malformed record set yields no values at all.
Values parse(const Bytes& in) {
    std::size_t pos = 0, count = 0;
    Values values;
    if (!getU32(in, pos, count)) return {};
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t keyLen = 0, valueLen = 0;
        if (!getU32(in, pos, keyLen) || in.size() - pos < keyLen) return {};
        std::string key(in.begin() + static_cast<std::ptrdiff_t>(pos),
                        in.begin() + static_cast<std::ptrdiff_t>(pos + keyLen));
        pos += keyLen;
        if (!getU32(in, pos, valueLen) || in.size() - pos < valueLen) return {};
        values[key].assign(in.begin() + static_cast<std::ptrdiff_t>(pos),
                           in.begin() + static_cast<std::ptrdiff_t>(pos + valueLen));
        pos += valueLen;
    }
    if (pos != in.size()) return {};
    return values;
}

std::optional<Bytes> readFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool writeAll(int fd, const unsigned char* data, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

/// Replaces target with the bytes so that, whenever the process or the machine stops,
/// target holds either its old content or all of the new one.
bool replaceFile(const std::filesystem::path& target, const Bytes& bytes) {
    const std::filesystem::path temp = target.string() + EncryptedFileStore::kTempSuffix;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A temporary left by an earlier crash keeps its old mode through O_TRUNC.
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk only with the directory.
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace

EncryptedFileStore::EncryptedFileStore(std::filesystem::path dir) : dir_(std::move(dir)) {
    cryptoReady_ = sodium_init() >= 0;
    std::error_code ec;
    if (!std::filesystem::exists(dir_, ec)) {
        std::filesystem::create_directories(dir_, ec);
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    }
    if (cryptoReady_ && readKey()) readData();
}

EncryptedFileStore::~EncryptedFileStore() { sodium_memzero(key_.data(), key_.size()); }

std::optional<std::vector<std::uint8_t>> EncryptedFileStore::get(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool EncryptedFileStore::set(const std::string& key, const std::vector<std::uint8_t>& value) {
    values_[key] = value;
    if (!cryptoReady_) return false;
    if (!haveKey_ && !makeKey()) return false;
    return writeData();
}

bool EncryptedFileStore::readKey() {
    auto bytes = readFile(keyPath());
    if (!bytes || bytes->size() != kKeyBytes) return false;
    std::memcpy(key_.data(), bytes->data(), kKeyBytes);
    sodium_memzero(bytes->data(), bytes->size());
    haveKey_ = true;
    return true;
}

bool EncryptedFileStore::makeKey() {
    crypto_aead_xchacha20poly1305_ietf_keygen(key_.data());
    const Bytes bytes(key_.begin(), key_.end());
    haveKey_ = replaceFile(keyPath(), bytes);
    return haveKey_;
}

void EncryptedFileStore::readData() {
    auto file = readFile(dataPath());
    if (!file || file->size() < sizeof kMagic + kNonceBytes + kTagBytes) return;
    if (std::memcmp(file->data(), kMagic, sizeof kMagic) != 0) return;
    const unsigned char* nonce = file->data() + sizeof kMagic;
    const unsigned char* sealed = nonce + kNonceBytes;
    const std::size_t sealedLen = file->size() - sizeof kMagic - kNonceBytes;
    Bytes plain(sealedLen - kTagBytes);
    unsigned long long plainLen = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &plainLen, nullptr, sealed, sealedLen,
                                                   kMagic, sizeof kMagic, nonce, key_.data()) != 0) {
        return;
    }
    plain.resize(static_cast<std::size_t>(plainLen));
    values_ = parse(plain);
    sodium_memzero(plain.data(), plain.size());
}

bool EncryptedFileStore::writeData() {
    Bytes plain = serialise(values_);
    Bytes file(kMagic, kMagic + sizeof kMagic);
    file.resize(sizeof kMagic + kNonceBytes + plain.size() + kTagBytes);
    unsigned char* nonce = file.data() + sizeof kMagic;
    randombytes_buf(nonce, kNonceBytes);
    unsigned long long sealedLen = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceBytes, &sealedLen, plain.data(), plain.size(),
                                               kMagic, sizeof kMagic, nullptr, nonce, key_.data());
    sodium_memzero(plain.data(), plain.size());
    file.resize(sizeof kMagic + kNonceBytes + static_cast<std::size_t>(sealedLen));
    return replaceFile(dataPath(), file);
}

}  // namespace pf

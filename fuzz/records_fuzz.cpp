// What the records server reads from the network before it races anything: a run's JSON
// with its base64 controls, a name request, the Authorization header, and the controls'
// compact form itself. The first byte chooses which; the rest is the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "code/race/RunControls.h"
#include "server/DisplayName.h"
#include "server/RecordsRequests.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string why;
    switch (data[0] % 4) {
        case 0:
            if (const auto claim = records::parseRunClaim(text, why)) {
                if (claim->controls.size() > records::kMaxBodyBytes) __builtin_trap();
            } else if (why.empty()) {
                __builtin_trap();  // every refusal says why
            }
            break;
        case 1:
            if (const auto name = records::parseNameRequest(text, why)) {
                if (const auto kept = records::DisplayName::check(*name, why)) {
                    if (kept->size() < records::DisplayName::kMinLength ||
                        kept->size() > records::DisplayName::kMaxLength)
                        __builtin_trap();
                }
            }
            break;
        case 2:
            records::parseAuthorization(text);
            break;
        default: {
            // Controls that decode are encoded back into a form that decodes to the same frames.
            const std::vector<std::uint8_t> bytes(data + 1, data + size);
            if (const auto run = tractor::decodeControls(bytes)) {
                if (run->frames.size() > tractor::RunControls::kMaxFrames) __builtin_trap();
                const auto again = tractor::decodeControls(tractor::encodeControls(*run));
                if (!again || again->frames != run->frames) __builtin_trap();
            }
            const std::string b64(bytes.begin(), bytes.end());
            if (const auto raw = tractor::fromBase64(b64, 4096)) {
                if (tractor::toBase64(*raw) != b64) __builtin_trap();  // one text for each value
            }
            break;
        }
    }
    return 0;
}

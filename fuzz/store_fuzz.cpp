// The store's data file as read back from disk: the record set, and the sealed file.
#include <sodium.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzKey.h"
#include "platform/backend/store/SealedValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = sodium_init() >= 0;
    if (!ready || size == 0) return 0;
    const pf::sealed::Bytes rest(data + 1, data + size);
    if (data[0] == tractor::fuzz::records) {
        // What parses reads back the same once written again (a record set may hold a key
        // twice or out of order; the values it means are what must survive).
        if (auto values = pf::sealed::parse(rest)) {
            if (pf::sealed::parse(pf::sealed::serialise(*values)) != values) __builtin_trap();
        }
    } else {
        pf::sealed::open(rest, tractor::fuzz::fuzzKey());
    }
    return 0;
}

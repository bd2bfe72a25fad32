#pragma once

// The blits' busiest loops come a second time for processors with AVX2, eight pixels to a
// register instead of four: most desktop processors have it, and a race frame spends most
// of its drawing in those loops. Which one runs is chosen when the program runs; both do
// the same sums, so the pixels do not depend on the processor.
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PF_WIDE_LANES 1
#define PF_WIDE __attribute__((target("avx2")))
#endif

namespace pf {

/// Whether the wide loops are taken: the processor has AVX2 and they are not turned off.
bool wideLanes();
/// Turns the wide loops off, or back on where the processor has them (tests draw both ways).
void useWideLanes(bool on);

}  // namespace pf

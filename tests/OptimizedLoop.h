#pragma once

// Marks a function of test code whose loop walks megabytes (samples of renders, bytes of corpus
// files): GCC compiles it with optimisation, which the rest of the test code goes without; clang,
// which has no optimisation per function, at least without the sanitizers' checks of every byte
// it reads (in bounds by construction), which made such loops some three times slower.
#if defined(__clang__)
#define QZV_OPTIMIZED_TEST_LOOP __attribute__((no_sanitize("address", "undefined")))
#elif defined(__GNUC__)
#define QZV_OPTIMIZED_TEST_LOOP __attribute__((optimize("O2")))
#else
#define QZV_OPTIMIZED_TEST_LOOP
#endif

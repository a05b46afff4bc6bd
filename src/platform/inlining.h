// Inlining and placement hints for the few places where measurements
// showed that the compiler's own choice, made across the whole library,
// costs time.
#pragma once

#if defined(__GNUC__)
// Inlined into every caller: a hot call that must not stay a call.
#define QJXML_ALWAYS_INLINE __attribute__((always_inline)) inline
// Kept out of its callers: a rare path that would crowd the common one.
#define QJXML_RARE_PATH __attribute__((noinline, cold))
// Kept a call though it is not rare: inlined, it would crowd its caller's
// registers.
#define QJXML_KEPT_CALL __attribute__((noinline))
// Starts on a cache line of its own: a hot loop whose speed moved with where
// the code before it happened to end.
#define QJXML_ON_ITS_OWN_LINE __attribute__((aligned(64)))
#else
#define QJXML_ALWAYS_INLINE inline
#define QJXML_RARE_PATH
#define QJXML_KEPT_CALL
#define QJXML_ON_ITS_OWN_LINE
#endif

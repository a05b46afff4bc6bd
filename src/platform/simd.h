// The vector instructions the block scans may use. SSE2 is there on every
// x86-64 processor and, in a 32-bit build, when the compiler is told it may
// use it; elsewhere the scans fall back to a byte at a time.
#pragma once

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define QJXML_HAS_SSE2 1
#include <emmintrin.h>
#else
#define QJXML_HAS_SSE2 0
#endif

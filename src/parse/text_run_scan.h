// The scan over a run of character data, the bulk of most documents.
#pragma once

namespace qjxml {

// The first index from `at` whose byte is "<" or "&", or limit. The bytes
// before limit must hold no NUL: where the processor has SSE2 the scan reads
// sixteen of them at a time.
int SkipTextRun(const char* text, int at, int limit);

// The same for "<" alone: where a run of character data that holds
// references ends, at the latest.
int SkipToMarkup(const char* text, int at, int limit);

}  // namespace qjxml

// The scan over a run of character data, the bulk of most documents.
#pragma once

#include "parse/parsing.h"

namespace qjxml {

// The first index from `at` whose byte is "<", "&" or the text's NUL, or
// end. Where the processor has SSE2 it reads sixteen bytes at a time, but
// only bytes the range knows to come before the NUL: a host's text may end
// at its NUL long before end.
int SkipTextRun(ParseRange& range, int at);

}  // namespace qjxml

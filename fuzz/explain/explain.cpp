// Explains every parse the library makes of the input, at the position where
// the library itself stopped: a failed parse must get a named reason and a
// place inside the text, a complete one none. The walk that explains must
// read every reference exactly as the library decodes it. The first line of
// the input is also a condition: what the check says of it must be what
// Select and Filter do with it.
//
// Input: byte 0 picks the start (below 0x80: 0; else a byte of the text),
// the rest is the document; the document's first line is the condition.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "parse/parsing.h"
#include "qjxmlpsr.hpp"
#include "qjxmlpsr_query_check.hpp"
#include "qjxmlpsr_warnings.hpp"

namespace {

void Check(bool holds, const char* what, const std::string& detail) {
    if (holds) return;
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

void CheckReferences(const std::string& text) {
    int size = static_cast<int>(text.size());
    for (std::size_t amp = text.find('&'); amp != std::string::npos; amp = text.find('&', amp + 1)) {
        int last = -1;
        int decoded = qjxml::DecodeReference(text.c_str(), static_cast<int>(amp), size, last);
        qjxmlpsr::markup::Reference read = qjxmlpsr::markup::read_reference(text, amp);
        bool library = decoded != qjxml::kNotAReference;
        Check(library == (read.end != qjxmlpsr::markup::npos), "reference read differently", text.substr(amp, 12));
        if (!library) continue;
        Check(read.end == static_cast<std::size_t>(last), "reference ends elsewhere", text.substr(amp, 12));
        if (read.hexadecimal) Check(static_cast<int>(read.value & 0xFF) == decoded, "hex value", text.substr(amp, 12));
    }
}

void CheckParse(const std::string& text, int start) {
    qjxmlpsr::Document document;
    if (!document) return;
    qjxmlpsr::ParseResult result = document.parse(text.c_str(), -1, start);
    std::vector<qjxmlpsr::Warning> warnings = qjxmlpsr::find_warnings(text, static_cast<std::size_t>(start),
                                                                      result.ok, result.position);
    for (const qjxmlpsr::Warning& warning : warnings) {
        Check(warning.at <= text.size() && !warning.message.empty(), "warning out of the text", warning.message);
    }
    if (result.ok) {
        Check(result.reason.empty(), "a reason for a complete parse", result.reason);
        return;
    }
    // Memory does not run out here: a reason that blames it is a parse the
    // explanation did not follow.
    Check(!result.reason.empty() && result.reason.rfind("out of memory", 0) != 0, "no named reason", text);
    Check(result.line >= 1 && result.column >= 1, "no place", result.reason);
    qjxmlpsr::StopExplanation why = qjxmlpsr::explain_stop(text, static_cast<std::size_t>(start), result.position);
    std::size_t position = static_cast<std::size_t>(result.position);
    Check(why.stop == (position < text.size() ? position : text.size()), "stop elsewhere", result.reason);
    Check(why.opened == qjxmlpsr::markup::npos || why.opened <= why.stop, "opened after the stop", result.reason);
}

// A refused condition lists nothing and gives 0; no condition at all lists
// both children of <r><a x='1'>t</a><b/></r>.
void CheckCondition(const std::string& condition) {
    static const char kTree[] = "<r><a x='1'>t</a><b/></r>";
    qjxmlpsr::Document document;
    if (!document || !document.parse(kTree).ok) return;
    qjxmlpsr::ConditionCheck select = qjxmlpsr::check_condition(condition.c_str(), qjxmlpsr::ConditionUse::select);
    qjxmlpsr::List listed;
    bool flag = listed.select("*", document.root(), false, condition.c_str());
    if (select.verdict == qjxmlpsr::ConditionVerdict::refused) {
        Check(!flag && listed.size() == 0, "Select read a refused condition", condition);
    } else if (select.verdict == qjxmlpsr::ConditionVerdict::no_condition) {
        Check(listed.size() == 2, "Select read what is no condition", condition);
    }
    Check(select.verdict == qjxmlpsr::ConditionVerdict::accepted || !select.problem.empty(), "no problem named",
          condition);
    qjxmlpsr::ConditionCheck filter = qjxmlpsr::check_condition(condition.c_str(), qjxmlpsr::ConditionUse::filter);
    qjxmlpsr::List everything;
    everything.select("*", document.root());
    qjxmlpsr::List kept;
    bool added = kept.filter(everything, condition.c_str());
    if (filter.verdict == qjxmlpsr::ConditionVerdict::refused) {
        Check(!added && kept.size() == 0, "Filter read a refused condition", condition);
        Check(!filter.problem.empty(), "no problem named", condition);
    }
    Check(filter.verdict != qjxmlpsr::ConditionVerdict::no_condition, "Filter takes no condition", condition);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    text = text.substr(0, text.find('\0'));
    int start = data[0] < 0x80 || text.empty() ? 0 : data[0] % static_cast<int>(text.size());
    CheckReferences(text);
    CheckParse(text, start);
    CheckCondition(text.substr(0, text.find('\n')));
    return 0;
}

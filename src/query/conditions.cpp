// Classifying and splitting a condition into its name pattern, operator and
// value pattern.
#include "query/conditions.h"

#include <cstdint>
#include <cstring>

#include "platform/codepage.h"

namespace qjxml {

namespace {

constexpr char kAttribute[] = "attrib.";
constexpr char kBodyText[] = "body.text";
constexpr char kValue[] = "value";
// sizeof counts the terminating NUL, so one is taken off: "attrib." gives 7, the index of the
// first byte after the keyword.
constexpr std::size_t kAttributeLength = sizeof kAttribute - 1;
constexpr std::size_t kBodyTextLength = sizeof kBodyText - 1;
constexpr std::size_t kValueLength = sizeof kValue - 1;

// The keywords are ASCII, and no double-byte character begins with an
// ASCII byte, so comparing bytes finds a keyword where comparing characters
// does; the walk stops at the first difference, the text's NUL included.
bool BeginsWith(const char* text, const char* keyword) {
    for (; *keyword != '\0'; ++text, ++keyword) {
        if (*text != *keyword) return false;
    }
    return true;
}

bool IsOperatorByte(char c) { return c == '=' || c == '<' || c == '>'; }

// Relies on the order of QueryOperator: the one-byte operators come first, up to OpLess. OpInvalid
// would give 2, so callers rule it out beforehand.
std::size_t OperatorLength(QueryOperator op) { return op <= OpLess ? 1 : 2; }

// work needs room for length + 1 bytes.
void CopyPart(char* work, const char* from, std::size_t length) {
    std::memcpy(work, from, length);
    work[length] = '\0';
}

// text: an operator, then the quoted value pattern.
bool SplitComparison(const char* text, char* valueWork, QueryOperator* op) {
    *op = ParseOperator(text);
    if (*op == OpInvalid) return false;
    // ParseOperator has already seen the opening quote right after the operator. For ">='10'" the
    // operator takes 2 bytes, the quote is at 2, the value starts at 3 and closes at 5, so 2 bytes
    // are copied.
    const char* opening = text + OperatorLength(*op);
    const char* start = opening + 1;
    // An empty value is refused, because an empty valuePattern means that the condition has no
    // value part.
    if (*start == '\'') return false;
    const char* closing = codepage::FindChar(start, '\'');
    if (!closing) return false;
    CopyPart(valueWork, start, static_cast<std::size_t>(closing - start));
    return true;
}

// text: what follows "attrib.".
bool SplitAttribute(const char* text, char* nameWork, char* valueWork, QueryOperator* op) {
    if (*text == '.') return false;
    const char* dot = codepage::FindChar(text, '.');
    // Without a second dot the whole rest is the name; the value string and the operator keep the
    // empty and OpInvalid settings SplitCondition gave them.
    if (!dot) {
        CopyPart(nameWork, text, std::strlen(text));
        return true;
    }
    CopyPart(nameWork, text, static_cast<std::size_t>(dot - text));
    const char* valuePart = dot + 1;
    // After the name only "value" and an operator byte may follow, so "attrib.a.b" is malformed.
    if (ClassifyCondition(valuePart) != ConditionValue) return false;
    return SplitComparison(valuePart + kValueLength, valueWork, op);
}

}  // namespace

ConditionKind ClassifyCondition(const char* condition) {
    if (!condition) return ConditionNone;
    if (BeginsWith(condition, kValue)) return IsOperatorByte(condition[kValueLength]) ? ConditionValue : ConditionNone;
    if (BeginsWith(condition, kBodyText)) {
        return IsOperatorByte(condition[kBodyTextLength]) ? ConditionBodyText : ConditionNone;
    }
    return BeginsWith(condition, kAttribute) && condition[kAttributeLength] != '\0' ? ConditionAttribute
                                                                                     : ConditionNone;
}

QueryOperator ParseOperator(const char* text) {
    if (!text) return OpInvalid;
    switch (text[0]) {
        case '=':
            return text[1] == '\'' ? OpEqual : OpInvalid;
        case '>':
            if (text[1] == '\'') return OpGreater;
            // The third byte is read only once the second has matched, so a text that ends early
            // is never read past its NUL.
            return (text[1] == '=' && text[2] == '\'') ? OpGreaterOrEqual : OpInvalid;
        case '<':
            if (text[1] == '\'') return OpLess;
            if (text[1] == '=' && text[2] == '\'') return OpLessOrEqual;
            return (text[1] == '>' && text[2] == '\'') ? OpNotEqual : OpInvalid;
        default:
            return OpInvalid;
    }
}

bool SplitCondition(const char* condition, ConditionKind kind, char* nameWork, char* valueWork,
                    ParsedCondition* parsed) {
    // Both strings start empty, so a part the condition lacks reads as absent: a body text
    // condition leaves the name empty.
    nameWork[0] = '\0';
    valueWork[0] = '\0';
    parsed->kind = kind;
    parsed->namePattern = nameWork;
    parsed->valuePattern = valueWork;
    parsed->op = OpInvalid;
    if (kind == ConditionAttribute && !SplitAttribute(condition + kAttributeLength, nameWork, valueWork, &parsed->op)) {
        return false;
    }
    if (kind == ConditionBodyText && !SplitComparison(condition + kBodyTextLength, valueWork, &parsed->op)) {
        return false;
    }
    parsed->nameKind = ClassifyPattern(nameWork);
    parsed->valueKind = ClassifyPattern(valueWork);
    if (parsed->nameKind == PatternInvalid || parsed->valueKind == PatternInvalid) return false;
    // A wildcard may stand in the name or in the value, but not in both.
    return !(parsed->nameKind == PatternWildcard && parsed->valueKind == PatternWildcard);
}

bool SplitQueryCondition(const char* condition, ConditionKind kind, WorkBuffer& work, ParsedCondition* parsed) {
    std::size_t length = condition ? std::strlen(condition) : 0;
    // Keeps 2 * (length + 1) from wrapping around.
    if (length >= SIZE_MAX / 2) return false;
    if (!work.Resize(2 * (length + 1))) return false;
    char* strings = work.Data();
    // The name takes the first half and the value the second: for the 13 bytes of "body.text='a'"
    // work holds 28 and the value starts at 14. parsed points into work, which must outlive it.
    return SplitCondition(condition, kind, strings, strings + length + 1, parsed);
}

}  // namespace qjxml

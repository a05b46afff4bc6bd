// Switches the code-page layer to a built-in code page for one scope.
#pragma once

#include "platform/codepage.h"

namespace qjxml::test {

class ScopedCodePage {
public:
    explicit ScopedCodePage(int number) : previous_(codepage::ActiveCodePage()) {
        codepage::UseCodePageForTesting(number);
    }
    ~ScopedCodePage() { codepage::UseCodePageForTesting(previous_); }
    ScopedCodePage(const ScopedCodePage&) = delete;
    ScopedCodePage& operator=(const ScopedCodePage&) = delete;

private:
    int previous_;
};

}  // namespace qjxml::test

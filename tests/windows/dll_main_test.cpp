/*
 * Calls DllMain directly with each of the four reasons and requires TRUE; the trace tells which
 * reason failed.
 */
#include <windows.h>

#include <gtest/gtest.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID);

namespace {

TEST(DllMain, AnswersOneForEveryReason) {
    for (DWORD reason : {DLL_PROCESS_ATTACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH, DLL_PROCESS_DETACH}) {
        SCOPED_TRACE(reason);
        EXPECT_EQ(DllMain(GetModuleHandleA(nullptr), reason, nullptr), TRUE);
    }
}

}  // namespace

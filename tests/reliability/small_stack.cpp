/*
 * Passes the caller's function by address to a new platform thread and blocks until that thread
 * ends, so whatever the function captures by reference stays alive throughout.
 */
#include "small_stack.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace reliability {
namespace {

#if defined(_WIN32)
// An overflow ends the process at once, as it does on Linux: left to wine's
// unhandled-exception path, the process may hang instead.
LONG WINAPI EndOnStackOverflow(EXCEPTION_POINTERS* exception) {
    if (exception->ExceptionRecord->ExceptionCode == EXCEPTION_STACK_OVERFLOW) TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_CONTINUE_SEARCH;
}

DWORD WINAPI Run(void* work) {
    (*static_cast<const std::function<void()>*>(work))();
    return 0;
}
#else
void* Run(void* work) {
    (*static_cast<const std::function<void()>*>(work))();
    return nullptr;
}
#endif

}  // namespace

bool RunOnSmallStack(const std::function<void()>& work) {
    // The thread argument is a plain void*, so const is cast away here; Run puts it back before
    // the call.
    void* argument = const_cast<std::function<void()>*>(&work);
#if defined(_WIN32)
    static PVOID handler = AddVectoredExceptionHandler(1, EndOnStackOverflow);
    (void)handler;
    // Without the flag the size would set only the initial commit, and the reservation could be
    // larger.
    HANDLE thread = CreateThread(nullptr, kSmallStack, Run, argument, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!thread) return false;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return true;
#else
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_t thread;
    // If the size is refused, && skips creation, so work never runs on a default-sized stack.
    bool started = pthread_attr_setstacksize(&attributes, kSmallStack) == 0 &&
                   pthread_create(&thread, &attributes, Run, argument) == 0;
    pthread_attr_destroy(&attributes);
    if (started) pthread_join(thread, nullptr);
    return started;
#endif
}

}  // namespace reliability

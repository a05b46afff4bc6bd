// The few system functions the host uses, declared as Windows declares them;
// their import libraries are made from kernel32.def and msvcrt.def.
#pragma once

typedef void* HANDLE;
typedef void* HMODULE;
typedef unsigned long DWORD;
typedef int BOOL;
typedef decltype(sizeof 0) SIZE_T;  // 32 or 64 bits, as the target's pointers
typedef DWORD(__stdcall* ThreadStart)(void* parameter);

extern "C" {
__declspec(dllimport) HMODULE __stdcall LoadLibraryA(const char* name);
__declspec(dllimport) void* __stdcall GetProcAddress(HMODULE module, const char* name);
__declspec(dllimport) BOOL __stdcall FreeLibrary(HMODULE module);
__declspec(dllimport) HMODULE __stdcall GetModuleHandleA(const char* name);
__declspec(dllimport) HANDLE __stdcall CreateThread(void* security, SIZE_T stackSize, ThreadStart start,
                                                    void* parameter, DWORD flags, DWORD* threadId);
__declspec(dllimport) DWORD __stdcall WaitForSingleObject(HANDLE handle, DWORD milliseconds);
__declspec(dllimport) BOOL __stdcall GetExitCodeThread(HANDLE thread, DWORD* exitCode);
__declspec(dllimport) BOOL __stdcall CloseHandle(HANDLE handle);
__declspec(dllimport) __declspec(noreturn) void __stdcall ExitProcess(unsigned int exitCode);
__declspec(dllimport) unsigned int __stdcall GetACP();
__declspec(dllimport) void* __cdecl malloc(SIZE_T size);
__declspec(dllimport) void __cdecl free(void* block);
__declspec(dllimport) int __cdecl printf(const char* format, ...);
}

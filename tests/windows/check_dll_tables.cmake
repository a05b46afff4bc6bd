# Reads QJXMLPsr.dll's export and import tables with objdump -p:
#   cmake -DOBJDUMP=... -DDLL=... -P check_dll_tables.cmake
# The DLL must export exactly the nine functions, by their plain names (no
# leading underscore, no @N suffix), and import only from system DLLs.
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)
cmake_policy(SET CMP0007 NEW)  # list() keeps empty elements
set(expected_exports
    CheckVersion CreateQJXMLAttribute CreateQJXMLElement CreateQJXMLListElement CreateQJXMLTag
    DeleteQJXMLAttribute DeleteQJXMLElement DeleteQJXMLListElement DeleteQJXMLTag)
set(system_dlls KERNEL32.dll msvcrt.dll)

set(ENV{LC_ALL} C)  # objdump's headings untranslated
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${DLL}")
endif()

string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(([ \t]+\\[ *[0-9]+\\] [^\n]+\n)*)" table "${dump}")
string(REGEX REPLACE "[ \t]+\\[ *[0-9]+\\] ([^\n]+)\n" "\\1;" exports "${CMAKE_MATCH_1}")
string(REGEX REPLACE ";$" "" exports "${exports}")
list(SORT exports)
if(NOT exports STREQUAL expected_exports)
  message(FATAL_ERROR "exports: ${exports}\nexpected: ${expected_exports}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
foreach(import ${imports})
  string(SUBSTRING "${import}" 10 -1 dll)
  if(NOT dll IN_LIST system_dlls)
    message(FATAL_ERROR "imports from ${dll}, not a system DLL")
  endif()
endforeach()
message(STATUS "exports: ${exports}; imports: ${imports}")

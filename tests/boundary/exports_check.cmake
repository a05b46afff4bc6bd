# Fails unless the library's dynamic symbol table defines exactly the nine
# exports, each as a function. Run as: cmake -DNM=... -DLIBRARY=... -P this.
set(expected CheckVersion CreateQJXMLAttribute CreateQJXMLElement CreateQJXMLListElement CreateQJXMLTag
             DeleteQJXMLAttribute DeleteQJXMLElement DeleteQJXMLListElement DeleteQJXMLTag)

execute_process(COMMAND "${NM}" -D --defined-only "${LIBRARY}"
                OUTPUT_VARIABLE table RESULT_VARIABLE failed ERROR_VARIABLE errors)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}: ${errors}")
endif()

set(found)
set(notFunctions)
string(REPLACE "\n" ";" lines "${table}")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]* *([A-Za-z]) (.+)$")
    list(APPEND found "${CMAKE_MATCH_2}")
    if(NOT CMAKE_MATCH_1 STREQUAL "T")
      list(APPEND notFunctions "${CMAKE_MATCH_2} (${CMAKE_MATCH_1})")
    endif()
  endif()
endforeach()
list(SORT found)

if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n  " shown "${found}")
  message(FATAL_ERROR "exported symbols differ from the nine:\n  ${shown}")
endif()
if(notFunctions)
  message(FATAL_ERROR "exports that are not functions: ${notFunctions}")
endif()
message(STATUS "exactly the nine exports")

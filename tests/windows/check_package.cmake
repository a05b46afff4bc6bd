# Builds the package target, unpacks the ZIP and checks that it holds exactly
# what a host needs; then links the Microsoft-ABI host against the unpacked
# QJXMLPsr.lib, beside the unpacked DLL:
#   cmake -DBUILD_DIR=... -DPACKAGE=... -DUNPACKED=... -DLLD_LINK=... -DHOST_OBJ=...
#         -DHOST_LINK_FLAGS=... -DSYSTEM_LIBRARIES=... -P check_package.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

run("the package target" ${CMAKE_COMMAND} --build ${BUILD_DIR} --target package)
set(zip ${BUILD_DIR}/${PACKAGE}.zip)
file(REMOVE_RECURSE ${UNPACKED})
file(ARCHIVE_EXTRACT INPUT ${zip} DESTINATION ${UNPACKED})

file(GLOB_RECURSE files RELATIVE ${UNPACKED}/${PACKAGE} ${UNPACKED}/*)
set(expected QJXMLPsr.dll QJXMLPsr.lib QJXMLPsr.def README-windows.txt reference.md include/qjxmlpsr.h
             include/qjxmlpsr.hpp include/qjxmlpsr_markup.hpp include/qjxmlpsr_query_check.hpp
             include/qjxmlpsr_stop_reason.hpp include/qjxmlpsr_warnings.hpp)
list(SORT files)
list(SORT expected)
if(NOT files STREQUAL expected)
  message(FATAL_ERROR "${zip} holds: ${files}\nexpected: ${expected}")
endif()
message(STATUS "${zip} holds: ${files}")

set(dir ${UNPACKED}/${PACKAGE})
run("linking against the packaged QJXMLPsr.lib"
    ${LLD_LINK} ${HOST_LINK_FLAGS} /out:${dir}/msabi_linked_host.exe ${HOST_OBJ} ${dir}/QJXMLPsr.lib
    ${SYSTEM_LIBRARIES})

# Configures the library with a bare toolchain file (the system name and the
# compilers of one MinGW triplet, nothing else), builds the DLL and checks its
# tables, so that the static runtime comes from the build, not the toolchain:
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DTRIPLET=... -DGENERATOR=... -DOBJDUMP=...
#         -P check_generic_toolchain.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

set(toolchain ${BUILD_DIR}-toolchain.cmake)
file(WRITE ${toolchain} "set(CMAKE_SYSTEM_NAME Windows)\n"
                        "set(CMAKE_C_COMPILER ${TRIPLET}-gcc)\n"
                        "set(CMAKE_CXX_COMPILER ${TRIPLET}-g++)\n")
run("configuring with ${toolchain}" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G ${GENERATOR}
    -DCMAKE_TOOLCHAIN_FILE=${toolchain} -DCMAKE_BUILD_TYPE=Release)
run("building the DLL" ${CMAKE_COMMAND} --build ${BUILD_DIR} --target QJXMLPsr --parallel 4)
execute_process(COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${OBJDUMP} -DDLL=${BUILD_DIR}/QJXMLPsr.dll
                        -P ${CMAKE_CURRENT_LIST_DIR}/check_dll_tables.cmake
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the DLL built with ${TRIPLET}-g++ and a bare toolchain file fails its table check")
endif()

# Builds the ZIP host from the unpacked package alone: its include/ is the
# only include path and its QJXMLPsr.lib the only library of QJXMLPsr; the
# host lands beside the package's DLL.
#   cmake -DCLANGXX=... -DTARGET=... -DLLD_LINK=... -DSOURCE=host.cpp -DPACKAGE_DIR=...
#         -DHOST_LINK_FLAGS=... -DSYSTEM_LIBRARIES=... -P build_zip_host.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

set(object ${PACKAGE_DIR}/zip_host.obj)
run("compiling the ZIP host against the package's include/"
    ${CLANGXX} --target=${TARGET} -std=c++17 -O2 -fno-exceptions -fno-rtti -ffreestanding -nostdlib -nostdinc
    -Wall -Wextra -Wpedantic -Werror -Wno-language-extension-token -I ${PACKAGE_DIR}/include
    -c ${SOURCE} -o ${object})
run("linking the ZIP host against the package's QJXMLPsr.lib"
    ${LLD_LINK} ${HOST_LINK_FLAGS} /out:${PACKAGE_DIR}/zip_host.exe ${object} ${PACKAGE_DIR}/QJXMLPsr.lib
    ${SYSTEM_LIBRARIES})

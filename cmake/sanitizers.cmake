# QJXML_SANITIZE=ON builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (vptr included), stopping at the first report.
option(QJXML_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(QJXML_SANITIZE)
  set(QJXML_SANITIZE_FLAGS -fsanitize=address,undefined,vptr -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${QJXML_SANITIZE_FLAGS})
  add_link_options(${QJXML_SANITIZE_FLAGS})
endif()

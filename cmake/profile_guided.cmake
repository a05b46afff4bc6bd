# Release builds with GCC compile the library's own code with feedback from a
# training run that the build performs itself: the same sources are built
# once more with counters (a second core and shared library), a trainer runs
# on that library, and the real objects are then compiled with the counts it
# left. No profile data is kept in the repository, so it never goes stale:
# the objects depend on the training, which reruns whenever the library's
# code changes.
option(QJXML_PROFILE_GUIDED "Compile Release builds with GCC with feedback from a training run" ON)

function(qjxml_profile_guided_applies result)
  set(${result} OFF PARENT_SCOPE)
  if(NOT QJXML_PROFILE_GUIDED OR NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 11)
    message(STATUS "Profile-guided build: off, GCC ${CMAKE_CXX_COMPILER_VERSION} has no -dumpdir (11 or later)")
    return()
  endif()
  if(CMAKE_CROSSCOMPILING AND NOT WIN32)
    message(STATUS "Profile-guided build: off, no way to run the trainer of a cross-build")
    return()
  elseif(CMAKE_CROSSCOMPILING)  # the trainer runs through cmake/wine-run.sh
    find_program(QJXML_WINE wine)
    if(NOT QJXML_WINE)
      message(STATUS "Profile-guided build: off, no wine to run the trainer")
      return()
    endif()
  endif()
  set(${result} ON PARENT_SCOPE)
endfunction()

# GCC names a function's counts by the object's auxiliary name (and, for a
# function of internal linkage, by a hash of it). The instrumented and the
# real object of one source lie in different target folders, so both are
# given one name: the folder of the training and the source's own path.
function(qjxml_name_profiles folder core library)
  foreach(target ${core} ${library} qjxml_core_instrumented qjxml_instrumented)
    target_compile_options(${target} PRIVATE -dumpdir ${folder}/)
  endforeach()
  foreach(target ${core} ${library})  # the copies compile the same sources
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      get_filename_component(path ${source} ABSOLUTE)
      file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${path})
      string(REPLACE "/" "." name ${name})
      set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS -dumpbase ${name})
    endforeach()
  endforeach()
endfunction()

# A copy of target built with counters that write into data.
function(qjxml_instrumented_copy target copy type data)
  get_target_property(sources ${target} SOURCES)
  add_library(${copy} ${type} EXCLUDE_FROM_ALL ${sources})
  set_target_properties(${copy} PROPERTIES DEFINE_SYMBOL ${target}_EXPORTS)
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS INTERPROCEDURAL_OPTIMIZATION
                   INTERFACE_INCLUDE_DIRECTORIES INTERFACE_COMPILE_DEFINITIONS)
    get_target_property(value ${target} ${property})
    if(value)
      set_target_properties(${copy} PROPERTIES ${property} "${value}")
    endif()
  endforeach()
  target_compile_options(${copy} PRIVATE -fprofile-generate=${data} -fprofile-update=single)
  target_link_options(${copy} PRIVATE -fprofile-generate=${data})
endfunction()

# Compiles the targets' objects with the counts of the training run, after
# it; an object or a function without counts fails the build
# (-Wmissing-profile, an error as every warning). The stamp is an empty
# header that every object includes, so that the objects' recorded
# dependencies make them recompile when the training reruns: a dependency
# set on the sources themselves would also hold for the instrumented copy,
# which compiles the same sources before the training.
function(qjxml_use_profile data stamp)
  foreach(target ${ARGN})
    # Code the training does not reach keeps the ordinary optimisation
    # instead of being compiled for size.
    target_compile_options(${target} PRIVATE -fprofile-use=${data} -fprofile-partial-training -include ${stamp})
    add_dependencies(${target} qjxml_profile_training)
  endforeach()
endfunction()

# core: the object library of the library's code; library: the shared
# library made of it and the heap door.
function(qjxml_profile_guided core library)
  qjxml_profile_guided_applies(applies)
  if(NOT applies)
    return()
  endif()
  set(training ${CMAKE_BINARY_DIR}/profile-training)
  set(data ${training}/data)
  set(stamp ${training}/trained.h)
  qjxml_instrumented_copy(${core} qjxml_core_instrumented OBJECT ${data})
  qjxml_instrumented_copy(${library} qjxml_instrumented SHARED ${data})
  target_link_libraries(qjxml_instrumented PRIVATE qjxml_core_instrumented)
  set_target_properties(qjxml_instrumented PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${training}
                                                      LIBRARY_OUTPUT_DIRECTORY ${training})
  qjxml_name_profiles(${training} ${core} ${library})
  set(QJXML_TRAINING_DIR ${training})
  add_subdirectory(${PROJECT_SOURCE_DIR}/bench/training ${training}/trainer)
  # Counts of an earlier run would add to this one's.
  add_custom_command(OUTPUT ${stamp}
                     COMMAND ${CMAKE_COMMAND} -E rm -rf ${data}
                     COMMAND qjxml_profile_trainer
                     COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                     DEPENDS qjxml_profile_trainer qjxml_instrumented
                     WORKING_DIRECTORY ${training}
                     COMMENT "Training run for the profile-guided build")
  add_custom_target(qjxml_profile_training DEPENDS ${stamp})
  qjxml_use_profile(${data} ${stamp} ${core} ${library})
  message(STATUS "Profile-guided build: on, trained by qjxml_profile_trainer")
endfunction()

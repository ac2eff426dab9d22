# Shared build settings and the small helpers every module uses.
include_guard(GLOBAL)

set(WB_ROOT ${CMAKE_SOURCE_DIR})
set(WB_CONTENT_DIR ${CMAKE_SOURCE_DIR}/content)
add_compile_definitions(GLM_ENABLE_EXPERIMENTAL GLM_FORCE_CTOR_INIT)

add_library(wb_warnings INTERFACE)
target_compile_options(wb_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 at -O3 reports an overlap inside libstdc++'s string copy wherever
  # a literal is prepended to a string: a known false alarm, fixed in GCC 13.
  target_compile_options(wb_warnings INTERFACE -Wno-restrict)
endif()

add_library(wb_sanitizers INTERFACE)
if(WB_SANITIZE STREQUAL "address")
  target_compile_options(wb_sanitizers INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(wb_sanitizers INTERFACE -fsanitize=address,undefined)
elseif(WB_SANITIZE STREQUAL "thread")
  target_compile_options(wb_sanitizers INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(wb_sanitizers INTERFACE -fsanitize=thread)
elseif(NOT WB_SANITIZE STREQUAL "")
  message(FATAL_ERROR "Unknown WB_SANITIZE value '${WB_SANITIZE}'")
endif()

# Adds every sub-folder that has its own CMakeLists.txt, so modules can be
# added without editing a shared list.
function(wb_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A target whose sources are not all there yet (work in progress in a shared
# tree) is skipped with a warning; under CI that is an error.
function(wb_sources_present name out)
  set(present TRUE)
  foreach(src ${ARGN})
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    if(NOT EXISTS ${src})
      if(DEFINED ENV{CI})
        message(FATAL_ERROR "${name}: missing source ${src}")
      endif()
      message(WARNING "skipping ${name}: missing source ${src}")
      set(present FALSE)
    endif()
  endforeach()
  set(${out} ${present} PARENT_SCOPE)
endfunction()

# Every source given to a target, so wb_check_sources_in_targets can find
# the ones left out.
function(wb_record_sources)
  foreach(src ${ARGN})
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY WB_TARGET_SOURCES ${abs})
  endforeach()
endfunction()

# A test source in no target never builds, so its tests never run and never
# fail. Lists every .cpp under `folder` that no target took: a warning, an
# error under CI.
function(wb_check_sources_in_targets folder)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${folder}/*.cpp)
  get_property(used GLOBAL PROPERTY WB_TARGET_SOURCES)
  set(orphans "")
  foreach(src ${all})
    list(FIND used ${src} found)
    if(found EQUAL -1)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
      list(APPEND orphans ${rel})
    endif()
  endforeach()
  if(orphans)
    list(JOIN orphans "\n  " listed)
    if(DEFINED ENV{CI})
      message(FATAL_ERROR "test sources in no CMake target (add them to a wb_test):\n  ${listed}")
    endif()
    message(WARNING "test sources in no CMake target (add them to a wb_test):\n  ${listed}")
  endif()
endfunction()

# wb_library(<name> SOURCES ... DEPS ...): a static library whose headers are
# included from the repository root ("engine/core/world.h").
function(wb_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  wb_sources_present(${name} ok ${ARG_SOURCES})
  if(NOT ok)
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  wb_record_sources(${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${WB_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} wb_sanitizers PRIVATE wb_warnings ${ARG_PRIVATE_DEPS})
  target_compile_definitions(${name} PUBLIC WB_CONTENT_DIR="${WB_CONTENT_DIR}")
endfunction()

# wb_test(<name> SOURCES ... DEPS ...): a GoogleTest executable registered with CTest.
function(wb_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  wb_sources_present(${name} ok ${ARG_SOURCES})
  if(NOT ok)
    return()
  endif()
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  wb_record_sources(${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock wb_warnings
                                        wb_sanitizers)
  target_include_directories(${name} PRIVATE ${WB_ROOT})
  # The code under test is the optimised libraries; the test files themselves
  # only script and check, so they skip the optimiser and build in half the time.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-O0>)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "WB_CONTENT_DIR=${WB_CONTENT_DIR}")
endfunction()

# wb_bench(<name> SOURCES ... DEPS ...): a Google Benchmark executable.
function(wb_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  wb_sources_present(${name} ok ${ARG_SOURCES})
  if(NOT ok)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  wb_record_sources(${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main wb_warnings
                                        wb_sanitizers)
  target_include_directories(${name} PRIVATE ${WB_ROOT})
endfunction()

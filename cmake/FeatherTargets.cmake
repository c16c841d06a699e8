# Shared settings for our own targets: warnings (as errors) apply to our code only.
function(feather_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(FEATHER_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# feather_layer(<name> DEPS <targets...>): one static library per layer, aliased feather::<name>.
# Sources are added by each module folder with target_sources().
function(feather_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  # An empty anchor lets a layer configure before its first module lands.
  set(anchor ${CMAKE_CURRENT_BINARY_DIR}/feather_${name}_anchor.cpp)
  if(NOT EXISTS ${anchor})
    file(WRITE ${anchor} "// generated: keeps the layer library non-empty\n")
  endif()
  add_library(feather_${name} STATIC ${anchor})
  add_library(feather::${name} ALIAS feather_${name})
  target_include_directories(feather_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(feather_${name} PUBLIC ${L_DEPS})
  feather_target_options(feather_${name})
endfunction()

# feather_test(<name> LABEL <label> SOURCES <files...> DEPS <targets...>)
# One GoogleTest executable; every test in it is registered with CTest under the label.
function(feather_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPS} feather_testsupport GTest::gtest GTest::gmock)
  feather_target_options(${name})
  set(environment "FEATHER_ASSETS=${FEATHER_ASSETS_DIR};ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy")
  if(FEATHER_LSAN_SUPPRESSIONS)
    list(APPEND environment "LSAN_OPTIONS=suppressions=${FEATHER_LSAN_SUPPRESSIONS}:print_suppressions=0")
    # Undefined behaviour fails the test instead of scrolling past in its output.
    list(APPEND environment "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  endif()
  gtest_discover_tests(${name}
    PROPERTIES LABELS "${T_LABEL}"
    ENVIRONMENT "${environment}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# feather_bench(<name> SOURCES <files...> DEPS <targets...>)
function(feather_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  feather_target_options(${name})
endfunction()

# Adds every direct subfolder that has a CMakeLists.txt, in name order, so a new module
# folder joins the build without editing its parent.
function(feather_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

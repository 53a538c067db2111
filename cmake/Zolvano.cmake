# Shared build helpers.
#
# zolvano_library(NAME DIR [LINKS ...] [SHARED])
#   A library from every .cpp/.h directly in DIR (tests/ is not part of it); a folder without any is an error.
# zolvano_tests(NAME DIR [LINKS ...])
#   One GoogleTest program from every .cpp in DIR/tests, registered with ctest; no test there is an error. When every library it links is
#   widget-free (ZOLVANO_WIDGET_FREE), the program gets the QCoreApplication main and no Qt Widgets at all, so a
#   widget that slips into such a library breaks its tests' build; otherwise an offscreen QApplication and the
#   scripted dialogs.

# The libraries that must build and run without Qt Widgets (DESIGN's code map).
set(ZOLVANO_WIDGET_FREE platform_core platform_dao composer_store correction_store correction_scoring)

function(zolvano_library name)
  cmake_parse_arguments(ARG "SHARED" "" "LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    message(FATAL_ERROR "zolvano_library(${name}): no sources in ${CMAKE_CURRENT_SOURCE_DIR}")
  elseif(ARG_SHARED)
    add_library(${name} SHARED ${srcs})
  else()
    add_library(${name} STATIC ${srcs})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

function(zolvano_tests name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    message(FATAL_ERROR "zolvano_tests(${name}): no tests in ${CMAKE_CURRENT_SOURCE_DIR}/tests")
  endif()
  set(test_main platform_test_main_core)
  foreach(lib ${ARG_LINKS})
    if(NOT lib IN_LIST ZOLVANO_WIDGET_FREE)
      set(test_main platform_test_main)
    endif()
  endforeach()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} ${test_main} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()

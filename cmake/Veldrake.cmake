# veldrake_library(<name> [LIBS <libs>...]): one static library made of the
# folder's sources (an interface library while the folder has none yet),
# with the tree's options (veldrake_options) for itself and its users.
function(veldrake_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC veldrake_options ${ARG_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE veldrake_options ${ARG_LIBS})
  endif()
endfunction()

# veldrake_test(<name> [LIBS <libs>...] [LABELS <labels>...]): one GoogleTest
# executable of the sources in tests/<name>/, registered as one CTest test.
function(veldrake_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE veldrake_options ${ARG_LIBS} GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND ${name}_tests)
  set_tests_properties(${name} PROPERTIES
    LABELS "${ARG_LABELS}"
    TIMEOUT 240
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/tests/fonts/fonts.conf;VELDRAKE_SOURCE_DIR=${PROJECT_SOURCE_DIR};VELDRAKE_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()

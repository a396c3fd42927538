include(GoogleTest)

# vatrel_library(<name> SOURCES ... [USES <libraries>...])
# One folder of src/, as the library vatrel::<name>. USES names all that it may call.
function(vatrel_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;USES")
  add_library(vatrel_${name} STATIC ${ARG_SOURCES})
  add_library(vatrel::${name} ALIAS vatrel_${name})
  target_include_directories(vatrel_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vatrel_${name} PUBLIC ${ARG_USES})
endfunction()

# vatrel_tests(<name> [LABEL <label>] SOURCES ... USES <libraries>...)
# The tests of one folder, labelled with its name: ctest --test-dir build -L <name>.
# They get GoogleTest's main unless one of USES brings its own.
function(vatrel_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "LABEL" "SOURCES;USES")
  if(NOT ARG_LABEL)
    set(ARG_LABEL ${name})
  endif()
  add_executable(${name}_tests ${ARG_SOURCES})
  set_target_properties(${name}_tests PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  target_link_libraries(${name}_tests PRIVATE ${ARG_USES} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}_tests
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 600)
endfunction()

# quorvel_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
# One GoogleTest executable, registered with CTest test by test. The corpora
# folder is passed as QUORVEL_TESTDATA. Its name says where it lies: the
# tests of tests/platform/ui are test_platform_ui, and a second executable
# there is test_platform_ui_<what it tests>.
function(quorvel_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix "test_${folder}")
  if(NOT (name STREQUAL prefix OR name MATCHES "^${prefix}_"))
    message(FATAL_ERROR "The test executable ${name} in tests/${folder} must be called ${prefix} or ${prefix}_<what it tests>")
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE QUORVEL_TESTDATA="${QUORVEL_TESTDATA}"
                                             QUORVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
endfunction()

# What every Python test's environment holds: the harness package
# (tests/harness, `import harness`) and the magazine tools' modules
# (tools/magazine, openmpt.py among them) on the path, and the skin's points by
# role, which tools/layout_points writes into the build. The Makefile sets the
# same for its Python targets.
set(QUORVEL_PYTHON_ENVIRONMENT
    "PYTHONPATH=${CMAKE_SOURCE_DIR}/tests:${CMAKE_SOURCE_DIR}/tools/magazine"
    "QUORVEL_LAYOUT_POINTS=${CMAKE_BINARY_DIR}/layout_points.json")

# quorvel_python_test(<name> <command...>)
# A test whose command runs Python (directly or through a launcher), with the
# environment above.
function(quorvel_python_test name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${QUORVEL_PYTHON_ENVIRONMENT}")
endfunction()

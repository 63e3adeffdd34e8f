# Shared build helpers.

set(QVX_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

# qvx_library(<name> SOURCES ... LIBS ...)
function(qvx_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_compile_options(${name} PRIVATE ${QVX_WARNINGS})
endfunction()

# Headers every test unit shares precompiled: GoogleTest and the Qt classes the
# tests use most (all tests link Qt Widgets through the test main).
option(QVX_TEST_PCH "Precompile the headers shared by the test sources" ON)
set(QVX_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h> <QString> <QStringList> <QByteArray> <QFile>
    <QFileInfo> <QDir> <QImage> <QPainter> <QTimer> <QApplication> <QWidget> <QLabel> <QLineEdit>
    <QComboBox> <QCheckBox> <QToolButton>)

# qvx_test(<name> SOURCES ... LIBS ... [WIDGETS])
# One GoogleTest executable; its cases are discovered by CTest. WIDGETS runs it
# under Qt's offscreen platform.
function(qvx_test name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock qvx_test_main)
  target_compile_options(${name} PRIVATE ${QVX_WARNINGS})
  target_compile_definitions(${name} PRIVATE QVX_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                             QVX_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  if(QVX_TEST_PCH)
    target_precompile_headers(${name} PRIVATE ${QVX_TEST_PCH_HEADERS})
  endif()
  set(env "QT_QPA_PLATFORM=offscreen")
  # A parameterised case keeps its index or name: the printed value of a
  # parameter may hold pointer bytes, which change from build to build.
  gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "${env}" DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# qvx_fuzz_corpus_test(<name> SOURCE <fuzz-target.cpp> CORPUS <dir> LIBS ...)
# Replays a committed corpus through the fuzz entry point with the normal compiler.
function(qvx_fuzz_corpus_test name)
  cmake_parse_arguments(ARG "" "SOURCE;CORPUS" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCE} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name} ${ARG_CORPUS})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# qvx_glob(<var> <pattern>... [EXCLUDE <regex>]) -- the sources of a folder,
# re-globbed at build time so new files join without editing the list.
function(qvx_glob var)
  cmake_parse_arguments(ARG "" "EXCLUDE" "" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${ARG_UNPARSED_ARGUMENTS})
  if(ARG_EXCLUDE)
    list(FILTER files EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(${var} ${files} PARENT_SCOPE)
endfunction()

# The targets among the given names that exist so far.
function(qvx_existing var)
  set(found)
  foreach(t IN LISTS ARGN)
    if(TARGET ${t})
      list(APPEND found ${t})
    endif()
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

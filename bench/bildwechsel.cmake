# The runtime's main form against a libmodbus server (the peer of the runtime's tests).
pkg_check_modules(LIBMODBUS REQUIRED IMPORTED_TARGET libmodbus)
set(BENCH_LIBS runtime_shell PkgConfig::LIBMODBUS)
set(BENCH_SOURCES ${CMAKE_SOURCE_DIR}/tests/runtime/plc/ModbusPeer.cpp)
set(BENCH_INCLUDES ${CMAKE_SOURCE_DIR}/tests/runtime/plc ${CMAKE_SOURCE_DIR}/tests/support)

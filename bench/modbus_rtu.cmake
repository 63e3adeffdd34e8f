# libmodbus is the server on the pseudo-terminal pair and the baseline client.
pkg_check_modules(LIBMODBUS REQUIRED IMPORTED_TARGET libmodbus)
set(BENCH_LIBS runtime_plc qvx_test_main PkgConfig::LIBMODBUS)
set(BENCH_SOURCES ${PROJECT_SOURCE_DIR}/tests/runtime/plc/ModbusPeer.cpp)
set(BENCH_INCLUDES ${PROJECT_SOURCE_DIR}/tests/runtime/plc)

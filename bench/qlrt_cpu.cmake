# QLRT as a process against a libmodbus server (the peer of the runtime's tests).
pkg_check_modules(LIBMODBUS REQUIRED IMPORTED_TARGET libmodbus)
set(BENCH_LIBS Qt6::Core PkgConfig::LIBMODBUS)
set(BENCH_SOURCES ${CMAKE_SOURCE_DIR}/tests/runtime/plc/ModbusPeer.cpp)
set(BENCH_INCLUDES ${CMAKE_SOURCE_DIR}/tests/runtime/plc ${CMAKE_SOURCE_DIR}/tests/support)
set(BENCH_DEFINITIONS QVX_QLRT="$<TARGET_FILE:QLRT>")
set(BENCH_DEPENDS QLRT)

# libmodbus is the baseline client and the server both clients read from.
pkg_check_modules(LIBMODBUS REQUIRED IMPORTED_TARGET libmodbus)
set(BENCH_LIBS runtime_plc PkgConfig::LIBMODBUS)

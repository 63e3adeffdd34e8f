set(BENCH_LIBS runtime_plc)

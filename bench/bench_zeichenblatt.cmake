set(BENCH_LIBS runtime_engine)

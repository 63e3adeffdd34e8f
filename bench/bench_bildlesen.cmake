set(BENCH_LIBS runtime_shell)

set(BENCH_LIBS editor_model)

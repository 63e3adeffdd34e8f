set(BENCH_LIBS editor_objects)

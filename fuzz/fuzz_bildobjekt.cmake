set(FUZZ_LIBS runtime_engine)

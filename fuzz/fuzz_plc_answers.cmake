set(FUZZ_LIBS runtime_plc)

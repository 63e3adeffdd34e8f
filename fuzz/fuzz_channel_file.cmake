set(FUZZ_LIBS channel_file)

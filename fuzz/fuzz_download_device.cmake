set(FUZZ_LIBS editor_transfer)

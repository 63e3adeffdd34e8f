set(FUZZ_LIBS editor_model)

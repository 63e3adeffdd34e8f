set(FUZZ_LIBS editor_objects)

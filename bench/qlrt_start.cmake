# The runtime side is compiled apart, as editor and runtime have headers of
# one name; the editor's objects and writer build the two target images.
add_library(qlrt_start_laufzeit STATIC ${CMAKE_CURRENT_SOURCE_DIR}/QlrtStartLauf.cpp)
target_link_libraries(qlrt_start_laufzeit PRIVATE runtime_shell)
target_compile_options(qlrt_start_laufzeit PRIVATE ${QVX_WARNINGS})
# Loaded into the started QLRT: says when the start picture is painted.
add_library(qlrt_erstesbild MODULE ${CMAKE_CURRENT_SOURCE_DIR}/QlrtErstesBild.cpp)
target_link_libraries(qlrt_erstesbild PRIVATE Qt6::Widgets)
target_compile_options(qlrt_erstesbild PRIVATE ${QVX_WARNINGS})
set(BENCH_LIBS editor_objects qlrt_start_laufzeit Qt6::Widgets)
set(BENCH_DEFINITIONS QVX_QLRT="$<TARGET_FILE:QLRT>" QVX_ERSTESBILD="$<TARGET_FILE:qlrt_erstesbild>")
set(BENCH_DEPENDS QLRT qlrt_erstesbild)

# The export beside the sqlite3 shell writing the same rows; "ratio" is ours over the shell's.
wren_add_benchmark(ExportBench ${CMAKE_CURRENT_SOURCE_DIR}/ExportBench.cpp)
target_link_libraries(ExportBench PRIVATE WrenStore Qt6::Core)

# makeBackup beside the bare SQLite online backup of the same file; "ratio" is ours over bare.
find_package(SQLite3 REQUIRED)
wren_add_benchmark(BackupBench ${CMAKE_CURRENT_SOURCE_DIR}/BackupBench.cpp)
target_link_libraries(BackupBench PRIVATE WrenStore SQLite::SQLite3 Qt6::Core)

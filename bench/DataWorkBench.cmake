# Backup, extra copy and export of the --large --scale 5 sample data on the data worker, while the main thread
# runs its event loop: the longest gap between two loop iterations (a 1 ms timer) and each operation's own time,
# beside the same operations run directly. Builds against a checkout without the worker too (direct times only),
# so the figures of an earlier version can be taken with the same file.
add_executable(DataWorkBench ${CMAKE_CURRENT_SOURCE_DIR}/DataWorkBench.cpp)
find_package(SQLite3 REQUIRED)
target_link_libraries(DataWorkBench PRIVATE benchmark::benchmark WrenStore WrenSampleData Qt6::Core SQLite::SQLite3
                                            wren_flags)

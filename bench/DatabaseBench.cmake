# Our database layer beside the bare SQLite API doing the same work; "ratio" is ours over bare.
find_package(SQLite3 REQUIRED)
wren_add_benchmark(DatabaseBench ${CMAKE_CURRENT_SOURCE_DIR}/DatabaseBench.cpp)
target_link_libraries(DatabaseBench PRIVATE WrenStore SQLite::SQLite3 Qt6::Core)

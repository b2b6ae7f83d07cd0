wren_add_benchmark(StableHashBench ${CMAKE_CURRENT_SOURCE_DIR}/StableHashBench.cpp)

wren_add_benchmark(ArtFrameBench ${CMAKE_CURRENT_SOURCE_DIR}/ArtFrameBench.cpp)
target_link_libraries(ArtFrameBench PRIVATE WrenArt)

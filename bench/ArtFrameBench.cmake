wren_add_benchmark(ArtFrameBench ${CMAKE_CURRENT_SOURCE_DIR}/ArtFrameBench.cpp)
# The garden frame is drawn by the scene's renderer, which lives with the widgets in WrenfoldApp.
target_link_libraries(ArtFrameBench PRIVATE WrenfoldApp)

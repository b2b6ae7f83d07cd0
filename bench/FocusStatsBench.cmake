wren_add_benchmark(FocusStatsBench ${CMAKE_CURRENT_SOURCE_DIR}/FocusStatsBench.cpp)

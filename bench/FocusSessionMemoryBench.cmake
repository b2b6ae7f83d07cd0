# Anonymous memory of the Focus page over four 5-minute sessions and a 25-minute one, run on a moved-on clock.
wren_add_benchmark(FocusSessionMemoryBench ${CMAKE_CURRENT_SOURCE_DIR}/FocusSessionMemoryBench.cpp)
target_link_libraries(FocusSessionMemoryBench PRIVATE WrenfoldApp)

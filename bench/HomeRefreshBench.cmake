# The home page over the large sample semester: built and painted (a switch to the page, and the start page's
# own cost at launch), and one full refresh (the 30-second redraw). Offscreen; Google Benchmark.
add_executable(HomeRefreshBench ${CMAKE_CURRENT_SOURCE_DIR}/HomeRefreshBench.cpp)
target_link_libraries(HomeRefreshBench PRIVATE benchmark::benchmark WrenfoldApp WrenSampleData wren_flags)

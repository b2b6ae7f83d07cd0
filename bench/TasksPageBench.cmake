# The tasks page over the 20,000 items of the large sample semester; the shared offscreen main.
add_executable(TasksPageBench ${CMAKE_CURRENT_SOURCE_DIR}/TasksPageBench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/OffscreenBenchMain.cpp)
target_link_libraries(TasksPageBench PRIVATE benchmark::benchmark WrenfoldApp WrenSampleData wren_flags)

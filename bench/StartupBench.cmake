# Start-up time: process start to the end of the main window's first paint, on a --large sample data folder,
# beside a bare Qt window's. Starts itself as child processes under xvfb-run; not a Google Benchmark.
add_executable(StartupBench ${CMAKE_CURRENT_SOURCE_DIR}/StartupBench.cpp)
target_link_libraries(StartupBench PRIVATE WrenfoldApp WrenSampleData wren_flags)

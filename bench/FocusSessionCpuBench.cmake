# CPU share of a running focus session: the wired focus model for 20 s of real event loop.
wren_add_benchmark(FocusSessionCpuBench ${CMAKE_CURRENT_SOURCE_DIR}/FocusSessionCpuBench.cpp)
target_link_libraries(FocusSessionCpuBench PRIVATE WrenfoldApp)

# CPU share of the Focus page with a running session, window visible and minimised in five alternating rounds of
# 4 s each, judged by medians, under xvfb-run.
wren_add_benchmark(FocusPageCpuBench ${CMAKE_CURRENT_SOURCE_DIR}/FocusPageCpuBench.cpp)
target_link_libraries(FocusPageCpuBench PRIVATE WrenfoldApp)
# The floor each round is weighed against, measured beside it: a bare Qt window repainting a square 20 times a
# second.
add_dependencies(FocusPageCpuBench BareQtWindow)

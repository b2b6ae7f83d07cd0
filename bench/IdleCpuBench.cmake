# What the idle app costs: the wired Wrenfold on --large data with no session, beside a bare Qt app, for 60 s
# under xvfb-run: CPU share and wake-ups per second. Starts itself and BareQtWindow as child processes.
add_executable(IdleCpuBench ${CMAKE_CURRENT_SOURCE_DIR}/IdleCpuBench.cpp)
target_link_libraries(IdleCpuBench PRIVATE WrenfoldApp WrenSampleData wren_flags)
add_dependencies(IdleCpuBench BareQtWindow)

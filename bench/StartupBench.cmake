# Start-up time: first paint and data ready of Wrenfold on three sizes of sample data, beside a bare Qt window's
# first paint. Starts itself and BareQtWindow as child processes under xvfb-run; not a Google Benchmark.
add_executable(StartupBench ${CMAKE_CURRENT_SOURCE_DIR}/StartupBench.cpp)
target_link_libraries(StartupBench PRIVATE WrenfoldApp WrenSampleData wren_flags)
add_dependencies(StartupBench BareQtWindow ExecStamp)

# The reference of the start-up and idle benchmarks: a QMainWindow linking Qt Widgets and nothing of Wrenfold.
add_executable(BareQtWindow ${CMAKE_CURRENT_SOURCE_DIR}/BareQtWindow.cpp)
target_link_libraries(BareQtWindow PRIVATE Qt6::Widgets wren_flags)

# Starts a program with the precise moment of its start in its environment, for both of the above.
add_executable(ExecStamp ${CMAKE_CURRENT_SOURCE_DIR}/ExecStamp.cpp)
target_link_libraries(ExecStamp PRIVATE wren_flags)

# Commit-to-delivery latency of database observation.
wren_add_benchmark(ObservationBench ${CMAKE_CURRENT_SOURCE_DIR}/ObservationBench.cpp)
target_link_libraries(ObservationBench PRIVATE WrenStore Qt6::Core)

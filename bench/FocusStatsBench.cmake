wren_add_benchmark(FocusStatsBench ${CMAKE_CURRENT_SOURCE_DIR}/FocusStatsBench.cpp)
# The case with the database fetch of the sessions lives in a file of its own.
target_sources(FocusStatsBench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/FocusStatsFetchCase.cpp)
target_link_libraries(FocusStatsBench PRIVATE WrenStore)

# Listing calendars and reading three weeks of events from a generated calendars folder.
wren_add_benchmark(CalendarBench ${CMAKE_CURRENT_SOURCE_DIR}/CalendarBench.cpp)
target_link_libraries(CalendarBench PRIVATE Platform Qt6::Core)

# The calendar page's week: the grid scene of a busy week, scene and painting together, and the whole page built
# and painted over the large sample semester. Its own main creates the application object; linked like
# StartupBench.
add_executable(CalendarWeekBench ${CMAKE_CURRENT_SOURCE_DIR}/CalendarWeekBench.cpp)
target_link_libraries(CalendarWeekBench PRIVATE benchmark::benchmark WrenfoldApp WrenSampleData wren_flags)

# The calendar page's week: the grid scene of a busy week, scene and painting together, and the whole page built
# and painted over the large sample semester. Linked like StartupBench; the
# shared offscreen main creates the application object.
add_executable(CalendarWeekBench ${CMAKE_CURRENT_SOURCE_DIR}/CalendarWeekBench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/OffscreenBenchMain.cpp)
target_link_libraries(CalendarWeekBench PRIVATE benchmark::benchmark WrenfoldApp WrenSampleData wren_flags)

# Every screen's benchmark in one executable: one main and one QApplication, offscreen, with the models wired
# over the sample semester; each screen adds a file of its own in bench/Screens/, its cases named after it so a
# filter picks them (script/bench FocusPage).
file(GLOB wren_screen_bench_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Screens/*.cpp
                                                   ${CMAKE_CURRENT_SOURCE_DIR}/Screens/*.h)
add_executable(ScreenBench ${wren_screen_bench_srcs} ${CMAKE_CURRENT_SOURCE_DIR}/OffscreenBenchMain.cpp)
target_include_directories(ScreenBench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(ScreenBench PRIVATE benchmark::benchmark WrenfoldApp WrenSampleData wren_flags)

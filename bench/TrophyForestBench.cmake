# The trophy room over the large sample data: a rebuild after one new session, and one scroll frame of the
# 900 × 330 scene at device pixel ratio 2. Offscreen, with the shared main.
add_executable(TrophyForestBench ${CMAKE_CURRENT_SOURCE_DIR}/TrophyForestBench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/OffscreenBenchMain.cpp)
target_link_libraries(TrophyForestBench PRIVATE benchmark::benchmark WrenfoldApp WrenSampleData wren_flags)

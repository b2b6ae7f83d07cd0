# The trophy room over the large sample data: a rebuild after one new session, and one scroll frame of the
# 900 × 330 scene at device pixel ratio 2. Offscreen; its own main creates the QApplication.
add_executable(TrophyForestBench ${CMAKE_CURRENT_SOURCE_DIR}/TrophyForestBench.cpp)
target_link_libraries(TrophyForestBench PRIVATE benchmark::benchmark WrenfoldApp WrenSampleData wren_flags)

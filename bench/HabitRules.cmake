wren_add_benchmark(HabitRulesBench ${CMAKE_CURRENT_SOURCE_DIR}/HabitRulesBench.cpp)
target_link_libraries(HabitRulesBench PRIVATE Qt6::Core)

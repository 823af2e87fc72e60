# The world's frame benchmarks (included by tests/bench/CMakeLists.txt): the
# frame composed in memory, and the whole frame to a real window.
add_library(lunewick_busiest_level STATIC ${CMAKE_CURRENT_LIST_DIR}/busiest_level.cpp)
target_link_libraries(lunewick_busiest_level PUBLIC lunewick_game)

add_executable(bench_world ${CMAKE_CURRENT_LIST_DIR}/bench_world.cpp)
target_link_libraries(bench_world PRIVATE lunewick_busiest_level lunewick_test_support benchmark::benchmark)
add_dependencies(bench_world lunewick_data)

add_executable(bench_world_screen ${CMAKE_CURRENT_LIST_DIR}/bench_world_screen.cpp)
target_link_libraries(bench_world_screen PRIVATE lunewick_busiest_level lunewick_test_support lunewick_library_overrides)
add_dependencies(bench_world_screen lunewick_data)

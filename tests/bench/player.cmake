# The hero's tick benchmark (included by tests/bench/CMakeLists.txt).
add_executable(bench_player ${CMAKE_CURRENT_LIST_DIR}/bench_player.cpp)
target_link_libraries(bench_player PRIVATE lunewick_test_support benchmark::benchmark)

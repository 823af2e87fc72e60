# The world's frame benchmark (included by tests/bench/CMakeLists.txt).
add_executable(bench_world ${CMAKE_CURRENT_LIST_DIR}/bench_world.cpp)
target_link_libraries(bench_world PRIVATE lunewick_test_support benchmark::benchmark)
add_dependencies(bench_world lunewick_data)

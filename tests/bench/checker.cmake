# The level checker's search benchmark (included by tests/bench/CMakeLists.txt).
add_executable(bench_checker ${CMAKE_CURRENT_LIST_DIR}/bench_checker.cpp)
target_link_libraries(bench_checker PRIVATE lunewick_checker_lib lunewick_test_support benchmark::benchmark)
add_dependencies(bench_checker lunewick_data)

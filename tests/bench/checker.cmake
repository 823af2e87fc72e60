# The level checker's search benchmark (included by tests/bench/CMakeLists.txt).
add_executable(bench_checker ${CMAKE_CURRENT_LIST_DIR}/bench_checker.cpp)
target_link_libraries(bench_checker PRIVATE lunewick_checker_lib lunewick_test_support benchmark::benchmark)
add_dependencies(bench_checker lunewick_data)

# The hint's search along shipped solutions, and the proof of the whole collection.
add_executable(bench_hint ${CMAKE_CURRENT_LIST_DIR}/bench_hint.cpp ${CMAKE_SOURCE_DIR}/tests/checker/drawn_level.cpp)
target_link_libraries(bench_hint PRIVATE lunewick_checker_lib lunewick_test_support benchmark::benchmark)
add_dependencies(bench_hint lunewick_data)

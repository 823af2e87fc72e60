# The editor's frame benchmark (included by tests/bench/CMakeLists.txt).
add_executable(bench_editor
  ${CMAKE_CURRENT_LIST_DIR}/bench_editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/busy_editor_level.cpp
  ${CMAKE_SOURCE_DIR}/tests/editor/editor_test_support.cpp)
target_link_libraries(bench_editor PRIVATE lunewick_editor_lib lunewick_test_base benchmark::benchmark)
add_dependencies(bench_editor lunewick_data)

# The whole editor frame to a real window (run by tools/bench in Xvfb).
add_executable(bench_editor_screen
  ${CMAKE_CURRENT_LIST_DIR}/bench_editor_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/busy_editor_level.cpp)
target_link_libraries(bench_editor_screen PRIVATE lunewick_editor_lib lunewick_test_base lunewick_library_overrides)
add_dependencies(bench_editor_screen lunewick_data)

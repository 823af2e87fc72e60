# Back buffers over the screen's own memory: these cases need a real X server,
# so they are not discovered with the headless ones; tests/e2e runs them.
find_package(X11 REQUIRED)
add_executable(screen_view_tests ${CMAKE_CURRENT_LIST_DIR}/screen_view_test.cpp)
target_link_libraries(screen_view_tests PRIVATE lunewick_game lunewick_library_overrides X11::X11 GTest::gtest_main)

# The close button's flag and the quit signals, headless; each signal case runs
# in a child process of its own.
add_executable(quit_requests_tests ${CMAKE_CURRENT_LIST_DIR}/quit_requests_test.cpp)
target_link_libraries(quit_requests_tests PRIVATE lunewick_quit_requests GTest::gtest_main)
gtest_discover_tests(quit_requests_tests DISCOVERY_MODE PRE_TEST)

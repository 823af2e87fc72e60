# Music: finding the songs (headless), and songs really played through the
# bundled synthesizer under a private X server with a null sound device.
add_executable(music_tests ${CMAKE_CURRENT_LIST_DIR}/music_test.cpp ${CMAKE_CURRENT_LIST_DIR}/music_midi.cpp)
target_link_libraries(music_tests PRIVATE lunewick_test_support GTest::gtest_main)
gtest_discover_tests(music_tests DISCOVERY_MODE PRE_TEST)

add_executable(music_play_tests ${CMAKE_CURRENT_LIST_DIR}/music_play_test.cpp ${CMAKE_CURRENT_LIST_DIR}/music_midi.cpp)
target_link_libraries(music_play_tests PRIVATE lunewick_test_support GTest::gtest)
add_test(NAME music_play COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/music_play.sh ${LUNEWICK_STAGE_DIR} $<TARGET_FILE:music_play_tests>)
set_tests_properties(music_play PROPERTIES LABELS e2e TIMEOUT 120)

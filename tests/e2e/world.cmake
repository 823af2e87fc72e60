# End-to-end tests of the world: the level moving on screen and screenshots.
add_test(NAME e2e_world_level_moves COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/world_level_moves.sh ${LUNEWICK_STAGE_DIR})
set_tests_properties(e2e_world_level_moves PROPERTIES LABELS e2e TIMEOUT 180)

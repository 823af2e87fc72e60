# End-to-end tests of the hero: real key events in a window.
add_test(NAME e2e_player_moves
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/player_moves.sh ${LUNEWICK_STAGE_DIR} $<TARGET_FILE:player_probe>)
set_tests_properties(e2e_player_moves PROPERTIES LABELS e2e TIMEOUT 300)

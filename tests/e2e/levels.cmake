# End-to-end test of the levels: level 1 played with real key events from its
# solution file, from the title menu to the statistics page.
add_test(NAME e2e_levels_play
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/levels_play.sh ${LUNEWICK_STAGE_DIR}
                 $<TARGET_FILE:frontend_probe> $<TARGET_FILE:levels_probe>
                 "${CMAKE_SOURCE_DIR}/tests/levels/solutions/original levels/level1.txt")
set_tests_properties(e2e_levels_play PROPERTIES LABELS e2e TIMEOUT 300)

# The same solution walked in `lunewick --play` on the level: the exit ends the
# game with its result line and status 0.
add_test(NAME e2e_levels_play_mode
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/levels_play.sh ${LUNEWICK_STAGE_DIR}
                 $<TARGET_FILE:frontend_probe> $<TARGET_FILE:levels_probe>
                 "${CMAKE_SOURCE_DIR}/tests/levels/solutions/original levels/level1.txt" --play)
set_tests_properties(e2e_levels_play_mode PROPERTIES LABELS e2e TIMEOUT 300)

# F2 in level 1: the hint's marker next to the hero, the move it names taken,
# and the next hint a cell further on.
add_test(NAME e2e_levels_hint
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/levels_hint.sh ${LUNEWICK_STAGE_DIR} $<TARGET_FILE:frontend_probe>)
set_tests_properties(e2e_levels_hint PROPERTIES LABELS e2e TIMEOUT 300)

# End-to-end test of the story: the introduction on New Game, and the road from
# the last level through the ending and the credits to the title menu.
add_test(NAME e2e_story_road
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/story_road.sh ${LUNEWICK_STAGE_DIR} $<TARGET_FILE:frontend_probe>)
set_tests_properties(e2e_story_road PROPERTIES LABELS e2e TIMEOUT 400)

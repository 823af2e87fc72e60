# End-to-end test of the tutorial: lesson 1 from the title menu with real keys.
add_test(NAME e2e_tutorial_lesson
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tutorial_lesson.sh ${LUNEWICK_STAGE_DIR}
                 $<TARGET_FILE:frontend_probe> $<TARGET_FILE:tutorial_probe>)
set_tests_properties(e2e_tutorial_lesson PROPERTIES LABELS e2e TIMEOUT 480)

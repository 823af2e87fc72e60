# End-to-end tests of level sets and saved games.
foreach(script levelsets_save_load levelsets_chooser)
  add_test(NAME e2e_${script}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${script}.sh ${LUNEWICK_STAGE_DIR} $<TARGET_FILE:frontend_probe>)
  set_tests_properties(e2e_${script} PROPERTIES LABELS e2e TIMEOUT 300)
endforeach()

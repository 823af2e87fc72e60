# End-to-end tests of the front end: the logo, the title menu and play.
set(frontend_probe_path $<TARGET_FILE:frontend_probe>)
foreach(script frontend_menu frontend_play)
  add_test(NAME e2e_${script}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${script}.sh ${LUNEWICK_STAGE_DIR} ${frontend_probe_path})
  set_tests_properties(e2e_${script} PROPERTIES LABELS e2e TIMEOUT 300)
endforeach()

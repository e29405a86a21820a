# The windows' tests drive them through the headless backend. The GUI test starts the program on
# the Qt backend under a virtual display (or Qt's offscreen platform) and saves screenshots.
zqf_add_test_folder(main_window zqf_windows zqf_forms_headless)

if(ZQF_BUILD_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  add_executable(zqf_gui_tests ${CMAKE_CURRENT_SOURCE_DIR}/gui/ProgramWindowsTest.cpp)
  target_link_libraries(zqf_gui_tests PRIVATE zqf_windows zqf_forms_qt Qt6::Test GTest::gtest)
  target_include_directories(zqf_gui_tests PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(zqf_gui_tests PRIVATE ${ZQF_WARNINGS})
  target_compile_definitions(zqf_gui_tests PRIVATE ZQF_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    add_test(NAME gui.ProgramWindows
      COMMAND ${XVFB_RUN} -a -s "-screen 0 1366x768x24" $<TARGET_FILE:zqf_gui_tests>)
  else()
    add_test(NAME gui.ProgramWindows COMMAND $<TARGET_FILE:zqf_gui_tests>)
    set_tests_properties(gui.ProgramWindows PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()
  set_tests_properties(gui.ProgramWindows PROPERTIES LABELS gui TIMEOUT 120)
endif()

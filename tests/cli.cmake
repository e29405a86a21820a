# The command line's tests link the command's library, not only the core.
zqf_add_test_folder(cli zqf_cli)
# The signal and standard-stream tests run the built zqf-count as a child process.
if(TARGET zqf_cli_tests AND TARGET zqf-count)
  add_dependencies(zqf_cli_tests zqf-count)
  target_compile_definitions(zqf_cli_tests PRIVATE
    ZQF_COUNT_EXECUTABLE="$<TARGET_FILE:zqf-count>")
endif()

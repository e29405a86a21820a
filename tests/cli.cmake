# The command line's tests link the command's library, not only the core.
zqf_add_test_folder(cli zqf_cli)

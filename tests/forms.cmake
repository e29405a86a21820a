# The toolkit layer's tests run on the headless backend and link nothing else.
zqf_add_test_folder(forms zqf_forms_headless)

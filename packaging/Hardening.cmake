# The hardening Debian builds its packages with: stack protection, fortified C library calls
# (which need an optimised build), position-independent executables and read-only relocations
# bound at start-up. Not in a sanitizer or fuzzer build, which instrument the code their own way.
if(NOT ZQF_SANITIZE AND NOT ZQF_BUILD_FUZZERS)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # The libraries are position-independent for the executables (PIE) but never shared, so none of
  # their functions can be interposed: without the last flag -fPIC keeps the compiler from
  # inlining a function into another of its own file (the code page's character look-up into the
  # decoding of a line, for one), which made BM_FileScanLines 16 % slower.
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -fno-semantic-interposition)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
  endif()
  add_link_options(-pie -Wl,-z,relro -Wl,-z,now)
endif()

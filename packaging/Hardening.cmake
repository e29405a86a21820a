# The hardening Debian builds its packages with: stack protection, fortified C library calls
# (which need an optimised build), position-independent executables and read-only relocations
# bound at start-up. Not in a sanitizer or fuzzer build, which instrument the code their own way.
if(NOT ZQF_SANITIZE AND NOT ZQF_BUILD_FUZZERS)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
  endif()
  add_link_options(-pie -Wl,-z,relro -Wl,-z,now)
endif()

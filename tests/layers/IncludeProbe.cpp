// The probe of the layer tests (tests/layers/CMakeLists.txt): one include, which the test names.
#include ZQF_PROBE_HEADER

# How Numbrio's own code is built, as interface targets that each of its
# libraries and programs links (PRIVATE), so that the flags go where they
# are wanted and nowhere else:
#   numbrio_warnings      the warnings; errors with NUMBRIO_WERROR
#   numbrio_hardening     Debian's hardening, with NUMBRIO_HARDENING
#   numbrio_sanitizers    AddressSanitizer and UndefinedBehaviorSanitizer with
#                         NUMBRIO_SANITIZE, and libFuzzer's coverage besides
#                         them with NUMBRIO_FUZZ
#   numbrio_reproducible  the checkout's and the build tree's paths left out
#   numbrio_flags         all four, which every target of ours links

add_library(numbrio_warnings INTERFACE)
target_compile_options(numbrio_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion $<$<BOOL:${NUMBRIO_WERROR}>:-Werror>)

# Debian's flags (dpkg-buildflags with hardening=+all): checked buffer
# functions, stack protector, a read-only relocation table bound at start,
# position independent executables. The fuzz build's instrumentation and
# the browser's WebAssembly take none of them.
add_library(numbrio_hardening INTERFACE)
if(NUMBRIO_HARDENING AND NOT NUMBRIO_FUZZ AND NOT EMSCRIPTEN)
  include(CheckPIESupported)
  check_pie_supported()
  set_property(TARGET numbrio_hardening PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)
  target_compile_options(numbrio_hardening INTERFACE
    -fstack-protector-strong -fstack-clash-protection -fcf-protection -Wformat -Werror=format-security)
  # The checked functions need the optimiser, which warns without it.
  target_compile_definitions(numbrio_hardening INTERFACE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  target_link_options(numbrio_hardening INTERFACE -Wl,-z,relro -Wl,-z,now)
endif()

add_library(numbrio_sanitizers INTERFACE)
if(NUMBRIO_SANITIZE)
  target_compile_options(numbrio_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(numbrio_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
if(NUMBRIO_FUZZ)
  # Everything is instrumented for coverage; only the fuzz targets take
  # libFuzzer's main.
  target_compile_options(numbrio_sanitizers INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(numbrio_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# Two checkouts of one commit build the same bytes.
add_library(numbrio_reproducible INTERFACE)
target_compile_options(numbrio_reproducible INTERFACE
  -ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)

add_library(numbrio_flags INTERFACE)
target_link_libraries(numbrio_flags INTERFACE
  numbrio_warnings numbrio_hardening numbrio_reproducible numbrio_sanitizers)

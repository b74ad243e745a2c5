# libFuzzer builds. With BRACKWEN_BUILD_FUZZ on (clang only) everything in the build directory is
# compiled with coverage and the address and undefined-behaviour checks, so the libraries the
# fuzz targets link are instrumented along with them.
option(BRACKWEN_BUILD_FUZZ "Build the libFuzzer targets (clang only)" OFF)
set(BRACKWEN_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
if(BRACKWEN_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(${BRACKWEN_FUZZ_FLAGS} -fsanitize=fuzzer-no-link -g -O1)
    add_link_options(${BRACKWEN_FUZZ_FLAGS})
endif()

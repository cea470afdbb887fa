#pragma once
// A fuzz target: LLVMFuzzerTestOneInput takes any bytes and must neither crash nor break the
// property it checks (check() aborts, which the fuzzer and the sanitizers report). Built with
// clang's -fsanitize=fuzzer it is a libFuzzer program; otherwise fuzz_driver.cpp runs it over
// its seeds and a fixed number of mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define QV_FUZZ_CHECK(condition)                                                         \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                \
        }                                                                                \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

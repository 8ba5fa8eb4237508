#pragma once
// RD_CHECK: a programmer mistake stops the program with the place and the condition, in every build type.

#include <cstdio>
#include <cstdlib>

#define RD_CHECK(cond, msg)                                                                  \
    do {                                                                                     \
        if (!(cond)) {                                                                       \
            std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", __FILE__, __LINE__, #cond, \
                         msg);                                                               \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)

/* The part of glibc's internal math_private.h its float functions use. */
#ifndef SOULGATE_GLIBC_MATH_PRIVATE_H
#define SOULGATE_GLIBC_MATH_PRIVATE_H
#include <stdint.h>
#include <string.h>
#define GET_FLOAT_WORD(i, d) do { float f_ = (d); uint32_t w_; memcpy(&w_, &f_, 4); (i) = w_; } while (0)
#define SET_FLOAT_WORD(d, i) do { uint32_t w_ = (i); float f_; memcpy(&f_, &w_, 4); (d) = f_; } while (0)
float __kernel_tanf(float, float, int);
#endif

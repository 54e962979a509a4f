/* Builds glibc's float maths functions outside glibc, for the web build (scripts/web): the names
   glibc defines them under become the public ones, and its internal helpers become libc's. Included
   ahead of each source file. */
#include <errno.h>
#define attribute_hidden
#define __set_errno(e) (errno = (e))
#define __glibc_likely(c) __builtin_expect((c), 1)
#define __glibc_unlikely(c) __builtin_expect((c), 0)
#define __sinf sinf
#define __cosf cosf
#define __tanf tanf
#define __atanf atanf
#define __ieee754_atan2f atan2f
#define __ieee754_acosf acosf
#define __ieee754_asinf asinf
#define __tanhf tanhf
#define __cbrtf cbrtf
#define __ieee754_sqrtf sqrtf
#define __fabsf fabsf
#define __ieee754_expf expf
#define __expm1f expm1f
#define __frexpf frexpf
#define __ldexpf ldexpf

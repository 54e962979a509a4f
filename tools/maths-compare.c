/* The maths functions the game calls, over the same pseudo-random arguments, their results written
   raw to the file named by argv[1]: built natively and for the web by tools/maths-compare, which
   compares the two files. */
#include <math.h>
#include <stdint.h>
#include <stdio.h>

#define COUNT 200000

/* Must never be zero, because the shifts and xors in Unit would then yield zero forever. Both
   macros reset it before their loop, so a function's arguments don't depend on which rows run
   before it. */
static uint64_t state;
static double Unit(void) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    /* The shift keeps the top 53 bits, as many as a double holds exactly, and the factor is 2^-53,
       so the result is at least 0 and below 1. */
    return (double)(state >> 11) * (1.0 / 9007199254740992.0);
}
/* Narrowing to float can round a value just under 1 up to 1, so hi itself can come out. */
static float Uniform(float lo, float hi) { return lo + (hi - lo) * (float)Unit(); }

static FILE* out;
/* The name, then COUNT results. */
#define FLOATS(name, expr, lo, hi)                                              \
    do {                                                                          \
        fprintf(out, "%-8s", name);                                               \
        state = 88172645463325252ull;                                             \
        for (int i = 0; i < COUNT; ++i) {                                         \
            float x = Uniform(lo, hi);                                            \
            float r = (expr);                                                     \
            fwrite(&r, sizeof r, 1, out);                                         \
        }                                                                         \
    } while (0)
/* Arguments still come from Uniform, so x is a float widened to double; only the calculation and
   the stored result have double precision. A block takes 8 + 200000 * 8 = 1600008 bytes, against
   800008 for FLOATS. */
#define DOUBLES(name, expr, lo, hi)                                             \
    do {                                                                          \
        fprintf(out, "%-8s", name);                                               \
        state = 88172645463325252ull;                                             \
        for (int i = 0; i < COUNT; ++i) {                                         \
            double x = Uniform(lo, hi);                                           \
            double r = (expr);                                                    \
            fwrite(&r, sizeof r, 1, out);                                         \
        }                                                                         \
    } while (0)

int main(int argc, char** argv) {
    if (argc != 2 || !(out = fopen(argv[1], "wb"))) return 2;
    FLOATS("sinf", sinf(x), -10, 10);
    FLOATS("cosf", cosf(x), -10, 10);
    FLOATS("tanf", tanf(x), -1.5f, 1.5f);
    /* The macro pastes the expression into its loop, so Uniform draws a fresh second argument for
       each result, after x. */
    FLOATS("atan2f", atan2f(x, Uniform(-5, 5)), -5, 5);
    FLOATS("atanf", atanf(x), -50, 50);
    FLOATS("asinf", asinf(x), -1, 1);
    FLOATS("acosf", acosf(x), -1, 1);
    FLOATS("tanhf", tanhf(x), -5, 5);
    FLOATS("cbrtf", cbrtf(x), -100, 100);
    FLOATS("expf", expf(x), -20, 20);
    FLOATS("exp2f", exp2f(x), -20, 20);
    FLOATS("logf", logf(x), 0.001f, 1000);
    FLOATS("log2f", log2f(x), 0.001f, 1000);
    /* A positive base keeps fractional exponents from giving NaN. */
    FLOATS("powf", powf(x, Uniform(-3, 3)), 0.01f, 50);
    FLOATS("sqrtf", sqrtf(x), 0, 100);
    FLOATS("fmodf", fmodf(x, 3.7f), -100, 100);
    DOUBLES("sin", sin(x), -10, 10);
    DOUBLES("cos", cos(x), -10, 10);
    DOUBLES("tan", tan(x), -1.5, 1.5);
    DOUBLES("atan2", atan2(x, Uniform(-5, 5)), -5, 5);
    DOUBLES("acos", acos(x), -1, 1);
    DOUBLES("exp", exp(x), -20, 20);
    DOUBLES("pow", pow(x, Uniform(-3, 3)), 0.01, 50);
    DOUBLES("log2", log2(x), 0.001, 1000);
    /* Closing flushes what is still buffered, so a failure there becomes exit status 1. */
    return fclose(out) == 0 ? 0 : 1;
}

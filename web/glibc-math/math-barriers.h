/* Keeps an expression evaluated for its floating-point exception, as glibc's barrier does. */
#define math_force_eval(x) do { __typeof (x) v_ = (x); __asm__ __volatile__ ("" : : "r" (v_)); } while (0)
#define math_opt_barrier(x) ({ __typeof (x) v_ = (x); __asm__ ("" : "+r" (v_)); v_; })

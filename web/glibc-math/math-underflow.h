/* Underflow exceptions are not observed by the game. */
#define math_check_force_underflow(x) ((void) 0)

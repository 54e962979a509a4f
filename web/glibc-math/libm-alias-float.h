/* The public names come from glibc_shim.h. */
#define libm_alias_float(from, to)

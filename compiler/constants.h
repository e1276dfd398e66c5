#ifndef VESKC_CONSTANTS_H
#define VESKC_CONSTANTS_H
// Numeric constants of descriptions and the arithmetic of constant expressions.
//
// A constant converts to a signed 64-bit value; a constant expression computes
// in signed 32-bit two's-complement arithmetic, wrapping instead of trapping.

// The value of a CONST, HEXA_CONST or BINARY_CONST text (decimal, octal after
// a leading 0, hexadecimal after 0x, binary after 0b). A real draws diagnostic
// 56 (value 10 with a point), a value out of range warning 57 (clamped). The
// text is not changed.
long long Const_to_dec(const char* text);

// Room for the decimal text of any 64-bit value and its NUL.
constexpr unsigned DECIMAL_CAPACITY = 21;
// Writes the decimal text of value and a NUL into out (DECIMAL_CAPACITY
// bytes); returns its length.
unsigned decimal_text(long long value, char* out);

// The value of a number text minus 1 (values <= 0 stay).
long long const_minus1_value(const char* text);
// Rewrites a heap number text as its value minus 1 (values <= 0 stay) in
// decimal. The buffer is reallocated when the decimal is longer than the text
// (a long hexadecimal can gain a digit), so callers keep the returned pointer.
char* constMinus1(char* text);

// false exactly when v is a power of two (1 included).
bool find_power(long long v);
// 2 to the power e: 0 for e < 0, the most negative value from e = 63 on.
long long power(long long e, int unused);
// 2 to the power (hi - lo + 1) as power() gives it; sets `overflow` when the
// result is negative.
long long power_long(long long hi, long long lo);
// The largest k >= 0 with a / 2^k >= b (0 when a / 2 < b); for b <= 0 the
// halving stops at 0.
int find_diffrence(long long a, long long b);

// Constant-expression values.
int constexpr_value(const char* text);  // low 32 bits of Const_to_dec
int const_neg(int a);                   // -INT_MIN stays INT_MIN
int const_add(int a, int b);
int const_sub(int a, int b);
int const_mul(int a, int b);
// Division and remainder by zero report diagnostic 2, set `error_const` and
// give a; INT_MIN / -1 gives INT_MIN and INT_MIN % -1 gives 0.
int const_div(int a, int b);
int const_mod(int a, int b);
int const_shl(int a, int b);  // by the low five bits of b
int const_shr(int a, int b);  // arithmetic, by the low five bits of b

#endif

#pragma once

// Exponential and trigonometric functions built from additions, multiplications and divisions
// only. The C library's versions may differ in their last bit from one processor to another, and
// the recursive filters of the generator would carry such a difference into the rounding of
// later samples; with these (and contraction into fused multiply-adds switched off) the track is
// the same bytes on every machine. Accurate to a few units in the last place over the ranges the
// generator uses (|x| < 700 for exp, |x| < 1000 for the circular functions).
namespace glowmere::music::portable {

double exp(double x);
double sin(double x);
double cos(double x);
double tan(double x);
double tanh(double x);
// 2 to the power x.
double exp2(double x);

}  // namespace glowmere::music::portable

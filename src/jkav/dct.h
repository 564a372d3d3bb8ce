#pragma once
// The 8x8 DCT and its inverse (orthonormal DCT-II with C(0) = 0.7071067812), rounded to
// integers, halves to even.
//
// A block holds entry 8 * x + y for column x and row y (a column's eight entries are
// consecutive); a coefficient block holds entry 8 * u + v for horizontal frequency u and
// vertical frequency v, the DC coefficient first. No level shift: a flat block of p gives a
// DC of 8 * p. Nothing is clamped.
//
// The integers are those of the defining sums evaluated as follows, which decides the last
// bit before rounding:
//   forward  X[u][v] = Round(C(u) * C(v) * 0.25 * S),
//            S = sum over x (outer), y (inner) of p[x][y] * cos((x + 0.5) * a(u)) * cos((y + 0.5) *
//            a(v)), with the angle step a(k) = k * pi / 8 held in double;
//   inverse  p[x][y] = Round(0.25 * S),
//            S = sum over u (outer), v (inner) of C(u) * C(v) * X[u][v] * cos(u * b(x)) * cos(v *
//            b(y)), with b(k) = (k + 0.5) * pi / 8 held in double;
// each cosine (argument included) and each term in extended precision, the running sum S
// stored back to double after every term, pi at full extended precision.
//
// The routines below compute separably in double and fall back to that exact evaluation for
// any entry that lies too close to a rounding boundary for the error bound of the fast sum.
#include <array>
#include <cstdint>

namespace kav {

using DctBlock = std::array<std::int32_t, 64>;

void ForwardDCT(const DctBlock& Source, DctBlock& Coefficients);
void InverseDCT(const DctBlock& Coefficients, DctBlock& Result);

// Each transform's paths: the plain one, always built, and the AVX2 one (null where the
// processor or the build has none), which gives the same integers and which ForwardDCT and
// InverseDCT take when it exists.
using DctTransform = void (*)(const DctBlock& Source, DctBlock& Result);
DctTransform PlainForwardDCT();
DctTransform Avx2ForwardDCT();
DctTransform PlainInverseDCT();
DctTransform Avx2InverseDCT();

// One entry of each transform by the exact evaluation described above.
std::int32_t ForwardDCTEntry(const DctBlock& Source, std::int32_t u, std::int32_t v);
std::int32_t InverseDCTEntry(const DctBlock& Coefficients, std::int32_t x, std::int32_t y);

}  // namespace kav

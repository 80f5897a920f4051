// Shared pieces of the normal samplers: the angular stepping, one traced
// sample, and the cylinder / cone sampler.
#ifndef KQGLB_ANA_CHKSOSTP_H
#define KQGLB_ANA_CHKSOSTP_H

#include <cstdint>

#include "fk.h"

namespace kq {

// Angles are stepped by 15° from 0.5° inside the start; the last sample
// sits 0.5° inside the end. A range narrower than 1° gets one sample at its
// middle, because the two insets would cross and put samples outside it.
inline constexpr double kAngStep = 0.2617993877991494;   // 15°
inline constexpr double kAngInset = 0.008726646259971648; // 0.5°

struct AngSteps {
    double s1 = 0;    // first stepped position
    int32_t n = -1;   // stepped positions s1 + i·step, i = 0..n (-1: none)
    double last = 0;  // the closing position
};
// Steps over [s, e] (taken in ascending order).
AngSteps angSteps(double s, double e);

// One sample through KQglbChkSOPre, its position dumped under "uvA" while
// tracing.
int32_t sampleAt(ysrfSP* srf, double uvA[2], double MaxNV[3], double MinNV[3], double* tolA,
                 int32_t inchkflg);

// Cylinder and cone: v at the middle of the area, the angle u stepped.
// -1 a stepped sample failed, -2 the closing one.
int32_t sampleAxial(ysrfSP* srf, double MaxNV[3], double MinNV[3], double* tolA, int32_t finflg);

}  // namespace kq

#endif

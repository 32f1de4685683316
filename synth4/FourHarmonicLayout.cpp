/*
 * Derives the sliders' places from half the client height: 600 gives 228, 307, 325, 349 and 238.
 */
#include "FourHarmonicLayout.h"

#include "Rounding.h"

namespace ovtone4 {

SliderLayout LayOutSliders(int clientHeight) {
    const double half = clientHeight * 0.5;
    return {RoundHalfEven(half - 72), RoundHalfEven(half + 7), RoundHalfEven(half + 25),
            RoundHalfEven(half + 49), RoundHalfEven(half - 62)};
}

} // namespace ovtone4

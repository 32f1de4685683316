#pragma once

namespace ovtone4 {

// Where LayOutSliders puts the controls for a client height: the upper
// sliders stretch to the middle, Panel5 and the lower group sit below it.
struct SliderLayout {
    int upperSliderHeight; // ScrollBar1, 3, 5, 7 and the volume slider ScrollBar9
    int panel5Top;
    int lowerEditTop;   // Edit2, 4, 6, 8
    int lowerSliderTop; // ScrollBar2, 4, 6, 8
    int lowerSliderHeight;

    bool operator==(const SliderLayout&) const = default;
};

SliderLayout LayOutSliders(int clientHeight);

} // namespace ovtone4

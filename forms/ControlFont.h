// The font and text alignment every control carries, as the windows set them.
#pragma once

#include <string>

namespace zqf {

struct ControlFont {
    std::string name = "Arial";
    int size = 9;  // points
    bool bold = false;

    bool operator==(const ControlFont&) const = default;
};

enum class Alignment { Left, Right, Center };

// Sizes and positions are in twips; the backends draw at 96 dots per inch, 15 twips a pixel.
inline constexpr int kTwipsPerPixel = 15;
// A layout length given in pixels at 96 dots per inch, in twips.
constexpr int Px(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace zqf

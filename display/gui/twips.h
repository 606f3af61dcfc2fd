// Window geometry is laid down in twips; the screen counts pixels.
#pragma once

namespace mandibax {

constexpr int kTwipsPerPixel = 15;
constexpr int px(int twips) { return twips / kTwipsPerPixel; }

struct WindowSizeTwips {
    int width, height;
};

// The main window's size for the window-size option 1..3 (640x480, 800x600, 1024x768).
constexpr WindowSizeTwips kWindowSizes[3] = {{9495, 7215}, {12120, 8700}, {15135, 11075}};
constexpr WindowSizeTwips kMinimumWindow = kWindowSizes[0];

}  // namespace mandibax

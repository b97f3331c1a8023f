#pragma once
// How big each dialog is for a window of W x H pixels. Every dialog sizes
// itself from the whole window (not from the item it is opened over), and
// redoes it whenever the window changes. Pure rules, so they are tested as
// tables without any view.

#include <QSizeF>

#include <optional>

namespace DialogSize {

// Landscape when wider than tall (a square is portrait).
bool isLandscape(QSizeF window);

// The shared dialog frame: the size the caller gave for the window's
// orientation, otherwise 0.95 W x 0.85 H in portrait (no upper bound) and
// min(0.9 W, 1000) x min(0.85 H, 800) in landscape. A given size is used as
// it is (also above the caps); its height 0 means "as high as the content".
QSizeF frame(QSizeF window, std::optional<QSizeF> portraitSize = std::nullopt,
             std::optional<QSizeF> landscapeSize = std::nullopt);

// The margins that keep a framed panel off the window edges (left/right, top/bottom).
constexpr double kSideInset = 16;
constexpr double kTopInset = 24;

// The item dialog: min(0.9 W, 900) wide with pages, min(0.9 W, 400) without;
// min(0.9 H, 1000) high, in both orientations.
QSizeF itemDialog(QSizeF window, bool hasPages);
// Below 600 pixels of width the item dialog takes the whole window.
bool itemDialogFullScreen(QSizeF window);

// The small dialogs.
QSizeF confirmation(QSizeF window);  // min(0.9 W, 400) x 200
QSizeF rename(QSizeF window);        // min(0.9 W, 500) x 120
QSizeF picker(QSizeF window);        // min(0.5 W, 300) x min(0.8 H, 500)
QSizeF details(QSizeF window);       // min(0.9 W, 500) x 200
QSizeF sliderPicker(QSizeF window);  // min(0.8 W, 500) x min(0.5 H, 200)
QSizeF timePicker(QSizeF window);    // min(0.5 W, 500) x min(0.8 H, 300)
QSizeF numberPicker(QSizeF window);  // min(0.8 W, 350) x min(0.8 H, 250)
// The two-button card: W - 40 wide, min(H / 3, 150) high.
QSizeF twoButtonsCard(QSizeF window);

} // namespace DialogSize

/*
 * Computes dialog sizes from the window size alone and keeps no state. Where a length is a share
 * with a cap, the share counts in a small window and the cap in a large one.
 */
#include "widgets/dialog_size.h"

#include <algorithm>

namespace DialogSize {

bool isLandscape(QSizeF window) { return window.width() > window.height(); }

QSizeF frame(QSizeF window, std::optional<QSizeF> portraitSize, std::optional<QSizeF> landscapeSize)
{
    const double w = window.width(), h = window.height();
    // Without a given size, a 1200 x 900 window yields 1000 (1080 capped) x 765.
    if (isLandscape(window))
        return landscapeSize ? *landscapeSize : QSizeF(std::min(0.9 * w, 1000.0), std::min(0.85 * h, 800.0));
    return portraitSize ? *portraitSize : QSizeF(0.95 * w, 0.85 * h);
}

QSizeF itemDialog(QSizeF window, bool hasPages)
{
    // An 800 pixel wide window gives 720 with pages, but 400 without.
    return {std::min(0.9 * window.width(), hasPages ? 900.0 : 400.0), std::min(0.9 * window.height(), 1000.0)};
}

bool itemDialogFullScreen(QSizeF window) { return window.width() < 600; }

QSizeF confirmation(QSizeF window) { return {std::min(0.9 * window.width(), 400.0), 200}; }
QSizeF rename(QSizeF window) { return {std::min(0.9 * window.width(), 500.0), 120}; }
QSizeF picker(QSizeF window)
{
    return {std::min(0.5 * window.width(), 300.0), std::min(0.8 * window.height(), 500.0)};
}
QSizeF details(QSizeF window) { return {std::min(0.9 * window.width(), 500.0), 200}; }
QSizeF sliderPicker(QSizeF window)
{
    return {std::min(0.8 * window.width(), 500.0), std::min(0.5 * window.height(), 200.0)};
}
QSizeF timePicker(QSizeF window)
{
    return {std::min(0.5 * window.width(), 500.0), std::min(0.8 * window.height(), 300.0)};
}
QSizeF numberPicker(QSizeF window)
{
    return {std::min(0.8 * window.width(), 350.0), std::min(0.8 * window.height(), 250.0)};
}
QSizeF twoButtonsCard(QSizeF window)
{
    // The lower bound keeps the width from going negative in a window narrower than 40 pixels.
    return {std::max(0.0, window.width() - 40), std::min(window.height() / 3, 150.0)};
}

} // namespace DialogSize

#pragma once
// Whether a window's scene has come to rest: no page transition running, no
// popup fading in or out, no picture or Loader still loading, no chart's
// series still rising. The screenshot option and the render checks wait for this (after the first frame) before they grab the window.

#include <QString>

class QQuickWindow;
class QObject;

namespace rendersettle {

// `why`, when given, receives the first thing still moving (for messages).
bool isSettled(QQuickWindow *window, QString *why = nullptr);
bool isSettled(QObject *root, QString *why = nullptr);

} // namespace rendersettle

#pragma once
// The rules of the status badges that views apply to values they already
// have (a GSM module's signal, a board's reported mode):
//
//   StatusRules.litBars(signal)        // 0-4
//   StatusRules.barLit(bar, signal)    // bar 1-4, from the left

#include "widgets/link_status.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class StatusRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int barCount READ barCount CONSTANT)
    Q_PROPERTY(int signalMax READ signalMax CONSTANT)

public:
    explicit StatusRules(QObject *parent = nullptr) : QObject(parent) {}

    int barCount() const { return LinkStatus::kBarCount; }
    int signalMax() const { return LinkStatus::kSignalMax; }
    Q_INVOKABLE int litBars(int signal) const { return LinkStatus::litBars(signal); }
    Q_INVOKABLE bool barLit(int bar, int signal) const { return LinkStatus::barLit(bar, signal); }
};

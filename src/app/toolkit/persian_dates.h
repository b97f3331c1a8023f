#pragma once
// The Persian calendar for QML: days as {year, month, day} maps of the
// Persian calendar, month names, month lengths, and today from the session's
// clock (so a test pins it). The rules are core's (classes/persian_calendar).
//   PersianDates.monthName(1)          // "فروردین"
//   PersianDates.daysInMonth(1403, 12) // 30
//   PersianDates.today()               // {year: 1402, month: 7, day: 5}

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class Session;

class PersianDates : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static PersianDates *create(QQmlEngine *, QJSEngine *);
    explicit PersianDates(Session &session, QObject *parent = nullptr) : QObject(parent), m_session(session) {}

    Q_INVOKABLE QString monthName(int month) const;
    Q_INVOKABLE int daysInMonth(int year, int month) const;
    // Today's Persian day, by the session's clock.
    Q_INVOKABLE QVariantMap today() const;
    // The Persian day of a moment (ms since the epoch, local time).
    Q_INVOKABLE QVariantMap dayOf(double msSinceEpoch) const;
    // The local midnight that begins a Persian day, in ms; 0 when the day
    // does not exist.
    Q_INVOKABLE double midnightOf(int year, int month, int day) const;
    // Comparison of two {year, month, day} maps: negative, 0 or positive.
    Q_INVOKABLE int compare(const QVariantMap &a, const QVariantMap &b) const;

private:
    Session &m_session;
};

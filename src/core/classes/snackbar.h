#pragma once
// Short messages at the bottom of the window (a title and a message), shown
// from any code: REST failures, sign-in steps, saves. The session owns one;
// the views' presenter listens to `messageShown`, and every message is also
// recorded so the start-up and the tests can see what was shown.

#include <QList>
#include <QObject>
#include <QString>

class Snackbar : public QObject
{
    Q_OBJECT
public:
    struct Shown
    {
        QString title; // may be empty
        QString message;
        int displayMs = 0; // 0: the presenter's usual time
    };

    void show(const QString &title, const QString &message);
    // A message that must stay long enough to be read through (a long
    // instruction): shown for displayMs milliseconds.
    void showFor(const QString &title, const QString &message, int displayMs);

    const QList<Shown> &shown() const { return m_shown; }
    void clearShown() { m_shown.clear(); }

signals:
    void messageShown(const QString &title, const QString &message, int displayMs);

private:
    QList<Shown> m_shown;
};

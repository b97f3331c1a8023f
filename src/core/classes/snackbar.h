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
    };

    void show(const QString &title, const QString &message);

    const QList<Shown> &shown() const { return m_shown; }
    void clearShown() { m_shown.clear(); }

signals:
    void messageShown(const QString &title, const QString &message);

private:
    QList<Shown> m_shown;
};

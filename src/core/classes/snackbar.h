#pragma once
// Short messages at the bottom of the window (a title and a message), shown
// from any code: REST failures, sign-in steps, saves. The session owns one;
// the views' presenter listens to `messageShown`, and every message is also
// recorded so the start-up and the tests can see what was shown.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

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

    // A message that tells the user to wait: it stays on screen until the
    // returned handle's last copy goes (keep it in the callbacks of the work
    // waited for, so every way that work ends ends the message), or until a
    // newer message replaces it.
    class Waiting
    {
    public:
        Waiting(Snackbar &snackbar, int token) : m_snackbar(&snackbar), m_token(token) {}
        ~Waiting();
        Waiting(const Waiting &) = delete;
        Waiting &operator=(const Waiting &) = delete;

    private:
        QPointer<Snackbar> m_snackbar;
        int m_token;
    };
    std::shared_ptr<Waiting> showWaiting(const QString &title, const QString &message);

    const QList<Shown> &shown() const { return m_shown; }
    void clearShown() { m_shown.clear(); }

signals:
    void messageShown(const QString &title, const QString &message, int displayMs);
    // Right after messageShown of a waiting message, and when its wait ends.
    void waitStarted(int token);
    void waitEnded(int token);

private:
    QList<Shown> m_shown;
    int m_lastToken = 0;
};

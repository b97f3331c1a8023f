#pragma once
// Short messages at the bottom of the window (a title and a message), shown
// from any code: REST failures, sign-in steps, saves. The UI plugs its own
// presenter in behind this interface; until one is plugged in, every message
// is recorded so the start-up and the tests can see what would have shown.

#include <QList>
#include <QString>

#include <memory>

class Snackbar
{
public:
    struct Shown
    {
        QString title; // may be empty
        QString message;
    };

    virtual ~Snackbar() = default;

    static Snackbar &instance();
    // Replaces the presenter of the process (the UI, tests); null restores the recorder.
    static void setInstance(std::unique_ptr<Snackbar> snackbar);
    // Shorthand for instance().show(...).
    static void showMessage(const QString &title, const QString &message);

    virtual void show(const QString &title, const QString &message);

    const QList<Shown> &shown() const { return m_shown; }
    void clearShown() { m_shown.clear(); }

protected:
    QList<Shown> m_shown;
};

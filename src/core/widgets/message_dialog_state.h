#pragma once
// The server messages dialog without its view: which messages it shows, one
// at a time, and which of them are hidden for good when the person moves on
// or closes it. The messages are the account's own objects, so a box the
// person clears in one dialog stays cleared in every later dialog of the run.
//
//   MessageDialogState s(session, user, -1);   // every message that is not hidden
//   s.current()->text; s.hasNext(); s.next(); s.setOnceShow(false); s.close();
//
// Hidden ids go through MainService::hiddenMessageIds and the store key
// "hiddenMessages"; an id is never stored twice and a hide never drops the
// ids already stored.

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

class AppConfig;
class MainService;
class ServerMessage;
class Session;
class User;

// What the messages dialogs of one session remember between them: whether
// one has closed (false at start). A child of the session, made on first ask.
class MessageDialogMemory : public QObject
{
    Q_OBJECT
public:
    static MessageDialogMemory &of(Session &session);
    bool closedOnce = false;

private:
    explicit MessageDialogMemory(Session &session);
};

class MessageDialogState
{
public:
    // -1: every message of the account that is not hidden, in the account's
    // order; otherwise every message with that id (hidden or not). Hidden ids
    // and the closing go to `session`.
    MessageDialogState(Session &session, std::shared_ptr<User> user, int messageId);

    int count() const { return int(m_shown.size()); }
    int index() const { return m_index; }
    // The message on screen; null when there is none (an empty selection, or
    // the account's list was replaced since the dialog opened).
    ServerMessage *current() const;
    bool hasNext() const { return m_index < count() - 1; }

    // The check box "don't show this message again" of the message on screen.
    void setOnceShow(bool onceShow);

    // "Next": hides the message on screen when its box is ticked, then shows
    // the next one. Nothing past the last message.
    void next();
    // Any closing of the dialog: hides the message on screen when its box is
    // ticked, and remembers for the rest of the session that a messages
    // dialog was closed (the building list stops opening it by itself).
    void close();
    // Adds the id of the message on screen to the hidden ids when its box is
    // ticked, and saves them.
    void hideMessage();

    // Adds an id to the hidden ids and saves them: the ids already stored are
    // read first and kept, repeated ids are dropped, so the stored list holds
    // each id once. False when the store could not be written.
    static bool addHiddenId(MainService &service, int id);

    // Where a message's picture is: the main web server's address (setting
    // "mainWebServer"; empty: the "mainServer" setting) + "/images/messages/"
    // + the name as one percent-encoded path segment. An empty name, or one
    // holding "/", "\\", "?", "#" or "..", or the name ".", gives an empty URL:
    // such a message shows no picture.
    static QUrl pictureUrl(const AppConfig &settings, const QString &image);
    static bool acceptablePictureName(const QString &image);

private:
    struct Shown
    {
        std::size_t position; // in the account's list when the dialog opened
        int id;
    };

    Session &m_session;
    std::weak_ptr<User> m_user;
    std::vector<Shown> m_shown;
    int m_index = 0;
};

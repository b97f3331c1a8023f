#pragma once
// The online catalogue the gallery's catalogue views draw: the cloud emulator
// on loopback (its fixed catalogue with generated covers, a few of them
// missing so that the fallback pictures show as well), the gallery's session
// signed in to it once, and the account's own playlists and liked songs made
// through the client's own calls, so that every run draws the same cards.
//
// Only the views that show the catalogue reach it: pointAtCatalogue() before
// such a view, pointAway() after. Every other view keeps the closed port it
// had, so that nothing it draws depends on when the emulator answers.
//
//   GalleryCatalogue catalogue(currentSession());
//   if (!catalogue.start(user, &why)) ...
//   catalogue.pointAtCatalogue();  /* render */  catalogue.pointAway();

#include "models/music_manager/catalogue_records.h"

#include <QString>

#include <memory>
#include <optional>

class CloudSession;
class QObject;
class Session;
class User;

class GalleryCatalogue
{
public:
    // The session's servers as they are now are where pointAway() returns to.
    explicit GalleryCatalogue(Session &session);
    ~GalleryCatalogue();
    GalleryCatalogue(const GalleryCatalogue &) = delete;
    GalleryCatalogue &operator=(const GalleryCatalogue &) = delete;

    // Starts the emulator (seeded with the shared account fixture, the
    // account `user` was read from), signs in, makes the account's playlists
    // and likes, then makes `user` the session's user again with the token
    // the sign-in gave. False, with the reason in `why`, when any step fails.
    bool start(const std::shared_ptr<User> &user, QString *why);
    bool started() const { return m_started; }

    void pointAtCatalogue();
    void pointAway();

    // The catalogue's song with this play number, as its getSongs record
    // reads (name, artist, cover address); none when it did not come.
    std::optional<Song> song(int index);

    // Whether a view's catalogue lists, dialogs or song lookups still wait
    // for the catalogue; `what` names the first that does.
    static bool waiting(QObject *root, QString *what);

private:
    Session &m_session;
    QString m_awayMain;
    QString m_awaySecond;
    std::unique_ptr<CloudSession> m_cloud;
    bool m_started = false;
};

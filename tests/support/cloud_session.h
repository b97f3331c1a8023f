#pragma once
// A signed-out client pointed at a fresh cloud emulator: a session of its
// own (the current one while this lives, over the settings laid so far), a
// private settings folder, both REST hosts set to the emulator, its test authority trusted
// through the default SSL configuration (verification stays on), snackbars
// and routes recorded, delayed work collected instead of timed.

#include "support/cloud_emulator_process.h"
#include "support/test_dirs.h"

#include "constants/json.h"
#include "services/session.h"

#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Building;
class HeldWork;
class RouteRecorder;

class CloudSession
{
public:
    CloudSession();
    // Over a session the test made, or the one the test's page engine follows
    // (it must be the current one and outlive this).
    explicit CloudSession(Session &session);
    ~CloudSession();

    Session &session() { return *m_session; }

    // Starts the emulator (fixed sign-in code kCode) and points the client at
    // it; seeded from accountFixture, or the shared fixture when empty.
    bool start(const QStringList &extraArgs = {}, const QString &accountFixture = {});

    // Phone check and login through the session; true when signed in and
    // synchronised (the snackbars shown are then cleared).
    bool signIn(const QString &mobile = kMobile);

    // The delayed work of the session, held while this lives when the
    // session's clock is a test clock (see HeldWork), else timed as usual.
    // The delays of what waits, oldest first:
    QVariantList delays() const;
    // Runs every delayed task armed so far (and those they arm), oldest first.
    void runDelayed();
    // Runs what waits with this delay; drops all that waits.
    void runDue(int delayMs);
    void dropDelayed();

    // The signed-in account's building with this id, or null.
    static std::shared_ptr<Building> building(int id);
    // The emulator's log line of the last request to `path`, if any; how many.
    std::optional<Json> lastRequest(const QString &path);
    int requestCount(const QString &path);

    CloudEmulatorProcess emulator;
    QStringList routes;                 // every route the session replaced the stack with
    static inline const QString kMobile = QStringLiteral("09120000001");
    static inline const QString kCode = QStringLiteral("12345");

private:
    CloudSession(Session &session, bool own);

    std::unique_ptr<Session> m_own; // first made, last gone
    Session *m_session;
    std::unique_ptr<ScopedDataDir> m_data;
    std::unique_ptr<RouteRecorder> m_routeRecorder;
    std::unique_ptr<HeldWork> m_held;
    QSslConfiguration m_previous;
};

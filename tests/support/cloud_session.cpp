#include "support/cloud_session.h"

#include "classes/snackbar.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/main_service.h"
#include "services/session.h"
#include "support/fake_clock.h"
#include "support/held_work.h"
#include "support/new_start.h"
#include "support/route_recorder.h"
#include "support/steered_clock.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include "support/test_session.h"

namespace {
// Until a call's reply is deleted (later, by the event loop), its half in the
// network thread can hand a late TLS session ticket over to this thread with
// a blocking call, and clearConnectionCache() would then wait its full five
// seconds for that thread. So before the cache is cleared the calls go: what
// still runs is aborted, and the event loop runs until every reply is gone.
void endApiCallsForCloudSession(QNetworkAccessManager &network)
{
    for (QNetworkReply *reply : network.findChildren<QNetworkReply *>())
        if (reply->isRunning())
            reply->abort();
    (void)QTest::qWaitFor([&network] { return network.findChildren<QNetworkReply *>().isEmpty(); }, 5000);
}
} // namespace

namespace {
// A test that put the process on a test clock keeps its delayed work held
// (see HeldWork) in the cloud's session too.
std::unique_ptr<Clock> clockLikeTheCurrent()
{
    Clock &clock = currentSession().clock();
    if (dynamic_cast<SteeredClock *>(&clock))
        return std::make_unique<SteeredClock>();
    if (dynamic_cast<FakeClock *>(&clock))
        return std::make_unique<FakeClock>();
    return nullptr;
}
} // namespace

CloudSession::CloudSession() : CloudSession(*newStart(clockLikeTheCurrent()).release(), true) {}

CloudSession::CloudSession(Session &session) : CloudSession(session, false) {}

CloudSession::CloudSession(Session &session, bool own)
    : m_own(own ? &session : nullptr), m_session(&session), m_data(std::make_unique<ScopedDataDir>())
{
    m_previous = QSslConfiguration::defaultConfiguration();
    m_session->auth().reset();
    m_session->mainService().reset();
    m_session->snackbar().clearShown();
    m_routeRecorder = std::make_unique<RouteRecorder>(routes, m_session->auth());
    if (HeldWork::possible())
        m_held = std::make_unique<HeldWork>();
}

CloudSession::~CloudSession()
{
    m_held.reset();
    m_session->auth().reset();
    m_session->mainService().reset();
    QSslConfiguration::setDefaultConfiguration(m_previous);
    endApiCallsForCloudSession(m_session->network());
    m_session->network().clearConnectionCache();
}

bool CloudSession::start(const QStringList &extraArgs, const QString &accountFixture)
{
    if (!emulator.start(accountFixture, QStringList{QStringLiteral("--sms-code"), kCode} + extraArgs))
        return false;
    m_session->settings().mainServer = emulator.mainUrl().toString();
    m_session->settings().secondServer = emulator.secondUrl().toString();
    if (!emulator.guestMobile().isEmpty())
        m_session->settings().guestMobile = emulator.guestMobile();
    QSslConfiguration::setDefaultConfiguration(emulator.sslConfiguration());
    endApiCallsForCloudSession(m_session->network());
    m_session->network().clearConnectionCache();
    return true;
}

bool CloudSession::signIn(const QString &mobile)
{
    bool checked = false;
    bool ok = false;
    m_session->auth().checkPhone(mobile, [&](bool good, const std::optional<Json> &) {
        checked = true;
        ok = good;
    });
    if (!QTest::qWaitFor([&] { return checked; }, 10000) || !ok)
        return false;
    bool loggedIn = false;
    ok = false;
    m_session->auth().login(kCode, QString(), [&](bool good) {
        loggedIn = true;
        ok = good;
    });
    const bool signedIn = QTest::qWaitFor([&] { return loggedIn; }, 10000) && ok && m_session->auth().user();
    if (signedIn) // a failed sign-in keeps what it showed, for the test to read
        currentSession().snackbar().clearShown();
    return signedIn;
}

QVariantList CloudSession::delays() const { return m_held ? m_held->delays() : QVariantList(); }

void CloudSession::runDelayed()
{
    while (m_held && m_held->runNext()) {
    }
}

void CloudSession::runDue(int delayMs)
{
    if (m_held)
        m_held->runDue(delayMs);
}

void CloudSession::dropDelayed()
{
    if (m_held) {
        m_held.reset();
        m_held = std::make_unique<HeldWork>();
    }
}

std::shared_ptr<Building> CloudSession::building(int id)
{
    const std::shared_ptr<User> &user = currentSession().auth().user();
    if (user)
        for (const std::shared_ptr<Building> &b : user->buildings)
            if (b && b->id == id)
                return b;
    return nullptr;
}

std::optional<Json> CloudSession::lastRequest(const QString &path)
{
    std::optional<Json> found;
    const std::string wanted = path.toStdString();
    for (const Json &line : emulator.requestLog())
        if (line.value("path", std::string()) == wanted)
            found = line;
    return found;
}

int CloudSession::requestCount(const QString &path)
{
    int n = 0;
    const std::string wanted = path.toStdString();
    for (const Json &line : emulator.requestLog())
        n += line.value("path", std::string()) == wanted;
    return n;
}

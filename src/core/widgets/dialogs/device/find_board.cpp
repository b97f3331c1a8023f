/*
 * Sends a local search and collects the boards that answer it. Replies signalled by
 * AuthenticationManagement reach take(), which parses them with readAnswer(), keeps the first one
 * per uid in m_found and announces the change. plainToken() is applied when an answer is read and
 * again when registrationLink() or boardRecord() builds something from a uid or code, so those
 * static helpers also hold for text that did not come from readAnswer(). m_found only grows:
 * another search() adds to the earlier answers.
 */
#include "widgets/dialogs/device/find_board.h"

#include "constants/app_config.h"
#include "models/communications/commands/discovery/discovery_commands.h"
#include "models/communications/communication_manager.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/managers/authentication_management.h"
#include "services/managers/service_manager.h"
#include "services/session.h"

#include <QDebug>
#include <QUrl>

FindBoard::FindBoard(Session &session, QObject *parent)
    : QObject(parent), m_session(session), m_searchTarget(std::make_shared<KnxDevice>(0, 0, QString()))
{
    // This device has an empty uid and stands for no real board; it is only the addressee that
    // send() takes in search().
    m_searchTarget->timerDisconnectStop();
    connect(m_session.replies().authenticationManagement.get(), &AuthenticationManagement::boardFound, this,
            [this](const Json &reply) { take(reply); });
}

FindBoard::~FindBoard() { m_searchTarget->timerDisconnectStop(); }

bool FindBoard::plainToken(const QString &text, int maxLength)
{
    if (text.isEmpty() || text.size() > maxLength)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The ranges are spelled out because QChar's own letter and digit tests accept other
        // scripts too; here a letter such as U+00E9 is refused.
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-'
                     || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

std::optional<FindBoard::Answer> FindBoard::readAnswer(const Json &reply)
{
    if (!reply.is_object() || reply.empty())
        return std::nullopt;
    const auto uid = reply.find("uid");
    if (uid == reply.end() || !uid->is_string())
        return std::nullopt;
    Answer a;
    a.uid = json::toQString(uid->get<std::string>());
    if (!plainToken(a.uid, kMaxUidLength))
        return std::nullopt;
    const auto qr = reply.find("qrCode");
    // An unacceptable code costs only the code: the board stays in the answer with an empty
    // qrCode. An unacceptable uid, by contrast, rejects the whole answer above.
    if (qr != reply.end() && qr->is_string()) {
        const QString code = json::toQString(qr->get<std::string>());
        if (plainToken(code, kMaxQrCodeLength))
            a.qrCode = code;
        else if (!code.isEmpty())
            qWarning().noquote() << "board search: the registration code of board" << a.uid << "is not taken";
    }
    const auto building = reply.find("buildingID");
    // Null counts as no building. Any other non-integer, such as the text "12", rejects the
    // answer, because leaving hasBuilding false would make mayTake() treat the board as free.
    if (building != reply.end() && !building->is_null()) {
        if (!building->is_number_integer())
            return std::nullopt;
        a.hasBuilding = true;
        a.buildingId = building->get<qint64>();
    }
    return a;
}

QString FindBoard::registrationLink(const AppConfig &settings, const QString &qrCode)
{
    if (!plainToken(qrCode, kMaxQrCodeLength))
        return {};
    QString site = settings.makerSite;
    // The slash is added only when missing, so the setting gives the same base path with or
    // without it.
    if (!site.endsWith(QLatin1Char('/')))
        site += QLatin1Char('/');
    const QUrl base(site + QStringLiteral("deviceRegister/"));
    if (!base.isValid() || base.host().isEmpty())
        return {};
    // The characters plainToken() lets through are unreserved in URLs, so encoding leaves them as
    // they are; it starts to matter if that set is widened.
    const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(qrCode));
    const QUrl link(base.toString() + segment);
    // However the code reads, the link stays on the registration page.
    if (!link.isValid() || link.scheme() != base.scheme() || link.host() != base.host()
        || link.port() != base.port() || link.hasQuery() || link.hasFragment()
        || !link.path().startsWith(base.path()) || link.path().mid(base.path().size()).contains(QLatin1Char('/')))
        return {};
    return link.toString(QUrl::FullyEncoded);
}

std::shared_ptr<KnxDevice> FindBoard::boardRecord(const QString &uid, const QString &qrCode)
{
    if (!plainToken(uid, kMaxUidLength))
        return nullptr;
    auto board = std::make_shared<KnxDevice>(0, 0, uid);
    board->timerDisconnectStop(); // nobody is logged in to it
    board->qr_code = plainToken(qrCode, kMaxQrCodeLength) ? qrCode : QString();
    return board;
}

void FindBoard::search()
{
    m_session.links().send(COMM_SEARCH_BOARD(), m_searchTarget.get(), ConnectionMode::Local);
}

bool FindBoard::mayTake(const Answer &answer) const
{
    // A board without a building needs no sign-in. One that reports building 7 is accepted only if
    // its uid is among the signed-in user's devices, and refused when nobody is signed in.
    if (!answer.hasBuilding || answer.buildingId == 0)
        return true;
    const std::shared_ptr<User> &user = m_session.auth().user();
    if (!user)
        return false;
    for (const std::shared_ptr<KnxDevice> &d : user->devices())
        if (d && d->uid == answer.uid)
            return true;
    return false;
}

bool FindBoard::take(const Json &reply)
{
    const std::optional<Answer> a = readAnswer(reply);
    if (!a)
        return false;
    // The first answer wins: a later one with the same uid is dropped without a signal, even if
    // its code or building differs.
    for (const Answer &known : m_found)
        if (known.uid == a->uid)
            return false;
    m_found.push_back(*a);
    emit foundChanged();
    return true;
}

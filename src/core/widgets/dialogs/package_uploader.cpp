/*
 * Builds the default database for a package's main board and follows its upload through three
 * progress marks. start() posts the version ids, and the reply goes to generate(), which creates
 * the board and adds it to the signed-in user's extraDevices. From then on the
 * AuthenticationManagement signals and a one-second poll move the marks. The board leaves that
 * list when its database is reported updated, on close() or on destruction, while m_board stays
 * set so that the marks can still be read.
 */
#include "widgets/dialogs/package_uploader.h"

#include "models/building.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/managers/authentication_management.h"
#include "services/managers/service_manager.h"
#include "services/session.h"
#include "widgets/dialogs/package_database.h"
#include "widgets/dialogs/package_manager.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>

PackageUploader::PackageUploader(Session &session, Json mainDevice, Json reservedDevices,
                                 std::unique_ptr<PackageCalls> calls, QObject *parent)
    : QObject(parent), m_session(session), m_mainDevice(std::move(mainDevice)),
      m_reservedDevices(std::move(reservedDevices)), m_calls(std::move(calls))
{
    AuthenticationManagement *boards = m_session.replies().authenticationManagement.get();
    // The uid is compared because the signal may concern another board. connected() is worked out
    // on demand from the board, so a login has no mark to store and only needs changed().
    connect(boards, &AuthenticationManagement::loggedIn, this, [this](const QString &uid) {
        if (m_board && uid == m_board->uid)
            emit changed();
    });
    connect(boards, &AuthenticationManagement::databaseUpdated, this, [this](const QString &uid) {
        if (!m_board || uid != m_board->uid)
            return;
        m_sent = Mark::Done;
        emit changed();
        leaveAccount();
    });
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &PackageUploader::poll);
}

PackageUploader::~PackageUploader()
{
    m_timer.stop();
    // Does no harm after close(): the second erase simply finds no match.
    leaveAccount();
    if (m_board)
        m_board->timerDisconnectStop();
}

PackageUploader::Mark PackageUploader::connected() const
{
    if (!m_board)
        return Mark::Absent;
    return m_board->networkConnected() ? Mark::Done : Mark::Waiting;
}

void PackageUploader::poll()
{
    if (m_board)
        m_sent = m_board->dbUploaded ? Mark::Done : Mark::Waiting;
}

void PackageUploader::start()
{
    m_prepared = Mark::Waiting;
    emit changed();
    m_timer.start();
    std::vector<int> ids;
    try {
        ids = PackageDatabase::versionDefaultIds(m_mainDevice, m_reservedDevices);
    } catch (const std::exception &e) {
        // Nothing is posted after this failure, and the prepared mark stays at Waiting.
        qWarning().noquote() << "package database:" << e.what();
        return;
    }
    Json body = Json::object();
    body["versionDefaultIds"] = ids;
    // Should the reply arrive after this object is gone, the QPointer is null and the reply is
    // dropped.
    QPointer<PackageUploader> self(this);
    m_calls->send(Urls::getVersionDefaultItemTypes, body, true, [self](const QString &reply) {
        if (self)
            self->generate(reply);
    });
}

void PackageUploader::generate(const QString &reply)
{
    const std::shared_ptr<User> &user = m_session.auth().user();
    if (!user)
        return;
    try {
        const std::optional<Json> j = json::parse(reply);
        if (!j || !j->is_object())
            throw JsonReadError("the default item types reply is not a JSON object");
        const auto rows = j->find("versionDefaultItemType");
        if (rows == j->end() || !rows->is_array())
            throw JsonReadError("the reply has no \"versionDefaultItemType\" list");
        // The work is done on copies, which move into the members only once the board and its
        // building exist, so an exception in those steps leaves the members as they were.
        Json main = m_mainDevice;
        Json reserved = m_reservedDevices;
        const QByteArray bytes = PackageDatabase::generate(main, reserved, *rows, *user);
        std::shared_ptr<KnxDevice> board = KnxDevice::fromJson(main);
        board->defaultDbBytes = bytes;
        auto building = std::make_shared<Building>(QString(), 1);
        building->device_id = board->id;
        building->devices = {board};
        building->isAdmin = true;
        building->setAccount(user);
        board->building = building;
        m_mainDevice = std::move(main);
        m_reservedDevices = std::move(reserved);
        m_dbBytes = bytes;
        m_board = std::move(board);
        m_building = std::move(building);
        user->extraDevices.push_back(m_board);
    } catch (const std::exception &e) {
        // The first step keeps spinning: nothing is sent.
        qWarning().noquote() << "package database not prepared:" << e.what();
        return;
    }
    m_prepared = Mark::Done;
    m_sent = Mark::Waiting;
    emit changed();
}

void PackageUploader::leaveAccount()
{
    if (!m_board)
        return;
    const std::shared_ptr<User> &user = m_session.auth().user();
    // With nobody signed in there is no list to remove the board from.
    if (!user)
        return;
    // Only this upload's board: another helper's extra board is not ours to drop.
    std::erase_if(user->extraDevices, [this](const std::shared_ptr<KnxDevice> &d) { return d == m_board; });
}

void PackageUploader::close()
{
    m_timer.stop();
    leaveAccount();
}

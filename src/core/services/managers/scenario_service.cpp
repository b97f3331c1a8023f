/*
 * Turns what the scene views ask for into changes of a building's scene mode, commands to its main
 * board and file transfers. The overloads taking a building id look the building up in the
 * signed-in account and pass it to the overload that does the work. For editing and saving, true
 * means only that the transfer was started; the outcome comes later, in handlers connected to that
 * transfer. Recording, editing and saving share Building::currentScenario, which also supplies the
 * name shown when a scene is run. List replies are relayed from ScenarioManagement while a view
 * listens to listed.
 */
#include "services/managers/scenario_service.h"

#include "classes/app_localizations.h"
#include "classes/clock.h"
#include "classes/snackbar.h"
#include "models/building.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/ftp/ftp_commands.h"
#include "models/ftp/ftp.h"
#include "models/knx_device.h"
#include "models/scenario/scenario.h"
#include "models/user.h"
#include "services/managers/scenario_management.h"
#include "services/session.h"

#include <QDebug>
#include <QMetaMethod>
#include <QPointer>

ScenarioService::ScenarioService(Session &session, ScenarioManagement &lists)
    : m_session(session), m_lists(lists)
{
}

// The list handler saves the account only while some view listens: the
// service listens for its views only while one of them does.
void ScenarioService::connectNotify(const QMetaMethod &signal)
{
    // The check on m_relay keeps a single relay: a second connection would emit listed twice for
    // each complete list.
    if (signal == QMetaMethod::fromSignal(&ScenarioService::listed) && !m_relay)
        m_relay = connect(&m_lists, &ScenarioManagement::scenesListed, this, &ScenarioService::listed);
}

// A listener that is destroyed disconnects with the toolkit's connection lock
// held, and asking then who still listens can wait on that very lock: look
// once the event loop is back.
void ScenarioService::disconnectNotify(const QMetaMethod &signal)
{
    // The toolkit passes an invalid signal when all signals were disconnected at once, so that
    // case has to count as a lost listener too.
    if (m_relay && (!signal.isValid() || signal == QMetaMethod::fromSignal(&ScenarioService::listed)))
        QMetaObject::invokeMethod(this, &ScenarioService::dropUnheardRelay, Qt::QueuedConnection);
}

void ScenarioService::dropUnheardRelay()
{
    // Asked again here because a view may have connected to listed between the queueing and this
    // call. Clearing m_relay lets connectNotify connect anew for the next listener.
    if (m_relay && !isSignalConnected(QMetaMethod::fromSignal(&ScenarioService::listed))) {
        disconnect(m_relay);
        m_relay = {};
    }
}

// Null when nobody is signed in or the account has no such building. The shared pointer returned
// keeps the building alive while the caller works on it.
std::shared_ptr<Building> ScenarioService::building(int buildingId) const
{
    const std::shared_ptr<User> &account = m_session.signedInAccount();
    if (!account)
        return nullptr;
    for (const std::shared_ptr<Building> &b : account->buildings)
        if (b && b->id == buildingId)
            return b;
    return nullptr;
}

QString ScenarioService::sceneName(const Building &building, const QString &sceneId) const
{
    // The current scene goes first: a scene just recorded may not be in the list yet, and after a
    // save it carries the new name before the list is read again. An id found in neither gives an
    // empty name.
    if (building.currentScenario.id == sceneId)
        return building.currentScenario.name;
    for (const Scenario &s : building.scenarios)
        if (s.id == sceneId)
            return s.name;
    return {};
}

bool ScenarioService::startRecording(int buildingId)
{
    const std::shared_ptr<Building> b = building(buildingId);
    return b && startRecording(*b);
}

bool ScenarioService::editScene(int buildingId, const QString &sceneId)
{
    const std::shared_ptr<Building> b = building(buildingId);
    return b && editScene(*b, sceneId);
}

bool ScenarioService::leaveRecording(int buildingId)
{
    const std::shared_ptr<Building> b = building(buildingId);
    return b && leaveRecording(*b);
}

bool ScenarioService::save(int buildingId, const QString &name)
{
    const std::shared_ptr<Building> b = building(buildingId);
    return b && save(*b, name);
}

bool ScenarioService::remove(int buildingId, const QString &sceneId)
{
    const std::shared_ptr<Building> b = building(buildingId);
    return b && remove(*b, sceneId);
}

bool ScenarioService::run(int buildingId, const QString &sceneId)
{
    const std::shared_ptr<Building> b = building(buildingId);
    return b && run(*b, sceneId);
}

bool ScenarioService::requestList(int buildingId)
{
    const std::shared_ptr<Building> b = building(buildingId);
    return b && requestList(*b);
}

bool ScenarioService::startRecording(Building &building)
{
    Scenario scene(Scenario::defaultName(m_session.language()));
    scene.id = Scenario::createNewUniqueID(m_session.clock().now(), building.scenarios);
    // The new scene replaces whatever was being recorded, and is in place before the signal, so a
    // slot of recordingChanged already finds it together with the mode.
    building.currentScenario = std::move(scene);
    building.scenarioMode = true;
    emit recordingChanged(building.id, true);
    return true;
}

bool ScenarioService::leaveRecording(Building &building)
{
    building.scenarioMode = false;
    building.currentScenario = Scenario(Scenario::defaultName(m_session.language()));
    emit recordingChanged(building.id, false);
    return true;
}

bool ScenarioService::editScene(Building &building, const QString &sceneId)
{
    const std::shared_ptr<KnxDevice> main = building.getDevice();
    // The id becomes part of a file path, so it is checked before a transfer is created.
    if (!main || !Scenario::isSafeId(sceneId))
        return false;
    // Serves only to turn the id into the path of its file.
    Scenario probe;
    probe.id = sceneId;
    auto ftp = std::make_shared<FTP>(main);
    const int buildingId = building.id;
    // The file arrives after this method has returned, when the building may be gone; the handler
    // then does nothing. This needs a building owned by a shared pointer, as otherwise lock()
    // gives null and the file is ignored.
    const std::weak_ptr<Building> weak = building.weak_from_this();
    QPointer<ScenarioService> self(this);
    // The handler must not capture ftp: a shared pointer held by the object's own connection would
    // keep that object alive for good.
    connect(ftp.get(), &FTP::received, this, [self, weak, buildingId, sceneId](const QByteArray &bytes) {
        const std::shared_ptr<Building> b = weak.lock();
        if (!self || !b)
            return;
        // Decoded into a local scene, so an error thrown on the way leaves the current scene and
        // the mode untouched.
        Scenario scene;
        try {
            const QString text = Scenario::cleanFileText(bytes);
            QString why;
            const std::optional<Json> j = json::parse(text, why);
            // A text that does not parse is thrown as the same error as a record that does not
            // decode, so both end in the one loadFailed below.
            if (!j)
                throw JsonReadError(why.toStdString());
            scene = Scenario::fromJson(*j);
        } catch (const JsonReadError &e) {
            qWarning().noquote() << "scene file" << sceneId << "does not read:" << e.what();
            emit self->loadFailed(buildingId, sceneId, QString::fromUtf8(e.what()));
            return;
        }
        // The file's own id names nothing: the file read is the scene asked for.
        scene.id = sceneId;
        b->currentScenario = std::move(scene);
        // Called on the building's own copy, after the move. The mode and the signals follow, so
        // their slots find the scene and its items ready.
        b->currentScenario.loadPacketsToItems(*b);
        b->scenarioMode = true;
        emit self->recordingChanged(buildingId, true);
        emit self->editingStarted(buildingId, sceneId);
    });
    connect(ftp.get(), &FTP::failed, this, [self, buildingId, sceneId](int r) {
        if (self)
            emit self->loadFailed(buildingId, sceneId, QStringLiteral("transfer failed (%1)").arg(r));
    });
    // When the transfer is refused, both handlers are cut off, so the false returned here is the
    // only report and no loadFailed follows.
    if (!ftp->receive(probe.filePath())) {
        ftp->disconnect(this);
        return false;
    }
    return true;
}

bool ScenarioService::save(Building &building, const QString &name)
{
    const std::shared_ptr<KnxDevice> main = building.getDevice();
    if (!main)
        return false;
    Scenario &current = building.currentScenario;
    // The id stays on the current scene, so saving again after a failed transfer writes the same
    // file instead of making another.
    if (current.id.isEmpty())
        current.id = Scenario::createNewUniqueID(m_session.clock().now(), building.scenarios);
    if (!Scenario::isSafeId(current.id)) {
        qWarning().noquote() << "scene not saved: its id cannot name a file";
        return false;
    }
    // The new name goes into a copy; the current scene takes it only after the transfer has been
    // accepted, so a refused save leaves the old name.
    Scenario written = current;
    written.name = name;
    auto ftp = std::make_shared<FTP>(main);
    const int buildingId = building.id;
    const QString sceneId = written.id;
    const std::weak_ptr<Building> weak = building.weak_from_this();
    const std::weak_ptr<KnxDevice> board = main;
    QPointer<ScenarioService> self(this);
    connect(ftp.get(), &FTP::sent, this, [self, weak, board, buildingId, sceneId, name](int r) {
        // The list is asked for before the result is looked at, so a failed save refreshes it as
        // well. A board that is gone by then is skipped.
        if (const std::shared_ptr<KnxDevice> b = board.lock())
            b->sendCommand(COMM_BR_GET_SCENE());
        if (!self)
            return;
        // Zero is success; any other result is passed on unchanged in saveFailed.
        if (r != 0) {
            qWarning().noquote() << "scene" << sceneId << "not saved: the board answered" << r;
            emit self->saveFailed(buildingId, sceneId, r);
            return;
        }
        // The language is read when the transfer ends, so a switch made in the meantime counts.
        const bool persian = self->m_session.language() == Language::fa;
        self->m_session.snackbar().show(QString(), persian ? QStringLiteral("سناریو ") + name
                                                                 + QStringLiteral(" با موفقیت ذخیره شد")
                                                           : QStringLiteral("Scenario ") + name
                                                                 + QStringLiteral(" saved successfully"));
        emit self->saved(buildingId, sceneId, name);
    });
    if (!ftp->send(true, written.filePath(), written.fileBytes(), true, true)) {
        ftp->disconnect(this);
        return false;
    }
    // Taken as soon as the transfer starts, without waiting for the board: if the transfer fails
    // later, the current scene still keeps the new name.
    current.name = name;
    return true;
}

bool ScenarioService::remove(Building &building, const QString &sceneId)
{
    const std::shared_ptr<KnxDevice> main = building.getDevice();
    if (!main || !Scenario::isSafeId(sceneId))
        return false;
    // Only the command is sent. The scene stays in building.scenarios until a newly read list
    // replaces it, so deleteRequested does not mean that it is gone.
    main->sendCommand(COMM_FTP_DELETE_FILES({sceneId}, Scenario::folder()));
    emit deleteRequested(building.id, sceneId);
    return true;
}

bool ScenarioService::run(Building &building, const QString &sceneId)
{
    const std::shared_ptr<KnxDevice> main = building.getDevice();
    // Here the id travels as a field of the command and not in a path, so it only has to be
    // non-empty.
    if (!main || sceneId.isEmpty())
        return false;
    COMM_BR_RUN_SCENE command;
    command.id = sceneId;
    main->sendCommand(command);
    // Used for the message alone: a scene that is not known here is still run, and the message
    // then has no name in it.
    const QString name = sceneName(building, sceneId);
    if (m_session.language() == Language::fa)
        m_session.snackbar().show(QStringLiteral("اجرای سناریو"),
                                  QStringLiteral("درخواست اجرای سناریو ") + name + QStringLiteral(" با موفقیت ارسال شد"));
    else
        m_session.snackbar().show(QStringLiteral("Scenario executation"),
                                  QStringLiteral("Scenario ") + name + QStringLiteral(" executation request sent"));
    emit runRequested(building.id, sceneId);
    return true;
}

bool ScenarioService::requestList(Building &building)
{
    const std::shared_ptr<KnxDevice> main = building.getDevice();
    if (!main)
        return false;
    // True says that the request was handed to the board; listed follows once ScenarioManagement
    // has merged the page marked done.
    main->sendCommand(COMM_BR_GET_SCENE());
    return true;
}

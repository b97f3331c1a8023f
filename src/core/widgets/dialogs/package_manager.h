#pragma once
// The installer's package tool without its view: a main board typed by uid,
// the sub-devices reserved for it on the server, and the reservation saved
// back. The view shows the state and the messages; the default database is
// sent by the uploader once the list is known to match the server.
//
//   PackageManager pm(session, PackageManager::apiCalls(session));
//   pm.checkMainDevice("QV-MAIN-0001");   // asks the server unless the board cannot hold sub-devices
//   pm.addSubDevice("QV-R8-0002");        // local check, then `changed`
//   pm.saveChanges();                     // the reservation, confirmed record by record
//   pm.canSend()                          // the send button
//
// Texts for the user go out through `message` (a message-only snackbar).

#include "constants/json.h"
#include "models/api/urls.h"
#include "models/version.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Session;

// How the package calls reach the cloud: the REST client, or a test's recorder.
class PackageCalls
{
public:
    virtual ~PackageCalls() = default;
    // POSTs `params` to `url`, as query values or (`body`) as a JSON body;
    // `reply` gets the reply text ("" on failure).
    virtual void send(Urls url, const Json &params, bool body, std::function<void(const QString &reply)> reply) = 0;
};

namespace PackageRules {

// The catalogue version whose "type_name" occurs in the uid as a whole name:
// not run on into a letter at either side, and of several such names the
// longest (a name that is part of another, longer name that also occurs must
// not take the longer one's boards). None when no name occurs.
std::optional<Version> versionOfUid(const std::vector<Version> &versions, const QString &uid);
// The uid's version exists and may hold sub-devices.
bool validateMainDevice(const std::vector<Version> &versions, const QString &uid);
// The uid's version exists and, when the server named any, is one of `subVersions` (by "id").
bool validateSubDevice(const std::vector<Version> &versions, const Json &subVersions, const QString &uid);

} // namespace PackageRules

class PackageManager : public QObject
{
    Q_OBJECT
public:
    PackageManager(Session &session, std::unique_ptr<PackageCalls> calls, QObject *parent = nullptr);
    ~PackageManager() override;

    // The REST client of the session, with `context` as the calls' lifetime.
    static std::unique_ptr<PackageCalls> apiCalls(Session &session, const QObject *context);

    bool loading() const { return m_loading; }
    bool mainDeviceFound() const { return m_mainDeviceFound; }
    bool isChanged() const { return m_changed; }
    bool reservedLoaded() const { return m_reservedLoaded; }
    // The main board's server record (null before an inquiry found it).
    const Json &device() const { return m_device; }
    const Json &subVersions() const { return m_subVersions; }
    // The reserved records, each with "uid" and "version", "saved" once confirmed.
    const Json &reservedDevices() const { return m_reservedDevices; }
    // The main board's catalogue version (by the record's "version_id").
    std::optional<Version> mainVersion() const;
    // The send button: a main board, a reserved list and the list known to match the server.
    bool canSend() const;

    void checkMainDevice(const QString &uid);
    void addSubDevice(const QString &uid);
    // Every reserved record with this uid goes.
    void removeSubDevice(const QString &uid);
    // Back to the uid row.
    void removeMainDevice();
    void saveChanges();

    // The Persian-only texts of the tool (shown in every language).
    static QString cannotHoldSubDevices();
    static QString cannotBeSubDevice();
    static QString someNotSaved();
    static QString savedOk();

signals:
    void stateChanged();
    void message(const QString &text);

private:
    const std::vector<Version> &versions() const;

    Session &m_session;
    std::unique_ptr<PackageCalls> m_calls;
    bool m_loading = false;
    bool m_mainDeviceFound = false;
    bool m_changed = false;
    bool m_reservedLoaded = false;
    Json m_device;
    Json m_subVersions = Json::array();
    Json m_reservedDevices = Json::array();
    // Bumped when the main board is dropped: a reply for the old one changes nothing.
    int m_generation = 0;
};

#include "classes/lifecycle_manager/start_up.h"

#include "classes/notifier.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "models/building.h"
#include "models/user.h"

#include <QDebug>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <algorithm>

StartUp::StartUp(const AppConfig &settings, StorageManager &store, Notifier &notifier, QObject *parent)
    : QObject(parent)
{
    m_updateCheck.setSingleShot(true);
    m_updateCheck.setInterval(updateCheckDelayMs);
    connect(&m_updateCheck, &QTimer::timeout, this, &StartUp::updateCheckDue);
    m_supportStaff.setSingleShot(false);
    m_supportStaff.setInterval(supportStaffPeriodMs);
    connect(&m_supportStaff, &QTimer::timeout, this, &StartUp::supportStaffDue);

    for (const QString &name : stepNames())
        m_steps.append({name, {}, Status::Pending});

    setStep(UpdateCheckTimer, [this] {
        m_updateCheck.start();
        return true;
    });
    // The web client of the process keeps Qt's defaults: server certificates
    // are validated against the system trust store, nothing is relaxed. A
    // profile may add authorities (the demo's own cloud), never remove checks.
    setStep(HttpSettings, [&settings] {
        addTrustedAuthorities(settings.extraTrustedAuthorities);
        return true;
    });
    setStep(SettingsStore, [&store] {
        store.init();
        return true;
    });
    setStep(Notifications, [&notifier] {
        notifier.setUp(QStringLiteral("Quorvel"), QStringLiteral("requireCreate"));
        return true;
    });
    // TouchPanelManager: the application fills it (the manager belongs to the
    // session services, above this folder).
    // On the desktop there are no system overlays (status and navigation bars)
    // to configure: nothing to do, on purpose.
    setStep(SystemOverlay, [] { return true; });
    setStep(SupportStaffTimer, [this] {
        m_supportStaff.start();
        return true;
    });
}

bool StartUp::addTrustedAuthorities(const QString &pemFile)
{
    if (pemFile.isEmpty())
        return true;
    const QList<QSslCertificate> authorities = QSslCertificate::fromPath(pemFile, QSsl::Pem);
    if (authorities.isEmpty()) {
        qWarning().noquote() << "start-up: no certificates in" << pemFile;
        return false;
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(config);
    return true;
}

QStringList StartUp::stepNames()
{
    return {UiErrorHandler, UiBinding,          UpdateCheckTimer, HttpSettings,
            SettingsStore,  Notifications,      TouchPanelManager, RootView,
            SystemOverlay,  SupportStaffTimer};
}

StartUp::Entry *StartUp::find(const QString &name)
{
    for (Entry &e : m_steps)
        if (e.name == name)
            return &e;
    return nullptr;
}

const StartUp::Entry *StartUp::find(const QString &name) const
{
    for (const Entry &e : m_steps)
        if (e.name == name)
            return &e;
    return nullptr;
}

bool StartUp::setStep(const QString &name, Step step)
{
    Entry *e = find(name);
    if (!e) {
        qWarning().noquote() << "start-up: no step named" << name;
        return false;
    }
    e->step = std::move(step);
    return true;
}

bool StartUp::run()
{
    if (m_started) {
        qWarning() << "start-up: already ran";
        return false;
    }
    m_started = true;
    bool ok = true;
    for (Entry &e : m_steps) {
        if (!ok) {
            e.status = Status::Skipped;
            continue;
        }
        m_ran.append(e.name);
        if (!e.step) {
            e.status = Status::NotBuilt;
            continue;
        }
        if (e.step()) {
            e.status = Status::Done;
        } else {
            e.status = Status::Failed;
            qWarning().noquote() << "start-up: step" << e.name << "failed; stopping";
            ok = false;
        }
    }
    return ok;
}

StartUp::Status StartUp::status(const QString &name) const
{
    const Entry *e = find(name);
    return e ? e->status : Status::Pending;
}

void StartUp::supportStaffCountdown(User &user, const std::function<void()> &dropped)
{
    // Walk a copy: dropping a building must not disturb the walk.
    const std::vector<std::shared_ptr<Building>> buildings = user.buildings;
    for (const std::shared_ptr<Building> &building : buildings) {
        if (!building)
            continue;
        try {
            // The minutes are only known once the building list has asked the
            // server; a building restored at start (or opened straight away)
            // still holds the 0 of "not asked yet" and must stay.
            if (!building->employeeMinutes.read)
                continue;
            if (building->employeeMinutes > 1) {
                --building->employeeMinutes;
                continue;
            }
            if (!building->isEmployee(&user))
                continue;
            bool member = false;
            for (const auto &u : building->users)
                if (u && u->id == user.id)
                    member = true;
            if (member)
                continue;
            auto &list = user.buildings;
            list.erase(std::remove(list.begin(), list.end(), building), list.end());
            if (dropped)
                dropped();
        } catch (const std::exception &e) {
            qWarning() << "support-staff countdown: building" << building->id << e.what();
        }
    }
}

#pragma once
// The building settings dialog, its general and users tabs, the create-user
// dialog and the guest dialogs, as QML types over the core's requests
// (widgets/dialogs/building_settings). Every list is a keyed model.
//
//   SettingsTabs { buildingId: 1 }             rows (page, picture): the tab bar
//   GeneralTabView { buildingId: 1 }           details rows (title, value, pressable), support access
//   UsersTabView { buildingId: 1 }             rows (userId, name, mobile, admin, me), the flows' steps
//   CreateUserForm { buildingId; guest; ... }  regions (regionId, name, checked), rights, send()
//   GuestManagerView { buildingId: 1 }         rows (guestId, name); the records stay the server's maps
//   GuestQrView { guests; guestId }            link, sessions (sessionId, name), renewal every 170 s
//   GuestSettingsForm { guests; guestId }      status, code kind, activity time; save()

#include "items/building_bound.h"
#include "widgets/dialogs/building_settings/guest_access.h"
#include "widgets/dialogs/building_settings/support_access.h"
#include "widgets/dialogs/building_settings/user_requests.h"
#include "widgets/keyed_list_model.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Building;
class Session;

// The tab buttons a user gets, in bar order: General and Users for
// everybody, then Wi-Fi, Clock and Location for the administrator. A page
// is one row, so a tab that lands later is one row and one component.
class SettingsTabs : public BuildingBound
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool admin READ admin NOTIFY changed)
public:
    explicit SettingsTabs(QObject *parent = nullptr);
    SettingsTabs(Session &session, QObject *parent = nullptr);
    KeyedListModel *rows() { return &m_rows; }
    bool admin() const;
    // The page keys of the rows, in order (tests).
    Q_INVOKABLE QStringList pages() const;
signals:
    void changed();
private:
    void buildingIdSet() override;
    void rebuild();
    KeyedListModel m_rows;
};

class GeneralTabView : public BuildingBound
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *details READ details CONSTANT)
    Q_PROPERTY(bool admin READ admin NOTIFY changed)
    Q_PROPERTY(bool employee READ employee NOTIFY changed)
    Q_PROPERTY(int minutes READ minutes NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY changed)
    Q_PROPERTY(bool renew READ renew NOTIFY changed)
    Q_PROPERTY(bool debugMode READ debugMode NOTIFY changed)
    Q_PROPERTY(bool hasBoard READ hasBoard NOTIFY changed)
public:
    explicit GeneralTabView(QObject *parent = nullptr);
    GeneralTabView(Session &session, QObject *parent = nullptr);
    KeyedListModel *details() { return &m_details; }
    bool admin() const;
    bool employee() const;
    int minutes() const;
    QString status() const;
    bool canCancel() const;
    bool renew() const { return minutes() != 0; }
    bool debugMode() const;
    bool hasBoard() const;

    Q_INVOKABLE void refresh();
    // First step: the server sends the administrator a code (codeAsked).
    Q_INVOKABLE void requestAccess(int minutes);
    Q_INVOKABLE void confirmAccess(int minutes, const QString &code);
    Q_INVOKABLE bool cancelAccess();
    Q_INVOKABLE bool restart();
    Q_INVOKABLE bool rename(const QString &name);
    Q_INVOKABLE void toggleDebugMode();
    // The building's structure editor, over the settings (the session's
    // navigation: the page is the shell's).
    Q_INVOKABLE void editStructure();
signals:
    void changed();
    void codeAsked(int minutes);
    void renamed(const QString &name);
private:
    void buildingIdSet() override;
    void rebuild();
    std::unique_ptr<SupportAccess> m_access;
    KeyedListModel m_details;
};

class UsersTabView : public BuildingBound
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool admin READ admin NOTIFY changed)
    Q_PROPERTY(bool managing READ managing NOTIFY changed)
public:
    explicit UsersTabView(QObject *parent = nullptr);
    UsersTabView(Session &session, QObject *parent = nullptr);
    KeyedListModel *rows() { return &m_rows; }
    bool admin() const;
    // The administrator, unless support staff.
    bool managing() const;

    // Reloads Building::users from the server; reloaded follows.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void remove(int userId);
    // Asks the server to send a code to the number: phoneChecked(found
    // account id or 0, its name) or phoneFailed().
    Q_INVOKABLE void checkPhone(const QString &number, bool addNewUser);
    // Opens "tel://" + the number of a listed administrator.
    Q_INVOKABLE bool call(int userId) const;
    // The listed user's record for the create-user dialog (no credential).
    Q_INVOKABLE QVariantMap user(int userId) const;
    // The change of administrator, step by step (adminStep(ok) each).
    Q_INVOKABLE void confirmNewAdmin(const QString &code, const QString &number);
    Q_INVOKABLE void changeAdmin(int userId, const QString &code, const QString &adminCode, const QString &number,
                                 const QString &name);
signals:
    void changed();
    void reloaded();
    void phoneChecked(int userId, const QString &name);
    void phoneFailed();
    void adminStep(bool ok);
private:
    void buildingIdSet() override;
    void rebuild();
    UserRequests m_requests;
    KeyedListModel m_rows;
};

class CreateUserForm : public BuildingBound
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool guest MEMBER m_guest NOTIFY changed)
    Q_PROPERTY(bool existing MEMBER m_existing NOTIFY changed)
    Q_PROPERTY(QVariantMap user READ user WRITE setUser NOTIFY changed)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(bool sceneAccess MEMBER m_scene NOTIFY changed)
    Q_PROPERTY(bool smsAccess MEMBER m_sms NOTIFY changed)
    Q_PROPERTY(bool hasGsm READ hasGsm NOTIFY changed)
    Q_PROPERTY(KeyedListModel *regions READ regions CONSTANT)
public:
    explicit CreateUserForm(QObject *parent = nullptr);
    CreateUserForm(Session &session, QObject *parent = nullptr);
    QVariantMap user() const { return m_user; }
    // {"id", "mobile", "name", "code", "scene", "sms", "regions" (a list, or absent: every region)}
    void setUser(const QVariantMap &user);
    bool hasGsm() const;
    KeyedListModel *regions() { return &m_regions; }

    Q_INVOKABLE void setRegionChecked(int regionId, bool checked);
    // answered(msg) for "ok", "existing" or any other "msg"; failed() when
    // the call failed (the dialog stays open).
    Q_INVOKABLE void send();
    // The parameters send() would use (tests).
    Q_INVOKABLE QString requestText() const;
signals:
    void changed();
    void answered(const QString &msg);
    void failed();
private:
    void buildingIdSet() override;
    UserGrant grant() const;
    void rebuild();
    bool m_guest = false;
    bool m_existing = false;
    QVariantMap m_user;
    QString m_name;
    bool m_scene = true;
    bool m_sms = true;
    UserRequests m_requests;
    KeyedListModel m_regions;
};

class GuestManagerView : public BuildingBound
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *rows READ rows CONSTANT)
public:
    explicit GuestManagerView(QObject *parent = nullptr);
    GuestManagerView(Session &session, QObject *parent = nullptr);
    KeyedListModel *rows() { return &m_rows; }
    GuestList *list() { return m_list.get(); }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void remove(int guestId);
    // Reloads after an addition (the force-sync pause first).
    Q_INVOKABLE void added();
    Q_INVOKABLE QVariantMap guest(int guestId) const;
    // Shows the guests the account's building rows name, with the server's
    // defaults, until the next reload (drawings without a server).
    Q_INVOKABLE void showKnownGuests();
signals:
    void changed();
private:
    void buildingIdSet() override;
    void rebuild();
    std::unique_ptr<GuestList> m_list;
    KeyedListModel m_rows;
};

class GuestQrView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GuestManagerView *guests READ guests WRITE setGuests NOTIFY changed)
    Q_PROPERTY(int guestId READ guestId WRITE setGuestId NOTIFY changed)
    Q_PROPERTY(QString link READ link NOTIFY linkChanged)
    Q_PROPERTY(bool dynamic READ dynamic NOTIFY changed)
    Q_PROPERTY(KeyedListModel *sessions READ sessions CONSTANT)
public:
    explicit GuestQrView(QObject *parent = nullptr);
    GuestQrView(Session &session, QObject *parent = nullptr);
    GuestManagerView *guests() const { return m_guests; }
    void setGuests(GuestManagerView *guests);
    int guestId() const { return m_guestId; }
    void setGuestId(int id);
    QString link() const { return m_link ? m_link->link() : QString(); }
    bool dynamic() const { return m_link && m_link->dynamic(); }
    KeyedListModel *sessions() { return &m_sessions; }

    // The opening: first code, sessions, renewal, pushes.
    Q_INVOKABLE void start();
    Q_INVOKABLE void renewCode();
    Q_INVOKABLE void reloadSessions();
    Q_INVOKABLE void removeSession(const QString &id);
    Q_INVOKABLE void clearSessions();
    Q_INVOKABLE void copyLink();
signals:
    void changed();
    void linkChanged();
private:
    void make();
    Session &m_session;
    QPointer<GuestManagerView> m_guests;
    int m_guestId = 0;
    bool m_wanted = false; // start() was asked for
    std::unique_ptr<GuestLink> m_link;
    KeyedListModel m_sessions;
};

class GuestSettingsForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GuestManagerView *guests READ guests WRITE setGuests NOTIFY changed)
    Q_PROPERTY(int guestId READ guestId WRITE setGuestId NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    // 0 active, 1 deactive, 2 with_confirm
    Q_PROPERTY(int status READ status WRITE setStatus NOTIFY changed)
    Q_PROPERTY(int dynamicQr READ dynamicQr WRITE setDynamicQr NOTIFY changed)
    Q_PROPERTY(int tokenTimeout READ tokenTimeout WRITE setTokenTimeout NOTIFY changed)
public:
    explicit GuestSettingsForm(QObject *parent = nullptr);
    GuestManagerView *guests() const { return m_guests; }
    void setGuests(GuestManagerView *guests);
    int guestId() const { return m_guestId; }
    void setGuestId(int id);
    QString name() const;
    int status() const;
    void setStatus(int status);
    int dynamicQr() const;
    void setDynamicQr(int value);
    int tokenTimeout() const;
    void setTokenTimeout(int minutes);
    // Whole minutes of a picked duration in milliseconds.
    Q_INVOKABLE void setTimeoutMilliseconds(double ms);

    Q_INVOKABLE void save();
    Q_INVOKABLE QString requestText() const;
signals:
    void changed();
    void answered(const QString &msg);
    void failed();
private:
    Json *record() const;
    QPointer<GuestManagerView> m_guests;
    int m_guestId = 0;
};

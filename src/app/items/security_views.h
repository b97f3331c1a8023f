#pragma once
// The alarm panel's dialogs, for QML: the access flow and password pad
// (SecurityAccess), the recovery of a password (SecurityRecovery), the panel
// dialog with its tabs (SecurityPanel) and the learning of a key fob
// (SecurityRemoteLearner). Each holds a building id and a panel id and looks
// the panel up again when it needs it, so a synchronisation never leaves it
// on an old object. The rules are core's (security_rules).

#include "constants/json.h"
#include "models/items/security/security_rules.h"
#include "widgets/choice_list_model.h"
#include "widgets/keyed_list_model.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Building;
class Security;
class ReceivedCommand;

class SecurityAccess : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId MEMBER m_buildingId NOTIFY buildingIdChanged)

public:
    using QObject::QObject;

    // The panels the signed-in user may open, keyed by panel id, labelled by
    // title; read again on every call.
    Q_INVOKABLE ChoiceListModel *candidates();
    // "Change Password" is offered to everyone but employees of the building.
    Q_INVOKABLE bool showChangePassword() const;
    // 0 accepted, 1 wrong, 2 refused silently, 3 locked. Wrong and locked
    // entries show their snackbar.
    Q_INVOKABLE int check(int securityId, const QString &typed);
    // Seconds until the panel takes another entry.
    Q_INVOKABLE int waitSeconds(int securityId) const;
    // Asks for a verification code; verificationSent(securityId) on "ok".
    Q_INVOKABLE void requestVerification(int securityId);

signals:
    void buildingIdChanged();
    void verificationSent(int securityId);

private:
    int m_buildingId = 0;
    ChoiceListModel m_candidates;
};

class SecurityRecovery : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId MEMBER m_buildingId NOTIFY changed)
    Q_PROPERTY(int securityId MEMBER m_securityId NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(int length READ length NOTIFY changed)
    Q_PROPERTY(QString promptKey READ promptKey NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    using QObject::QObject;
    int step() const { return m_steps.step; }
    int length() const { return m_steps.length(); }
    QString promptKey() const { return QString::fromLatin1(m_steps.promptKey()); }
    bool busy() const { return m_busy; }

    // A completed entry. The third must repeat the second, else a snackbar
    // says so and the second step comes back; then the new password is sent.
    Q_INVOKABLE void enter(const QString &text);

signals:
    void changed();
    // The server took the new password and the account was synchronised.
    void done();

private:
    int m_buildingId = 0;
    int m_securityId = 0;
    bool m_busy = false;
    security_rules::RecoverySteps m_steps;
};

class SecurityPanel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY panelSet)
    Q_PROPERTY(int securityId READ securityId WRITE setSecurityId NOTIFY panelSet)
    Q_PROPERTY(bool valid READ valid NOTIFY changed)
    Q_PROPERTY(int status READ status NOTIFY changed)
    // Keyed by zone id; roles zoneId, name, zoneOn, fault.
    Q_PROPERTY(KeyedListModel *zones READ zones CONSTANT)
    Q_PROPERTY(bool zonesEnabled READ zonesEnabled NOTIFY changed)
    Q_PROPERTY(QStringList pages READ pages NOTIFY changed)
    // Keyed by code; roles code, name.
    Q_PROPERTY(KeyedListModel *remotes READ remotes CONSTANT)
    Q_PROPERTY(QString delayText READ delayText NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    // Keyed by user id; roles userId, name, mobile, recipient.
    Q_PROPERTY(KeyedListModel *users READ users CONSTANT)
    // The building's members who may be added (guests not), and the panel's
    // users who may become its recipient; keyed by user id, labelled by title.
    Q_PROPERTY(ChoiceListModel *addableUsers READ addableUsers CONSTANT)
    Q_PROPERTY(ChoiceListModel *recipients READ recipients CONSTANT)
    // Keyed by the number of seconds (delay) and minutes (duration), in the
    // current language.
    Q_PROPERTY(ChoiceListModel *delayChoices READ delayChoices CONSTANT)
    Q_PROPERTY(ChoiceListModel *durationChoices READ durationChoices CONSTANT)

    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool usersChanged READ usersChanged NOTIFY changed)
    // The log rows of the month last shown (showLog), keyed by their time (a
    // time repeated as "time#2"...); roles date, on.
    Q_PROPERTY(KeyedListModel *log READ log CONSTANT)

public:
    explicit SecurityPanel(QObject *parent = nullptr);
    ~SecurityPanel() override;

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    int securityId() const { return m_securityId; }
    void setSecurityId(int id);

    bool valid() const;
    int status() const;
    KeyedListModel *zones() { return &m_zones; }
    bool zonesEnabled() const;
    QStringList pages() const;
    KeyedListModel *remotes() { return &m_remotes; }
    QString delayText() const;
    QString durationText() const;
    KeyedListModel *users() { return &m_users; }
    ChoiceListModel *addableUsers() { return &m_addableUsers; }
    ChoiceListModel *recipients() { return &m_recipients; }
    ChoiceListModel *delayChoices() { return &m_delayChoices; }
    ChoiceListModel *durationChoices() { return &m_durationChoices; }

    bool busy() const { return m_busy; }
    bool usersChanged() const { return m_usersChanged; }
    KeyedListModel *log() { return &m_log; }

    // Asks the board for the whole state and listens to the panel's reports.
    Q_INVOKABLE void open();
    Q_INVOKABLE void activate(int status);
    Q_INVOKABLE void toggleZone(int zoneId);
    Q_INVOKABLE void setDelay(int seconds);
    Q_INVOKABLE void setDuration(int minutes);
    Q_INVOKABLE void refreshRemotes();
    Q_INVOKABLE void removeRemote(int code);
    Q_INVOKABLE void addUser(int userId, const QString &password);
    Q_INVOKABLE void setAdmin(int userId);
    Q_INVOKABLE void deleteUser(int userId);
    // The panel's log rows of a month key become the rows of `log`; shown
    // again whenever the board's log arrives.
    Q_INVOKABLE void showLog(const QString &month);
    // Asks the building's main board for its log (arming and disarming since
    // the building page opened are in it).
    Q_INVOKABLE void requestLog();
    // The last twelve Persian months up to today, newest first, keyed by
    // their log key; read again on every call.
    Q_INVOKABLE ChoiceListModel *logMonths();
    // On close after a change of users: the building page again, on this building.
    Q_INVOKABLE void closed();

signals:
    void panelSet();
    void changed();

private:
    std::shared_ptr<Building> building() const;
    std::shared_ptr<Security> panel() const;
    void listen();
    void logArrived(Building *from, const ReceivedCommand &command, const Json &reply);
    // The lists follow every change of the panel, row by row.
    void refreshRows();
    // Busy until the cloud answered; on "ok" (after the synchronisation) the
    // users changed and the panel is read again.
    template <class Call>
    void usersCall(Call call);

    int m_buildingId = 0;
    int m_securityId = 0;
    bool m_busy = false;
    bool m_usersChanged = false;
    KeyedListModel m_zones;
    KeyedListModel m_remotes;
    KeyedListModel m_users;
    KeyedListModel m_log;
    QString m_logMonth;
    ChoiceListModel m_addableUsers;
    ChoiceListModel m_recipients;
    ChoiceListModel m_delayChoices;
    ChoiceListModel m_durationChoices;
    ChoiceListModel m_logMonths;
};

class SecurityRemoteLearner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId MEMBER m_buildingId NOTIFY changed)
    Q_PROPERTY(int securityId MEMBER m_securityId NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(QString instructionKey READ instructionKey NOTIFY changed)

public:
    using QObject::QObject;
    ~SecurityRemoteLearner() override;

    int step() const;
    QString instructionKey() const;

    // Learning on at the panel's board, captures taken from now on.
    Q_INVOKABLE void start();
    Q_INVOKABLE QString proposedName() const;
    Q_INVOKABLE bool finish(const QString &name);
    // Learning off; also when the learner goes away.
    Q_INVOKABLE void stop();
    // A capture as the board sends it (the claim's handler; tests).
    Q_INVOKABLE void take(int buildingId, int code, int key);

signals:
    void changed();
    // After both keys, a press of the arming (true) or disarming key.
    void shaken(bool enableKey);

private:
    int m_buildingId = 0;
    int m_securityId = 0;
    std::unique_ptr<security_rules::RemoteLearningSession> m_session;
};

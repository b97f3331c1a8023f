#pragma once
// What the air-conditioner views ask: the control of one air-conditioner
// remote of the building's library (single-mode for a hand-learned remote,
// multi-mode for a code-database one), the display's rules, and learning one
// numbered extra button. The control asks the unit's state once when it
// opens and takes the transmitter's state reports from then on.
//
//   ACControl { id: control; buildingId: 1; remoteId: "3100001"; Component.onCompleted: open() }
//   AirConditioners.display(24, fan, mode, off, realTemp, swing)   // {setPoint, unitColumn, ...}
//   ACButtonLearner { buildingId: 1; remoteId: "3100001"; buttonId: 2 }

#include "models/items/universal_remote/remotes/ir/ac_button_learning.h"
#include "models/items/universal_remote/remotes/ir/ac_dialog_multi_mode_state.h"
#include "models/items/universal_remote/remotes/ir/ac_dialog_single_mode_state.h"
#include "toolkit/view_session.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;
class UniversalRemote;

class AirConditionerViews : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AirConditioners)
    QML_SINGLETON

public:
    static AirConditionerViews *create(QQmlEngine *, QJSEngine *) { return new AirConditionerViews; }
    // {setPoint, unitColumn, unit, swingLit, litMode, litFan, realTemp};
    // realTemp below -100 stands for no measurement.
    Q_INVOKABLE QVariantMap display(int temp, int fan, int mode, bool off, int realTemp, bool swing) const;
    // The remote is an air conditioner's (the tile opens the control for it).
    Q_INVOKABLE bool isAirConditioner(int buildingId, const QString &remoteId) const;

private:
    Session &m_session = viewSession();
};

class ACControl : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId MEMBER m_buildingId)
    Q_PROPERTY(QString remoteId MEMBER m_remoteId)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool multiMode READ multiMode NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(int temperature READ temperature NOTIFY changed)
    Q_PROPERTY(int mode READ mode NOTIFY changed)
    Q_PROPERTY(int fan READ fan NOTIFY changed)
    Q_PROPERTY(bool off READ off NOTIFY changed)
    Q_PROPERTY(bool swing READ swing NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(int realTemp READ realTemp NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    ~ACControl() override;
    bool ready() const { return m_single || m_multi; }
    bool multiMode() const { return bool(m_multi); }
    QString name() const;
    int temperature() const;
    int mode() const;
    int fan() const;
    bool off() const;
    bool swing() const;
    bool busy() const { return m_single && m_single->busy(); }
    int realTemp() const;
    int revision() const { return m_revision; }

    // Chooses the control, follows the transmitter's redraws, asks the
    // unit's state and takes its reports. False when the remote or its
    // transmitter is missing.
    Q_INVOKABLE bool open();
    Q_INVOKABLE void powerSwitch();
    Q_INVOKABLE void increase();
    Q_INVOKABLE void decrease();
    Q_INVOKABLE void modeChange();
    Q_INVOKABLE void fanChange();
    Q_INVOKABLE void swingChange();
    // Extra button n: true when its code went out, false when it has none
    // (the view opens its learning).
    Q_INVOKABLE bool numberPress(int n);
    Q_INVOKABLE bool hasButton(int n) const;
    // The library's record again, after a button was learned and saved.
    Q_INVOKABLE void reload();

signals:
    void changed();

private:
    void redraw();
    std::shared_ptr<UniversalRemote> transmitter() const;
    Session &m_session = viewSession();
    int m_buildingId = 0;
    QString m_remoteId;
    std::unique_ptr<ACDialogSingleModeState> m_single;
    std::unique_ptr<ACDialogMultiModeState> m_multi;
    std::weak_ptr<UniversalRemote> m_transmitter;
    int m_revision = 0;
};

// The learning wizard of one extra button: mode, fan, temperature, then the
// unit off and on; the code captured when it goes on is filed. Done stores
// the remote; closing without it stores nothing. Learn mode is on from
// begin() to done() or stop().
class ACButtonLearner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId MEMBER m_buildingId)
    Q_PROPERTY(QString remoteId MEMBER m_remoteId)
    Q_PROPERTY(int buttonId MEMBER m_buttonId)
    // 0 mode, 1 fan, 2 temperature, 3 power off, 4 power on, 5 save.
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(int temp READ temp NOTIFY changed)
    Q_PROPERTY(int mode READ mode NOTIFY changed)
    Q_PROPERTY(int fan READ fan NOTIFY changed)

public:
    ~ACButtonLearner() override;
    int step() const { return m_learning ? int(m_learning->step()) : 0; }
    int temp() const { return m_learning ? m_learning->temp() : 16; }
    int mode() const { return m_learning ? m_learning->button().mode : 0; }
    int fan() const { return m_learning ? m_learning->button().fan : 0; }

    // Learn mode on; once the board answers, its captures come here.
    Q_INVOKABLE bool begin();
    Q_INVOKABLE void chooseMode(int mode);
    Q_INVOKABLE void chooseFan(int fan);
    Q_INVOKABLE void tempUp();
    Q_INVOKABLE void tempDown();
    Q_INVOKABLE void next();
    // Learn mode off and the remote stored (only once a code was filed).
    Q_INVOKABLE bool done();
    // Learn mode off; nothing stored.
    Q_INVOKABLE void stop();

    void captured(const Json &data, const std::vector<int> &codes);

signals:
    void changed();
    void formatMismatch();
    void saved();

private:
    std::shared_ptr<UniversalRemote> transmitter() const;
    Session &m_session = viewSession();
    int m_buildingId = 0;
    QString m_remoteId;
    int m_buttonId = 0;
    std::optional<ACButtonLearning> m_learning;
    bool m_stopped = false;
    QMetaObject::Connection m_learnMode;
    QMetaObject::Connection m_capture;
};

#pragma once
// What the remote-code database's dialogs ask of the cloud and of the
// transmitter: the device types and brands to add a remote from, the brand
// tester, the air-conditioner brand editor and learner, and the wizard that
// teaches a new air-conditioner remote by hand. Each object drops the
// replies that arrive after it is gone, and stops hearing the transmitter's
// captures when it ends.
//
//   IRDeviceList { id: devices }            devices.load(); devices.devices
//   IRBrandList { deviceId: 1 }             brands.load(); brands.add(name)
//   IRBrandTesterSession { brand: map; transmitter: item }
//   IRACBrandEditorSession / IRACBrandLearnerSession / ACRemoteWizardSession

#include "item_object.h"
#include "toolkit/view_session.h"

#include "models/items/universal_remote/remotes/ir/add_ac_remote_wizard.h"
#include "models/items/universal_remote/remotes/ir/ir_ac_brand_editor.h"
#include "services/ir_brand_tester.h"

#include "widgets/choice_list_model.h"
#include "widgets/keyed_list_model.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;
class Session;
class UniversalRemote;

namespace remote_code_views {
QVariant toVariant(const Json &j);
Json fromVariant(const QVariant &v);
// The user signed in at `session` is an administrator / may edit code sets.
bool isAdmin(Session &session);
bool canEdit(Session &session);
} // namespace remote_code_views

// The steps between the dialogs of adding a remote from the database, on the
// new remote's JSON record (as the remote list makes it).
class RemoteCodes : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(RemoteCodes)
    QML_SINGLETON

public:
    static RemoteCodes *create(QQmlEngine *, QJSEngine *) { return new RemoteCodes; }

    // Columns of the device and brand grids: 3 from 500 wide, else 2.
    Q_INVOKABLE int columns(qreal width) const { return width >= 500 ? 3 : 2; }
    // The record renamed (and set to learn deeply); "" when it is unreadable.
    Q_INVOKABLE QString named(const QString &remoteJson, const QString &name) const;
    // A database device chosen: its icon, raw codes, format settled, deep learning.
    Q_INVOKABLE QString forDevice(const QString &remoteJson, int deviceId) const;
    // The tester's frame worked: brand and frame names and ids.
    Q_INVOKABLE QString fromDatabase(const QString &remoteJson, const QVariantMap &brand,
                                     const QVariantMap &frame) const;
    // An air conditioner from the database: named, "ac", its buttons; stored.
    Q_INVOKABLE bool saveAirConditioner(int buildingId, const QString &remoteJson, const QString &name,
                                        const QVariantList &buttons) const;
    Q_INVOKABLE bool admin() const { return remote_code_views::isAdmin(m_session); }

private:
    Session &m_session = viewSession();
};

// The database's device types (an "ok" reply only; otherwise loading stays).
class IRDeviceList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // Keyed by device id; roles deviceId, name.
    Q_PROPERTY(KeyedListModel *devices READ devices CONSTANT)

public:
    explicit IRDeviceList(QObject *parent = nullptr);
    bool loading() const { return m_loading; }
    KeyedListModel *devices() { return &m_devices; }
    Q_INVOKABLE void load();
    // A list shown as if the cloud had sent it (samples, previews).
    Q_INVOKABLE void show(const QVariantList &devices);

signals:
    void changed();

private:
    bool m_loading = false;
    KeyedListModel m_devices;
    // A reply is taken while this object lives and no newer list was shown.
    std::function<bool()> current() const
    {
        return [self = QPointer<const IRDeviceList>(this), generation = m_generation] {
            return self && self->m_generation == generation;
        };
    }
    int m_generation = 0;
};

// The brands of one device type; administrators add and rename them.
class IRBrandList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int deviceId MEMBER m_deviceId NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // Keyed by brand id; roles brandId, name, record (the brand as the database sent it).
    Q_PROPERTY(KeyedListModel *brands READ brands CONSTANT)
    Q_PROPERTY(bool admin READ admin CONSTANT)

public:
    explicit IRBrandList(QObject *parent = nullptr);
    bool loading() const { return m_loading; }
    KeyedListModel *brands() { return &m_brands; }
    bool admin() const { return remote_code_views::isAdmin(m_session); }
    Q_INVOKABLE void load();
    Q_INVOKABLE void show(const QVariantList &brands);
    // Reloads after a save the server accepted ("msg" "ok"); notSaved otherwise.
    Q_INVOKABLE void add(const QString &name);
    Q_INVOKABLE void rename(int index, const QString &name);

signals:
    void changed();
    void notSaved();

private:
    void reloadIf(bool saved);
    Session &m_session = viewSession();
    int m_deviceId = 0;
    bool m_loading = false;
    KeyedListModel m_brands;
    // A reply is taken while this object lives and no newer list was shown.
    std::function<bool()> current() const
    {
        return [self = QPointer<const IRBrandList>(this), generation = m_generation] {
            return self && self->m_generation == generation;
        };
    }
    int m_generation = 0;
};

// The brand tester: frames one at a time, the power key's test codes, and
// "Worked" / "Not Worked"; the database's frame tools for administrators.
class IRBrandTesterSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap brand READ brand WRITE setBrand NOTIFY changed)
    Q_PROPERTY(ItemObject *transmitter MEMBER m_transmitter NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(int frameCount READ frameCount NOTIFY changed)
    Q_PROPERTY(int frameNumber READ frameNumber NOTIFY changed)
    Q_PROPERTY(int frameId READ frameId NOTIFY changed)
    Q_PROPERTY(QString frameName READ frameName NOTIFY changed)
    // One row per frame in list order (row = frame index), keyed by frame
    // id, labelled by name; follows every load, addition and rename.
    Q_PROPERTY(ChoiceListModel *frames READ frames CONSTANT)
    Q_PROPERTY(bool hasPower READ hasPower NOTIFY changed)
    Q_PROPERTY(bool editingEnabled READ editingEnabled NOTIFY changed)
    Q_PROPERTY(bool isAC READ isAC NOTIFY changed)
    Q_PROPERTY(bool admin READ admin CONSTANT)
    Q_PROPERTY(bool canEdit READ canEdit CONSTANT)

public:
    explicit IRBrandTesterSession(QObject *parent = nullptr);
    QVariantMap brand() const;
    void setBrand(const QVariantMap &brand);
    bool loading() const { return m_tester.loading; }
    int frameCount() const { return int(m_tester.frames.size()); }
    int frameNumber() const { return m_tester.frameNumber; }
    int frameId() const { return m_tester.frameId(); }
    QString frameName() const;
    ChoiceListModel *frames() { return &m_frames; }
    bool hasPower() const { return !m_tester.currentTestButtons().empty(); }
    bool editingEnabled() const;
    bool isAC() const { return m_tester.isAC(); }
    bool admin() const { return remote_code_views::isAdmin(m_session); }
    bool canEdit() const { return remote_code_views::canEdit(m_session); }
    const IRBrandTester &tester() const { return m_tester; }

    Q_INVOKABLE void load();
    // A getFrames reply ({"frames", "testButtons"}) taken as if it had arrived.
    Q_INVOKABLE void show(const QVariantMap &reply);
    // Sends the frame's next test code; false when there was none to send.
    Q_INVOKABLE bool power();
    // Fetches the frame's records; done(...) only when they arrived with
    // "msg" "ok", else buttonsNotLoaded and the tester stays.
    Q_INVOKABLE void worked();
    // The next frame in list order; notFound after the last.
    Q_INVOKABLE void notWorked();
    Q_INVOKABLE void gotoFrame(int index);
    Q_INVOKABLE void addFrame(const QString &name);
    Q_INVOKABLE void renameFrame(const QString &name);
    Q_INVOKABLE void setAccess(bool active);
    // Fetches the records, then editReady(frameId, records).
    Q_INVOKABLE void edit();

signals:
    void changed();
    void done(const QVariantList &buttons, const QVariantMap &frame, bool isAC);
    void notFound();
    void buttonsNotLoaded();
    void notSaved();
    void editReady(int frameId, const QVariantList &buttons);

private:
    std::shared_ptr<UniversalRemote> transmitter() const;
    void afterChange(bool saved);
    void refreshFrames();
    Session &m_session = viewSession();
    IRBrandTester m_tester;
    QPointer<ItemObject> m_transmitter;
    ChoiceListModel m_frames;
};

// The air-conditioner brand editor: the "Power" record, the combinations
// learned by the learner, and the save of the frame's changes.
class IRACBrandEditorSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int frameId MEMBER m_frameId NOTIFY changed)
    Q_PROPERTY(QVariantList buttons READ buttons WRITE setButtons NOTIFY changed)
    Q_PROPERTY(ItemObject *transmitter MEMBER m_transmitter NOTIFY changed)
    Q_PROPERTY(bool capturingPower READ capturingPower NOTIFY changed)
    Q_PROPERTY(bool hasPower READ hasPower NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    ~IRACBrandEditorSession() override;
    QVariantList buttons() const;
    void setButtons(const QVariantList &buttons);
    bool capturingPower() const { return m_model.capturingPower; }
    bool hasPower() const { return m_model.hasPower(); }
    int revision() const { return m_revision; }
    const IRACBrandEditorModel &model() const { return m_model; }

    // Hears the transmitter's captures (at opening, after the learner).
    Q_INVOKABLE void remoteCapturer();
    Q_INVOKABLE void capturePower();
    Q_INVOKABLE void deletePower();
    Q_INVOKABLE bool codeExists(bool swing, int mode, int fan) const;
    Q_INVOKABLE void deleteCombination(bool swing, int mode, int fan);
    Q_INVOKABLE void applyLearned(bool swing, int mode, int fan, const QVariantList &learned);
    // saved() on "msg" "ok", notSaved() otherwise (the edits stay).
    Q_INVOKABLE void save();
    Q_INVOKABLE void release();

    void captured(const std::vector<int> &codes);

signals:
    void changed();
    void saved();
    void notSaved();

private:
    std::shared_ptr<UniversalRemote> transmitter() const;
    int m_frameId = 0;
    IRACBrandEditorModel m_model;
    QPointer<ItemObject> m_transmitter;
    int m_revision = 0;
    QMetaObject::Connection m_capture;
};

// One combination learned for every temperature in turn.
class IRACBrandLearnerSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool swing READ swing WRITE setSwing NOTIFY changed)
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(int fan READ fan WRITE setFan NOTIFY changed)
    Q_PROPERTY(ItemObject *transmitter MEMBER m_transmitter NOTIFY changed)
    Q_PROPERTY(bool started READ started NOTIFY changed)
    Q_PROPERTY(bool finished READ finished NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(int temp READ temp NOTIFY changed)
    Q_PROPERTY(QVariantList learned READ learned NOTIFY changed)
    Q_PROPERTY(QString modeTitle READ modeTitle NOTIFY changed)
    Q_PROPERTY(QString fanTitle READ fanTitle NOTIFY changed)

public:
    ~IRACBrandLearnerSession() override;
    bool swing() const { return m_model.swing; }
    void setSwing(bool v);
    int mode() const { return int(m_model.mode); }
    void setMode(int v);
    int fan() const { return int(m_model.fan); }
    void setFan(int v);
    bool started() const { return m_model.started; }
    bool finished() const { return m_model.finished; }
    bool paused() const { return m_model.paused; }
    int temp() const { return m_model.temp; }
    QVariantList learned() const;
    QString modeTitle() const { return urremote::modeTitle(m_model.mode); }
    QString fanTitle() const { return urremote::fanTitle(m_model.fan); }

    Q_INVOKABLE void begin();
    Q_INVOKABLE void start();
    Q_INVOKABLE void startAgain();
    Q_INVOKABLE void understood();
    Q_INVOKABLE void release();

    void captured(const std::vector<int> &codes);

signals:
    void changed();
    void tooLong();

private:
    std::shared_ptr<UniversalRemote> transmitter() const;
    IRACBrandLearnerModel m_model;
    QPointer<ItemObject> m_transmitter;
    QMetaObject::Connection m_capture;
};

// Teaching a new air-conditioner remote by hand. The remote is made for the
// transmitter (named `name`) at begin(); done() stores it in the library.
class ACRemoteWizardSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ItemObject *transmitter MEMBER m_transmitter NOTIFY changed)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(int temp READ temp NOTIFY changed)
    Q_PROPERTY(bool learning READ learning NOTIFY changed)
    Q_PROPERTY(int mode READ mode NOTIFY changed)
    Q_PROPERTY(int fan READ fan NOTIFY changed)
    Q_PROPERTY(bool canFinish READ canFinish NOTIFY changed)

public:
    ~ACRemoteWizardSession() override;
    int step() const { return int(m_wizard.step); }
    int temp() const { return m_wizard.temp; }
    bool learning() const { return m_wizard.learning; }
    int mode() const { return m_remote && m_remote->code ? m_remote->code->mode : 0; }
    int fan() const { return m_remote && m_remote->code ? m_remote->code->fan : 0; }
    bool canFinish() const { return m_wizard.canFinish(); }
    const std::optional<URRemote> &remote() const { return m_remote; }

    Q_INVOKABLE bool begin();
    Q_INVOKABLE void chooseMode(int mode);
    Q_INVOKABLE void chooseFan(int fan);
    // Ends learn mode and stores the remote (not waited for).
    Q_INVOKABLE void done();
    // Ends learn mode; nothing is stored.
    Q_INVOKABLE void cancel();

    void captured(const Json &data, const std::vector<int> &codes);

signals:
    void changed();
    void formatMismatch();

private:
    std::shared_ptr<UniversalRemote> transmitter() const;
    void endLearning(bool keepHandler);
    ACRemoteWizard m_wizard;
    std::optional<URRemote> m_remote;
    QPointer<ItemObject> m_transmitter;
    QString m_name;
    bool m_ended = false;
    QMetaObject::Connection m_capture;
};

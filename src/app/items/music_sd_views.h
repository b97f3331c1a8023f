#pragma once
// The SD-card storage of a music player (buildingId, itemId) for the views:
// the entries of the folder shown, keyed by path (roles name, kind "folder",
// "song" or "wav", picture, selected), the back button, the action buttons'
// conditions and what they do. The state lives in the session's music
// storage (its one MusicSdController), so the clipboard outlives the page and
// follows the person from player to player. Songs of this computer selected
// in the storage's MusicDeviceController, once a view made it, show the
// paste button and are queued by it.
//
//   MusicSdBrowser { id: sd; buildingId: 1; itemId: 112 }
//   sd.press(key); sd.longPress(key); sd.back(); sd.cut(); sd.paste()

#include "widgets/keyed_list_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class MusicDeviceController;
class MusicPlayer;
class MusicSdController;
class Session;
struct Song;

class MusicSdBrowser : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY changed)
    Q_PROPERTY(int itemId READ itemId WRITE setItemId NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString folder READ folder NOTIFY changed)
    Q_PROPERTY(bool backVisible READ backVisible NOTIFY changed)
    Q_PROPERTY(bool selectionMode READ selectionMode NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(bool canCut READ canCut NOTIFY changed)
    Q_PROPERTY(bool canSelectAll READ canSelectAll NOTIFY changed)
    Q_PROPERTY(bool canPaste READ canPaste NOTIFY changed)
    Q_PROPERTY(bool canMakeFolder READ canMakeFolder NOTIFY changed)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY changed)
    // The player's song name while something plays ("" otherwise).
    Q_PROPERTY(QString songName READ songName NOTIFY changed)

public:
    explicit MusicSdBrowser(QObject *parent = nullptr);
    MusicSdBrowser(Session &session, QObject *parent = nullptr);
    ~MusicSdBrowser() override;

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    int itemId() const { return m_itemId; }
    void setItemId(int id);
    bool found() const { return player() != nullptr; }
    QString folder() const;
    bool backVisible() const;
    bool selectionMode() const;
    int selectedCount() const;
    bool canCut() const;
    bool canSelectAll() const;
    bool canPaste() const;
    bool canMakeFolder() const;
    bool canDelete() const;
    QString songName() const;

    Q_INVOKABLE void press(const QString &key);
    Q_INVOKABLE void longPress(const QString &key);
    Q_INVOKABLE void back();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void cut();
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void paste();
    Q_INVOKABLE void clearSelection();
    // "" when sent (or nothing to do), else the reason the name is refused.
    Q_INVOKABLE QString renameFolder(const QString &key, const QString &name);
    Q_INVOKABLE QString makeFolder(const QString &name);
    Q_INVOKABLE void deleteFolder(const QString &key);
    Q_INVOKABLE void deleteSelected();

signals:
    void changed();
    // A long press on a folder: its menu (rename, delete) is wanted.
    void folderMenuWanted(const QString &key, const QString &name);

private:
    std::shared_ptr<MusicPlayer> player() const;
    MusicSdController *controller() const;
    void attach();
    void update();
    bool entryOf(const QString &key, Song &out) const;
    MusicDeviceController *device() const;
    bool localSelected() const;

    Session &m_session;
    int m_buildingId = 0;
    int m_itemId = 0;
    QPointer<MusicSdController> m_controller;
    QMetaObject::Connection m_playerConnection;
    QMetaObject::Connection m_deviceConnection;
};

#pragma once
// What the music-step editor asks of one step (a scene's or a program
// action's) and its player: the play choice, the SD folder and catalogue
// playlist it plays, the input, the master volume on the slider's
// logarithmic scale and the play mode. The step is JSON text in the scene
// file's form; every choice changes it at once. Volume and input go to the
// player's live sound settings and the board at once, as the player's own
// views do; done() makes them the step's and files the step in the
// building's current scene (a scratch scene outside recording).
//
//   MusicStepEditor { id: step; buildingId: 1; playerId: 101; json: stepJson }
//   step.setPlay(true); step.setSlider(7); onSaved(step.done())

#include "widgets/choice_list_model.h"
#include "widgets/keyed_list_model.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "models/scenario/scenario_music/scenario_music.h"

class Building;
class MusicPlayer;
class Session;

class MusicStepEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY changed)
    Q_PROPERTY(int playerId READ playerId WRITE setPlayerId NOTIFY changed)
    Q_PROPERTY(QString json READ json WRITE setJson NOTIFY changed)
    Q_PROPERTY(bool volumeOnly READ volumeOnly WRITE setVolumeOnly NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(QString folderText READ folderText NOTIFY changed)
    Q_PROPERTY(bool hasOnline READ hasOnline NOTIFY changed)
    Q_PROPERTY(QString inputName READ inputName NOTIFY changed)
    Q_PROPERTY(int slider READ slider NOTIFY changed)
    // The play mode's picture name: Repeat, RepeatOne, RightArrow or Shuffle.
    Q_PROPERTY(QString playModePicture READ playModePicture NOTIFY changed)
    Q_PROPERTY(ChoiceListModel *inputs READ inputs CONSTANT)

public:
    static constexpr int kSliderMax = 60;

    explicit MusicStepEditor(QObject *parent = nullptr);
    MusicStepEditor(Session &session, QObject *parent = nullptr);
    ~MusicStepEditor() override;

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    int playerId() const { return m_playerId; }
    void setPlayerId(int id);
    QString json() const;
    void setJson(const QString &json);
    bool volumeOnly() const { return m_volumeOnly; }
    void setVolumeOnly(bool on);

    bool playing() const { return m_step && m_step->playState == 2; }
    QString folderText() const;
    bool hasOnline() const { return m_step && !m_step->onlineMusics.empty(); }
    QString inputName() const;
    int slider() const;
    QString playModePicture() const;
    ChoiceListModel *inputs() { return &m_inputs; }

    // The folder as the dialog shows it: "/1" reads as the memory card.
    static QString folderLabel(const QString &dir);
    // The editor's frame in a window of this size.
    Q_INVOKABLE static QSizeF dialogSize(QSizeF window);

    Q_INVOKABLE void setPlay(bool play);
    // The step plays the folder the player's SD browser shows.
    Q_INVOKABLE void takeFolder();
    Q_INVOKABLE void setPlaylist(int playlistId);
    Q_INVOKABLE void clearOnline();
    Q_INVOKABLE void chooseInput(int inputId);
    Q_INVOKABLE void setSlider(int position);
    Q_INVOKABLE void nextPlayMode();
    // Follows what the board reported meanwhile.
    Q_INVOKABLE void refresh() { emit changed(); }
    // Before the volume sheet opens: the step's own sound block becomes the
    // zone's live one, which the sheet shows and edits and Done takes back.
    Q_INVOKABLE void showSound();
    // Confirms: the step as saved, "" when there is no step or player.
    Q_INVOKABLE QString done();

signals:
    void changed();

private:
    std::shared_ptr<Building> building() const;
    std::shared_ptr<MusicPlayer> player() const;
    void fillInputs();
    void sendVolume(MusicPlayer &player) const;

    Session &m_session;
    int m_buildingId = 0;
    int m_playerId = 0;
    bool m_volumeOnly = false;
    // The step came with its own sound block (kept on Done unless the sheet
    // showed it), and whether the sheet has.
    bool m_storedSound = false;
    bool m_soundShown = false;
    QString m_json;
    std::optional<ScenarioMusic> m_step;
    ChoiceListModel m_inputs;
};

// The catalogue playlists a music step may play, for the step's playlist
// picker: the public ones ("top") or the user's own ("mine"), 24 a page,
// keyed by playlist id (roles playlistId, name, owner, cover; the favourites
// entry is never listed). fetchMore() asks for the next page once the last has
// arrived; a page without rows, or a refused one, ends the list; a failed
// request changes nothing.
//   MusicStepPlaylists { id: lists; Component.onCompleted: selectTab(0) }
class MusicStepPlaylists : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int tab READ tab NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool finished READ finished NOTIFY changed)
    Q_PROPERTY(int pageSize READ pageSize CONSTANT)

public:
    static constexpr int kPageSize = 24;
    int pageSize() const { return kPageSize; }

    explicit MusicStepPlaylists(QObject *parent = nullptr);
    MusicStepPlaylists(Session &session, QObject *parent = nullptr);

    int tab() const { return m_tab; }
    bool loading() const { return m_loading; }
    bool finished() const { return m_finished; }

    // The tab anew: 0 public, 1 personal; page 1 is asked for.
    Q_INVOKABLE void selectTab(int tab);
    Q_INVOKABLE void fetchMore();
    // One page's reply as the catalogue sends it; for the fetch and tests.
    void takePage(int tab, int page, const QString &reply);

signals:
    void changed();

private:
    Session &m_session;
    int m_tab = 0;
    int m_page = 1;
    bool m_loading = false;
    bool m_finished = false;
    int m_generation = 0;
};

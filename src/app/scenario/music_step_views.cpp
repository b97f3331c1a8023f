/*
 * Edits one music step and pages through the playlists such a step may play. The editor parses the
 * step's JSON into a record, changes that record as choices are made and writes JSON from it
 * again; building and player are looked up by id when needed, so no pointer to them is held. Input
 * and slider changes go to the record and to the player's live volume alike, and done() decides
 * which of the two blocks is saved. The playlist model appends one page per request and uses a
 * generation number to drop late replies.
 */
#include "scenario/music_step_views.h"

#include "classes/music_manager/music_manager.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/communications/commands/audio/audio_commands.h"
#include "models/communications/commands/ftp/ftp_commands.h"
#include "models/items/music_player/music_player.h"
#include "models/music_manager/catalogue_records.h"
#include "models/user.h"
#include "items/session_building.h"
#include "toolkit/view_session.h"
#include "services/auth.h"
#include "services/managers/service_file_explorer.h"
#include "services/managers/service_manager.h"
#include "services/session.h"

#include <QDebug>

#include <algorithm>

namespace {

// playing() in the header compares with a literal 2, so this value and that test must change
// together.
constexpr int kStepPlays = 2;
constexpr int kStepStops = 0;
constexpr int kStepVolumeOnly = 10;

// Starts from a default Volume and copies the eight levels one by one. showSound() copies the same
// eight the other way, so a new level has to be added in both.
Volume stepVolumeOf(const VolumeLevels &levels)
{
    Volume v;
    v.input = levels.input;
    v.master = levels.master;
    v.bass = levels.bass;
    v.treble = levels.treble;
    v.ch1 = levels.ch1;
    v.ch2 = levels.ch2;
    v.ch3 = levels.ch3;
    v.ch4 = levels.ch4;
    return v;
}

// The play mode the step shows: its own, else (a mode number no mode has)
// the player's.
PlayModeType stepModeOf(const ScenarioMusic &step, const MusicPlayer *player)
{
    // The flag outranks the number: shuffle is stored as playMode 0 with shuffle 1, which would
    // otherwise read as mode 0.
    if (step.shuffle == 1)
        return PlayModeType::shuffle;
    if (step.playMode >= 0 && step.playMode <= int(PlayModeType::shuffle))
        return PlayModeType(step.playMode);
    return player ? player->playMode : PlayModeType::repeat_all;
}

} // namespace

MusicStepEditor::MusicStepEditor(QObject *parent) : MusicStepEditor(viewSession(), parent) {}

MusicStepEditor::MusicStepEditor(Session &session, QObject *parent) : QObject(parent), m_session(session) {}

MusicStepEditor::~MusicStepEditor() = default;

std::shared_ptr<Building> MusicStepEditor::building() const { return sessionBuilding(m_session, m_buildingId); }

std::shared_ptr<MusicPlayer> MusicStepEditor::player() const
{
    const std::shared_ptr<Building> b = building();
    if (!b)
        return nullptr;
    // The first item with the id settles it: if that item is not a music player the cast gives
    // null, as when nothing is found.
    for (const auto &i : b->items)
        if (i && i->id == m_playerId)
            return std::dynamic_pointer_cast<MusicPlayer>(i);
    return nullptr;
}

void MusicStepEditor::setBuildingId(int id)
{
    if (m_buildingId == id)
        return;
    m_buildingId = id;
    fillInputs();
    emit changed();
}

void MusicStepEditor::setPlayerId(int id)
{
    if (m_playerId == id)
        return;
    m_playerId = id;
    fillInputs();
    emit changed();
}

void MusicStepEditor::setVolumeOnly(bool on)
{
    if (m_volumeOnly == on)
        return;
    m_volumeOnly = on;
    emit changed();
}

void MusicStepEditor::setJson(const QString &text)
{
    m_json = text;
    // Dropped before parsing, so text that cannot be read leaves no step and json() hands the text
    // back as it came.
    m_step.reset();
    m_storedSound = false;
    m_soundShown = false;
    if (const std::optional<Json> j = json::parse(text)) {
        try {
            m_step = ScenarioMusic::fromJson(*j);
            // The source text is asked, since the parsed step has a volume member whether or not
            // the text held one. The flag stays false when fromJson() throws.
            const auto sound = j->is_object() ? j->find("volume") : j->end();
            m_storedSound = j->is_object() && sound != j->end() && sound->is_object();
        } catch (const std::exception &e) {
            qWarning().noquote() << "music step not taken:" << e.what();
        }
    }
    emit changed();
}

QString MusicStepEditor::json() const
{
    return m_step ? QString::fromStdString(json::dump(m_step->toJson(QString()))) : m_json;
}

// Keys are the input ids as text, the form in which inputName() and chooseInput() look them up.
// Without a player the list becomes empty.
void MusicStepEditor::fillInputs()
{
    QList<ChoiceListModel::Choice> choices;
    if (const std::shared_ptr<MusicPlayer> p = player())
        for (const VolumeInput &in : p->inputs)
            choices.append({QString::number(in.id), in.name});
    m_inputs.setChoices(choices);
}

QString MusicStepEditor::folderLabel(const QString &dir)
{
    QString shown = dir;
    shown.replace(QStringLiteral("/1"), QStringLiteral("کارت حافظه"));
    return shown;
}

QSizeF MusicStepEditor::dialogSize(QSizeF window)
{
    // Example: a window 1000 by 900 gives 400 by 720, the width held by its cap and the height by
    // its share.
    return {std::min(0.5 * window.width(), 400.0), std::min(0.8 * window.height(), 800.0)};
}

QString MusicStepEditor::folderText() const
{
    return m_step ? folderLabel(m_step->dir) : QString();
}

QString MusicStepEditor::inputName() const
{
    if (!m_step)
        return {};
    return m_inputs.labelOf(QString::number(m_step->volume.input));
}

int MusicStepEditor::slider() const
{
    return m_step ? VolumeLevels::masterSliderPosition(m_step->volume.master) : 0;
}

QString MusicStepEditor::playModePicture() const
{
    if (!m_step)
        return QStringLiteral("Repeat");
    const std::shared_ptr<MusicPlayer> p = player();
    switch (stepModeOf(*m_step, p.get())) {
    case PlayModeType::repeat_all: return QStringLiteral("Repeat");
    case PlayModeType::repeat_one: return QStringLiteral("RepeatOne");
    case PlayModeType::list: return QStringLiteral("RightArrow");
    case PlayModeType::shuffle: return QStringLiteral("Shuffle");
    }
    return QStringLiteral("Repeat");
}

void MusicStepEditor::setPlay(bool play)
{
    if (!m_step)
        return;
    m_step->playState = play ? kStepPlays : kStepStops;
    emit changed();
}

void MusicStepEditor::takeFolder()
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!m_step || !p)
        return;
    m_step->dir = p->sdFolder;
    emit changed();
}

void MusicStepEditor::setPlaylist(int playlistId)
{
    if (!m_step)
        return;
    m_step->onlineMusics = {ScenarioOnlineMusic{playlistId, 1}};
    emit changed();
}

void MusicStepEditor::clearOnline()
{
    if (!m_step)
        return;
    m_step->onlineMusics.clear();
    emit changed();
}

// Sends the player's whole live volume, so callers store their change in p.volume first.
void MusicStepEditor::sendVolume(MusicPlayer &p) const
{
    p.sendCommand(COMM_AUDIO_SET_OPTIONS(p.port(), p.volume));
}

void MusicStepEditor::chooseInput(int inputId)
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!m_step || !p || m_inputs.indexOf(QString::number(inputId)) < 0)
        return;
    // Both blocks take the input: done() may keep the step's own or copy the player's, and the
    // choice has to survive either way.
    p->volume.input = inputId;
    m_step->volume.input = inputId;
    sendVolume(*p);
    emit changed();
}

void MusicStepEditor::setSlider(int position)
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!m_step || !p)
        return;
    // A scratch block that turns the slider position into a master level; its other levels are not
    // used. slider() converts back for display.
    VolumeLevels levels;
    levels.setMasterLog(position);
    m_step->volume.master = levels.master;
    p->volume.master = levels.master;
    sendVolume(*p);
    emit changed();
}

void MusicStepEditor::nextPlayMode()
{
    if (!m_step)
        return;
    const std::shared_ptr<MusicPlayer> p = player();
    // Counts on from the mode shown, which may be the player's. With the modes numbered 0 to 3, 2
    // goes to 3 and 3 wraps to 0.
    const int index = (int(stepModeOf(*m_step, p.get())) + 1) % 4;
    if (index == int(PlayModeType::shuffle)) {
        m_step->playMode = 0;
        m_step->shuffle = 1;
    } else {
        m_step->playMode = index;
        // Without this a step leaving shuffle would still read as shuffle in stepModeOf().
        m_step->shuffle = 0;
    }
    emit changed();
}

void MusicStepEditor::showSound()
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!m_step || !p)
        return;
    // Loaded once per setJson(): a second opening of the sheet must not overwrite what was changed
    // on the live block since the first.
    if (m_storedSound && !m_soundShown) {
        const Volume &v = m_step->volume;
        p->volume.input = v.input;
        p->volume.master = v.master;
        p->volume.bass = v.bass;
        p->volume.treble = v.treble;
        p->volume.ch1 = v.ch1;
        p->volume.ch2 = v.ch2;
        p->volume.ch3 = v.ch3;
        p->volume.ch4 = v.ch4;
        emit p->stateChanged();
    }
    m_soundShown = true;
}

QString MusicStepEditor::done()
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!m_step || !p)
        return {};
    // Overrides an earlier setPlay() and takeFolder(), so a volume-only step is saved with
    // playState 10 and no folder.
    if (m_volumeOnly) {
        m_step->dir.clear();
        m_step->playState = kStepVolumeOnly;
    }
    // A stored block is the scene's, never to be replaced by whatever the zone
    // plays now: only what the sheet showed of it comes back. The slider and
    // the input change both blocks at once.
    if (!m_storedSound || m_soundShown)
        m_step->volume = stepVolumeOf(p->volume);
    // Outside recording the building's current scene is a scratch one that
    // the tiles do not read; during recording this is how the tile learns.
    if (const std::shared_ptr<Building> b = building())
        b->currentScenario.syncMusic(*m_step);
    emit p->stateChanged();
    emit changed();
    return json();
}

// ---------------------------------------------------------------- playlists

MusicStepPlaylists::MusicStepPlaylists(QObject *parent) : MusicStepPlaylists(viewSession(), parent) {}

MusicStepPlaylists::MusicStepPlaylists(Session &session, QObject *parent)
    : KeyedListModel({"playlistId", "name", "owner", "cover"}, parent), m_session(session)
{
}

void MusicStepPlaylists::selectTab(int tab)
{
    m_tab = tab == 1 ? 1 : 0;
    m_page = 1;
    m_finished = false;
    // Cleared even if a request is out, or the fetchMore() below would return without asking.
    m_loading = false;
    // A page still under way for the earlier tab is dropped when it comes.
    ++m_generation;
    clear();
    emit changed();
    fetchMore();
}

void MusicStepPlaylists::fetchMore()
{
    if (m_loading || m_finished)
        return;
    m_loading = true;
    emit changed();
    const int tab = m_tab;
    const int page = m_page;
    const int generation = m_generation;
    const Json params{{"type", tab == 1 ? "mine" : "top"},
                      {"only_specials", "0"},
                      {"with_favorites", page == 1 ? "1" : "0"},
                      {"page", std::to_string(page)},
                      {"limitation", std::to_string(kPageSize)}};
    auto api = ApiManager::create(m_session, this, Urls::getPlaylists, true, params);
    api->connect([this, tab, page, generation](const QString &text) {
        // An outdated reply leaves m_loading alone as well, since the flag now belongs to the
        // newer request.
        if (generation != m_generation)
            return;
        m_loading = false;
        takePage(tab, page, text);
        emit changed();
    });
}

void MusicStepPlaylists::takePage(int tab, int page, const QString &reply)
{
    // m_page moves on after an accepted page, so the same page handed in twice is added once.
    if (tab != m_tab || page != m_page)
        return;
    const std::optional<Json> j = json::parse(reply);
    if (!j || !j->is_object())
        return; // no answer: the next scroll asks again
    const auto msg = j->find("msg");
    if (msg == j->end() || *msg != "ok") {
        m_finished = true;
        return;
    }
    Rows rows = this->rows();
    int added = 0;
    const QString base = music_catalogue::fileBase(m_session.settings());
    const auto content = j->find("content");
    if (content != j->end() && content->is_object()) {
        const auto data = content->find("data");
        if (data != content->end() && data->is_array())
            for (const Json &row : *data) {
                if (!row.is_object())
                    continue;
                // Counts the rows received, not the cards made: a page whose rows are all refused
                // still moves on to the next page instead of ending the list.
                ++added;
                // A row the catalogue's record refuses has no card; nor has
                // the favourites entry.
                const std::optional<Playlist> p = catalogue::playlistFrom(row, base);
                if (p && p->id != 0)
                    rows.append({QString::number(p->id), {p->id, p->name, p->userName, p->cover}});
            }
    }
    if (added == 0) {
        m_finished = true;
        return;
    }
    ++m_page;
    // Rows of several pages share one list, and a playlist sent on two pages would repeat its key.
    makeKeysUnique(rows);
    setRows(std::move(rows));
}

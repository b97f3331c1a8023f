/*
 * Opens the music page from a zone's tile, holds that page's state for QML, and serves the music
 * buttons of a region. The tile pushes the building and item ids with the route, and MusicPage
 * reads them back when it completes. From then on the page controller holds the building and the
 * zone; its changed signal passes through follow(), which keeps itemId and the zone's connection
 * in step, before QML hears of it. The chosen tab is the page's own and goes back to the first
 * when another zone or storage is taken. RegionMusic keeps only two ids and looks its zones up at
 * each call.
 */
#include "items/music_page_views.h"
#include "toolkit/dialog_host.h"
#include "items/kind_objects.h"
#include "items/session_building.h"
#include "toolkit/view_parts.h"
#include "toolkit/view_session.h"

#include "classes/navigator.h"
#include "classes/snackbar.h"
#include "constants/routes.h"
#include "models/items/music_player/music_player_tap.h"
#include "services/auth.h"

#include "models/building.h"
#include "models/items/music_player/music_player.h"
#include "models/items/music_player/region_music.h"
#include "models/knx_device.h"
#include "services/session.h"
#include "widgets/item_rename.h"

#include <QPointer>
#include <QQmlEngine>

namespace {
// These names go out to QML through commands() and come back into commandIcon() and
// commandTextKey(), so all three must use the same strings.
const QString kBluetooth = QStringLiteral("bluetooth");
const QString kHelp = QStringLiteral("help");
const QString kVolume = QStringLiteral("volume");
const QString kRename = QStringLiteral("rename");

QString commandName(MusicPageCommand c)
{
    switch (c) {
    case MusicPageCommand::bluetooth: return kBluetooth;
    case MusicPageCommand::help: return kHelp;
    case MusicPageCommand::volume: return kVolume;
    case MusicPageCommand::rename: return kRename;
    }
    return {};
}

std::optional<UsingStorage> storageOf(int value)
{
    // The number comes from a script, so it is matched against the known storages instead of being
    // cast: an unknown one gives nullopt, and chooseStorage() returns false without asking the
    // controller.
    switch (value) {
    case int(UsingStorage::server): return UsingStorage::server;
    case int(UsingStorage::local): return UsingStorage::local;
    case int(UsingStorage::sd): return UsingStorage::sd;
    }
    return std::nullopt;
}
} // namespace

// ----- the zone's tile -----

void MusicPlayerObject::click(QQuickItem *context)
{
    // A tile whose item is not a music player ignores the click. For the others the tap rules pick
    // one of three outcomes, and stateChanged is emitted at the end whichever it was.
    const auto player = std::dynamic_pointer_cast<MusicPlayer>(item());
    if (!player)
        return;
    Session &session = views().session();
    const bool panelUnsynced = session.auth().isTP && !session.auth().tpSynced;
    switch (music_player_tap::tap(*player, panelUnsynced)) {
    case music_player_tap::Action::refused:
        session.snackbar().show(session.text("musicTapErrorTitle"), session.text("musicTapPanelNotSynced"));
        break;
    case music_player_tap::Action::sceneStep: {
        const ScenarioMusic step = music_player_tap::sceneStep(*player);
        // The dialog gets the scene step as JSON text, along with the ids of the building and the
        // player.
        views().dialogs().openWith(QStringLiteral("ScenarioMusicPlayerDialog"),
                                   {{QStringLiteral("buildingId"), buildingId()},
                                    {QStringLiteral("playerId"), itemId()},
                                    {QStringLiteral("json"), QString::fromStdString(json::dump(step.toJson(QString())))},
                                    {QStringLiteral("volumeOnly"), false}},
                                   context);
        break;
    }
    case music_player_tap::Action::page:
        // The page goes over the building page: the dialogs the tile lay
        // in (a region's) would otherwise stay drawn over it.
        for (QObject *dialog : views().dialogs().openDialogs())
            QMetaObject::invokeMethod(dialog, "close");
        // MusicPage::componentComplete() reads these two argument names, so they must be changed
        // in both places.
        views().session().navigator().push(
            routes::musicPlayer, {{QStringLiteral("buildingId"), buildingId()}, {QStringLiteral("itemId"), itemId()}});
        break;
    }
    emit player->stateChanged();
}

// ----- MusicPage -----

MusicPage::MusicPage(QObject *parent) : MusicPage(viewSession(), parent) {}

MusicPage::MusicPage(Session &session, QObject *parent)
    : QObject(parent), m_session(session), m_players({"label"}), m_storages({"label"})
{
    // Members handed to QML by invokables: a call from a script would
    // otherwise give them to the collector, which would free part of this.
    QQmlEngine::setObjectOwnership(&m_players, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_storages, QQmlEngine::CppOwnership);
    // follow() runs before the signal goes on, so that itemId already names the new zone when QML
    // reads the page again.
    connect(&m_controller, &MusicPlayerPageController::changed, this, [this] {
        follow();
        emit changed();
    });
    // A storage changed elsewhere may have fewer tabs than the one chosen.
    connect(this, &MusicPage::changed, this, [this] {
        // This is connected in the constructor, so it runs before handlers attached later. With
        // tab 4 of the catalogue chosen, a move to the local storage, which has tabs 0 to 3, falls
        // back to 0; an index still in range is kept.
        if (m_currentTab >= tabIcons().size())
            resetTab();
    });
}

MusicPage::~MusicPage() = default;

void MusicPage::componentComplete()
{
    // A page of the route takes what its opener pushed, unless told here.
    Navigator &nav = m_session.navigator();
    // The depth is tested first, so the current route is only asked for when there is one. Each id
    // is taken from the route only while it is still 0: a page declared with buildingId 1 and no
    // item keeps 1 and takes the pushed itemId. A building still 0 after that becomes the selected
    // one.
    if (nav.depth() > 0 && nav.current() == routes::musicPlayer) {
        const QVariantMap args = nav.arguments();
        if (m_buildingId == 0)
            m_buildingId = args.value(QStringLiteral("buildingId")).toInt();
        if (m_itemId == 0)
            m_itemId = args.value(QStringLiteral("itemId")).toInt();
    }
    if (m_buildingId == 0)
        m_buildingId = m_session.auth().selectedBuildingId;
    m_complete = true;
    emit targetChanged();
    open();
}

void MusicPage::setBuildingId(int id)
{
    if (id == m_buildingId)
        return;
    m_buildingId = id;
    emit targetChanged();
    // Before completion the setters only store the ids, and componentComplete() opens once with
    // all of them.
    if (m_complete)
        open();
}

void MusicPage::setItemId(int id)
{
    if (id == m_itemId)
        return;
    // With a zone already shown this is a change of player within the same building. m_itemId is
    // left alone here: follow() sets it once the controller shows the new zone, so a refused id
    // never appears as the current one.
    if (m_complete && found()) {
        choosePlayer(id);
        return;
    }
    m_itemId = id;
    emit targetChanged();
    if (m_complete)
        open();
}

void MusicPage::open()
{
    const std::shared_ptr<Building> b = sessionBuilding(m_session, m_buildingId);
    std::shared_ptr<MusicPlayer> given;
    // An id that is unknown, or belongs to an item that is no music player, leaves this null, just
    // as 0 does, and the choice of zone falls to the controller.
    if (b && m_itemId > 0)
        given = std::dynamic_pointer_cast<MusicPlayer>(b->findItem(m_itemId));
    // On failure the page updates itself and signals here. On success it relies on the
    // controller's changed signal for that, and only the picker rows and the tab are left to do.
    if (!b || !m_controller.updatePlayerAndBuilding(b, given)) {
        follow();
        emit changed();
        return;
    }
    refreshPlayers();
    resetTab();
}

// Tracks the zone shown: its reports redraw the page, and itemId names it.
void MusicPage::follow()
{
    // The former zone is let go first; otherwise its reports would go on redrawing the page, and
    // following the same zone twice would signal twice.
    disconnect(m_follow);
    const std::shared_ptr<MusicPlayer> p = player();
    if (p)
        m_follow = connect(p.get(), &Item::stateChanged, this, &MusicPage::changed);
    // Without a player the requested id stays, so a page that found nothing still names what it
    // was asked for. The member is written directly, since setItemId() would start another change
    // of player.
    const int shown = p ? p->id : m_itemId;
    if (shown != m_itemId) {
        m_itemId = shown;
        emit targetChanged();
    }
}

void MusicPage::refreshPlayers()
{
    KeyedListModel::Rows rows;
    if (const std::shared_ptr<Building> b = m_controller.building())
        for (const std::shared_ptr<Item> &item : b->getMusicPlayers())
            if (item)
                rows.append({QString::number(item->id), {item->name()}});
    // The model finds rows by key, so repeated ids are made distinct before the rows are handed
    // over.
    KeyedListModel::makeKeysUnique(rows);
    m_players.setRows(std::move(rows));
}

void MusicPage::resetTab()
{
    if (m_currentTab == 0)
        return;
    m_currentTab = 0;
    emit currentTabChanged();
}

QString MusicPage::playerName() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    return p ? p->name() : QString();
}

int MusicPage::boardId() const
{
    // A zone without a board gives 0, as does a page without a zone.
    const std::shared_ptr<MusicPlayer> p = player();
    const std::shared_ptr<KnxDevice> board = p ? p->getDevice() : nullptr;
    return board ? board->id : 0;
}

bool MusicPage::isAdmin() const
{
    const std::shared_ptr<Building> b = m_controller.building();
    return b && b->isAdmin;
}

int MusicPage::storage() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    // Without a zone this reports the server storage, which is why tabIcons() checks found()
    // first: it would otherwise offer the catalogue's five tabs on an empty page.
    return int(p ? p->storage : UsingStorage::server);
}

QString MusicPage::storageIcon() const { return storagePicture(UsingStorage(storage())); }

QStringList MusicPage::tabIcons() const { return found() ? tabPictures(UsingStorage(storage())) : QStringList(); }

// An id alone counts only for the catalogue: source Catalogue with id 7 and no name gives true,
// while another source with the same values gives false.
bool MusicPage::hasSong() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    // A catalogue song the board moved on to may come with its id only; the
    // bar then shows the catalogue's record of it.
    return p && (!p->songName.isEmpty() || (p->source == AudioSource::Catalogue && p->onlineSongId > 0));
}

QStringList MusicPage::commands() const
{
    QStringList out;
    for (MusicPageCommand c : MusicPlayerPageController::commands(isAdmin()))
        out << commandName(c);
    return out;
}

KeyedListModel *MusicPage::storageChoices()
{
    // The rows are built anew at each call, because the offered storages can change, but the model
    // returned is the same object. Each key is the storage's number, the value chooseStorage()
    // takes.
    KeyedListModel::Rows rows;
    for (UsingStorage s : m_controller.offeredStorages())
        rows.append({QString::number(int(s)), {m_session.text(storageTitleKey(s).toLatin1().constData())}});
    m_storages.setRows(std::move(rows));
    return &m_storages;
}

bool MusicPage::chooseStorage(int value)
{
    const std::optional<UsingStorage> s = storageOf(value);
    if (!s)
        return false;
    // Read before the change, since storage() reports the new one afterwards. Choosing the storage
    // already in use keeps the tab.
    const int before = storage();
    if (!m_controller.changeStorage(*s))
        return false;
    if (before != value)
        resetTab();
    return true;
}

bool MusicPage::choosePlayer(int itemId)
{
    const std::shared_ptr<Building> b = m_controller.building();
    // The id is looked up in the building the controller holds. If it names no music player there,
    // or the controller refuses the change, the tab stays as it was.
    const auto chosen = b ? std::dynamic_pointer_cast<MusicPlayer>(b->findItem(itemId)) : nullptr;
    if (!chosen || !m_controller.changePlayer(chosen))
        return false;
    resetTab();
    return true;
}

bool MusicPage::selectTab(int index)
{
    // With no zone, or with the SD card, there are no tabs and every index is refused. Choosing
    // the current tab again returns true but emits nothing.
    if (index < 0 || index >= tabIcons().size())
        return false;
    if (index != m_currentTab) {
        m_currentTab = index;
        emit currentTabChanged();
    }
    return true;
}

void MusicPage::back() { m_session.navigator().pop(); }

void MusicPage::rename(const QString &name)
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!p)
        return;
    // The result may arrive after the page is gone, so the callback holds a guarded pointer and
    // stops when it is null.
    QPointer<MusicPage> self(this);
    ItemRename::renameItem(p, name, [self](ItemRename::Result result) {
        if (!self)
            return;
        const bool renamed = result == ItemRename::Result::Renamed;
        if (renamed) {
            // The picker's rows hold copies of the names, so they are rebuilt before changed is
            // emitted; renameFinished comes last, when both already show the new name.
            self->refreshPlayers();
            emit self->changed();
        }
        emit self->renameFinished(renamed);
    });
}

QString MusicPage::commandIcon(const QString &command)
{
    if (command == kBluetooth)
        return QStringLiteral("Bluetooth");
    if (command == kHelp)
        return QStringLiteral("Question");
    if (command == kVolume)
        return QStringLiteral("HomeTheater");
    if (command == kRename)
        return QStringLiteral("Pencil");
    return {};
}

QString MusicPage::commandTextKey(const QString &command)
{
    if (command == kBluetooth)
        return QStringLiteral("musicPageBluetooth");
    if (command == kHelp)
        return QStringLiteral("musicPageHelp");
    if (command == kVolume)
        return QStringLiteral("musicPageVolume");
    if (command == kRename)
        return QStringLiteral("musicPageRename");
    return {};
}

QString MusicPage::storageTitleKey(UsingStorage storage)
{
    switch (storage) {
    case UsingStorage::server: return QStringLiteral("musicStorageServer");
    case UsingStorage::local: return QStringLiteral("musicStorageLocal");
    case UsingStorage::sd: return QStringLiteral("musicStorageSd");
    }
    return {};
}

QString MusicPage::storagePicture(UsingStorage storage)
{
    switch (storage) {
    case UsingStorage::server: return QStringLiteral("Server");
    case UsingStorage::local: return QStringLiteral("Laptop");
    case UsingStorage::sd: return QStringLiteral("MicroSdCard");
    }
    return {};
}

QStringList MusicPage::tabPictures(UsingStorage storage)
{
    // The position in each list is the index selectTab() takes, so reordering one changes what a
    // chosen tab means: index 2 is Artist for the server but Folder for the local storage.
    switch (storage) {
    case UsingStorage::server:
        return {QStringLiteral("Home"), QStringLiteral("MusicDefault"), QStringLiteral("Artist"),
                QStringLiteral("Tasks"), QStringLiteral("Search")};
    case UsingStorage::local:
        return {QStringLiteral("MusicDefault"), QStringLiteral("Artist"), QStringLiteral("Folder"),
                QStringLiteral("Features")};
    case UsingStorage::sd: return {};
    }
    return {};
}

// ----- RegionMusic -----

RegionMusic::RegionMusic(QObject *parent) : RegionMusic(viewSession(), parent) {}

RegionMusic::RegionMusic(Session &session, QObject *parent)
    : QObject(parent), m_session(session), m_inputs({"label"})
{
    // Handed to QML by inputChoices(): never the collector's to free.
    QQmlEngine::setObjectOwnership(&m_inputs, QQmlEngine::CppOwnership);
}

void RegionMusic::setBuildingId(int id)
{
    if (id == m_buildingId)
        return;
    m_buildingId = id;
    emit changed();
}

void RegionMusic::setRegionId(int id)
{
    if (id == m_regionId)
        return;
    m_regionId = id;
    emit changed();
}

// Looked up at each call and not stored, so the zone getters and chooseInput() work on the
// building the session gives at that moment.
std::shared_ptr<Building> RegionMusic::building() const { return sessionBuilding(m_session, m_buildingId); }

int RegionMusic::volumeZoneId() const
{
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<MusicPlayer> zone = b ? region_music::volumeZone(*b, m_regionId) : nullptr;
    return zone ? zone->id : 0;
}

int RegionMusic::inputZoneId() const
{
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<MusicPlayer> zone = b ? region_music::inputZone(*b, m_regionId) : nullptr;
    return zone ? zone->id : 0;
}

KeyedListModel *RegionMusic::inputChoices()
{
    KeyedListModel::Rows rows;
    const std::shared_ptr<Building> b = building();
    // A region without an input zone gives an empty model, not null, so the picker can bind to it
    // either way.
    if (const std::shared_ptr<MusicPlayer> zone = b ? region_music::inputZone(*b, m_regionId) : nullptr)
        for (const VolumeInput &in : zone->inputs)
            rows.append({QString::number(in.id), {in.name}});
    KeyedListModel::makeKeysUnique(rows);
    m_inputs.setRows(std::move(rows));
    return &m_inputs;
}

bool RegionMusic::chooseInput(int inputId)
{
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<MusicPlayer> zone = b ? region_music::inputZone(*b, m_regionId) : nullptr;
    // False when the region has no input zone; otherwise the answer is that of the region_music
    // call.
    return zone && region_music::chooseInput(*zone, inputId);
}

/*
 * Holds one table row per item kind with its tile, dialog and pictures, and answers lookups by
 * ItemTypes value or by kind name. The table is built on first use and checked so that a kind's
 * index is also its row's position. For tiles that are a single picture, tilePicture() reads the
 * item's state through Qt's property system and applies the rule in the row. Tile types are
 * compiled on demand, and both the components and the failures are remembered for the next tile
 * that asks.
 */
#include "kind_views.h"

#include "item_object.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMetaProperty>
#include <QQmlEngine>
#include <QUrl>

namespace {

// The notes say why a row has no tile or dialog. makeRows() copies these strings, so the table
// must not be asked for from another file's static initialiser, which could run before they are
// constructed.
const QString kNoView = QStringLiteral("no view yet");
// Kinds that have no tile in a region (itemTypesShowInRegion): they appear in
// pickers and in other kinds' dialogs only.
const QString kNoTile = QStringLiteral("no tile in a region; no view yet");

// Kinds shown as a fixed picture that the client does not operate.
const QString kThumbnailOnly = QStringLiteral("no tile in a region (its view is a thumbnail); no dialog: not operated");
const QString kNoDialog = QStringLiteral("no view of a dialog: the kind is shown, not operated");

// An empty name means that the kind has no such view or picture, and a row that omits the last
// value takes KindView's default rule. Kinds may share a view: AirConditioner, FanCoil and
// ThermostaticController all name FanCoilView, so a tile type does not identify a kind. A new kind
// needs its row at the position of its ItemTypes value.
std::vector<KindView> makeRows()
{
    using T = ItemTypes;
    using P = TilePictureRule;
    // kind, tile, dialog, picture, picture when on, further pictures, note,
    // how a tile that is one picture draws it
    std::vector<KindView> rows = {
        {T::SW_LIGHT, "SwlView", "SwlDialog", "LampOff", "LampOn", {}, {}, P::OnOff},
        {T::DIM_LIGHT, "DimmerView", "DimmerDialog", "DimmerOff", "DimmerMax",
         {"DimmerMin", "DimmerHalf", "Checked", "Cancel", "Eye", "Clock", "MotionOff", "MotionOn", "Key", "Delete"}, {}, P::Level},
        {T::RGB_LIGHT, "RgbView", "RgbDialog", "ColorCircle", {}, {"Circle", "LampOn", "LampOff", "Clock", "ColorWheel"}, {}},
        {T::WAC, "WacView", "WacDialog", "CoolerFan", {},
         {"CoolerBackgroundOn", "CoolerBackgroundOff", "CoolerAutoRun", "CoolerPumpOn", "CoolerPumpOff",
          "CoolerFanFast", "CoolerFanSlow"}, {}},
        {T::DoorLock, "DoorLockView", "DoorLockDialog", "DoorLock", "DoorLockOpen", {}, {}, P::OpenShut},
        {T::Input, {}, {}, "Power", {}, {}, kNoTile},
        {T::KEY, "KeyView", {}, "Key", {}, {}, kThumbnailOnly, P::Still},
        {T::PIR_SENSOR, "PirSensorView", {}, "PirSensor", {}, {}, kThumbnailOnly, P::Still},
        {T::POWER, {}, "PowerDialog", "Power", {}, {},
         QStringLiteral("no tile in a region: its dialog opens from the main menu")},
        {T::OUTLET, "OutletView", "OutletDialog", "SocketOff", "SocketOn",
         {"Checked", "Cancel", "Clock", "Chandelier", "TableLamp", "DeskLamp", "Blender", "FaucetOn", "FaucetOff",
          "Toaster", "TV", "Power"}, {}, P::Chosen},
        {T::AUDIO_POWER, "AudioPowerView", {}, "AmplifireOff", "AmplifireOn", {},
         QStringLiteral("no view of a dialog: the kind has none, a long press does nothing"), P::OnOff},
        {T::MUSIC_PLAYER, {}, {}, "Music", {}, {}, kNoView},
        {T::SPEAKER, {}, {}, "Power", {}, {}, kNoTile},
        {T::TOUCH_PANEL_DEPRECATED, {}, {}, "Power", {}, {},
         QStringLiteral("no view: such items are dropped when a building is read")},
        {T::Fan, "FanView", "FanDialog", "Fan", {}, {"Checked", "Cancel", "Eye", "Clock", "Key", "Delete"}, {}},
        {T::FIRE_DETECTOR, "FireDetectorView", {}, "FireDetector", {}, {}, kNoDialog, P::Still},
        {T::STAIR, "StairView", "StairDialog", "StairsOff", "StairsOn",
         {"Checked", "Cancel", "Effect", "StairSpeed", "Clock", "Invisible", "MotionOff", "MotionOn", "Settings"}, {}, P::OnOff},
        {T::MultiSpeedFan, {}, {}, "Power", {}, {}, kNoTile},
        {T::Security, {}, {}, "Power", {}, {}, kNoTile},
        {T::GSM_Module, "GsmView", "GsmDialog", "SimCard", {}, {"Question", "Delete", "LeftArrow", "Irancell", "Mci", "Rightel"}, {}, P::Still},
        {T::Door, "DoorView", "DoorDialog", "DoorClose", "DoorOpen", {}, {}, P::OpenShut},
        {T::UniversalRFRemote, "UniversalRemoteView", "UniversalRemoteDialog", "RFRemote", {},
         {"Remote", "UniversalRemote", "TV", "Projector", "DVDPlayer", "Bluray", "AirConditioner"}, {}, P::Still},
        {T::Curtain, "CurtainView", "CurtainDialog", "Curtain_H_1", {},
         {"Curtain_H_2", "Curtain_H_3", "Curtain_H_4", "Curtain_H_5", "Curtain_V_1", "Curtain_V_2", "Curtain_V_3",
          "Curtain_V_4", "Curtain_V_5", "Curtain_V_6", "Curtain_V_7", "Door_H_1", "Door_V_1", "Door_V_2",
          "Door_V_3", "Door_V_4", "Door_V_5", "Door_V_6", "Clock"}, {}},
        {T::UniversalIRRemote, "UniversalRemoteView", "UniversalRemoteDialog", "UniversalRemote", {},
         {"Remote", "RFRemote", "TV", "Projector", "DVDPlayer", "Bluray", "AirConditioner"}, {}, P::Still},
        {T::TouchKeyToggle, "TouchKeyToggleView", "TouchKeyToggleDialog", "TouchKey", {},
         {"KeyButtonLamp", "KeyButtonCooler", "KeyButtonScene", "TouchKeyButtonRight", "TouchKeyButtonLeft",
          "KeyButtonPump", "KeyButtonSpeed", "KeyButtonClose", "KeyButtonStop", "KeyButtonOpen", "ColorWheel",
          "DimmerHalf", "Checked"}, {}},
        {T::HUBSwitch, "HubSwitchView", {}, "Hub", {}, {}, kThumbnailOnly, P::Still},
        {T::Pixel, "PixelView", "PixelDialog", "PixelOff", "PixelColorful",
         {"PixelDim", "PixelCenter", "Checked", "Cancel", "Effect", "StairSpeed", "Clock", "Invisible", "MotionOff",
          "MotionOn", "StartButton", "RecordStop", "Pencil", "Delete", "Question"}, {}},
        {T::Thermostat, "ThermostatView", "ThermostatDialog", "Temperature", {},
         {"TempHumidity", "Humidity", "Settings", "Warning"}, {}},
        {T::ZelLight, "ZelLightView", "ZelLightDialog", "ZellightOff", "ZelLightMax", {"ZelLightMin", "ZelLightHalf"}, {}, P::Level},
        {T::AirConditioner, "FanCoilView", "FanCoilDialog", "AirConditioner", {}, {"AirConditionerFan", "Temperature", "Fan"}, {}},
        {T::THControl, "THControlView", "THControlDialog", "TempHumidity", {},
         {"Humidity", "Temperature", "AirConditionerFan"}, {}},
        {T::LuxMeter, "LuxMeterView", "LuxMeterDialog", "LuxMeterIcon", {}, {"LuxMeterMain", "LuxMeterGage"}, {}},
        {T::RangeMeter, "RangeMeterView", "RangeMeterDialog", "RangeMeter", {}, {"Clock"}, {}, P::Still},
        {T::CoolerKey, {}, {}, "Power", {}, {}, kNoTile},
        {T::MultiMeter, "MultiMeterView", "MultiMeterDialog", "MultiMeter", {}, {"Checked"}, {}},
        {T::TouchPanel, "TouchPanelView", "TouchPanelDialog", "TouchPanel", {}, {"Settings", "RedShield", "Wifi", "Warning"}, {}, P::Still},
        {T::FanCoil, "FanCoilView", "FanCoilDialog", "FanCoil", {}, {"AirConditionerFan", "Temperature", "Fan"}, {}},
        {T::ThermostaticController, "FanCoilView", "FanCoilDialog", "ThermostaticController", {},
         {"AirConditionerFan", "Temperature", "Fan"}, {}},
        {T::ThermostatPanel, "ThermostatPanelView", {}, "ThermostatPanel", {}, {}, kNoDialog, P::Still},
        {T::ATS, "ATSView", "ATSDialog", "ATS", {}, {"StartButton", "Repeat", "Clock"}, {}, P::Running},
    };
    // The rows stand in ItemTypes order, one per kind; a slip here is a
    // programming error that every view would show.
    if (rows.size() != std::size_t(kItemTypesCount))
        qFatal("kind view table: %d rows for %d kinds", int(rows.size()), kItemTypesCount);
    // row() indexes the table directly, so a matching count is not enough. If the SW_LIGHT and
    // DIM_LIGHT rows changed places, the count would still be right, but a lamp would get the
    // dimmer's tile and dialog.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (itemTypesIndex(rows[i].kind) != int(i))
            qFatal("kind view table: row %d is out of order", int(i));
    return rows;
}

} // namespace

// Gives the base picture, then the one for on, then the further ones, leaving out either of the
// first two when empty. SW_LIGHT gives LampOff and LampOn; Fan has no picture for on, so it gives
// Fan followed by its six further pictures.
QStringList KindView::pictures() const
{
    QStringList list;
    for (const QString &name : {picture, pictureOn})
        if (!name.isEmpty())
            list.append(name);
    list.append(more);
    return list;
}

const std::vector<KindView> &KindViews::rows()
{
    // Lives until the program ends, so references handed out by row() stay valid.
    static const std::vector<KindView> table = makeRows();
    return table;
}

// Relies on the order checked in makeRows(). An index outside the table makes at() throw
// std::out_of_range.
const KindView &KindViews::row(ItemTypes kind) { return rows().at(std::size_t(itemTypesIndex(kind))); }

// Tries each kind's name in turn and compares exactly, with case. The cast from i needs the
// ItemTypes values to run from 0 to kItemTypesCount - 1 without gaps. An empty name, which
// ItemObject::kind() gives for an item without a kind, is answered at once.
std::optional<ItemTypes> KindViews::kindOf(const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    for (int i = 0; i < kItemTypesCount; ++i)
        if (itemTypesName(ItemTypes(i)) == name)
            return ItemTypes(i);
    return std::nullopt;
}

// Gives an opener a type even when the row has no dialog, as for KEY; dialogType() returns the
// empty name in that case.
QString KindViews::dialogFor(ItemTypes kind)
{
    const QString &dialog = row(kind).dialog;
    return dialog.isEmpty() ? QString::fromLatin1(fallbackDialog) : dialog;
}

// The groupDialog of a kind's row is itself a kind, and its dialog is the one opened, with the
// same fallback.
QString KindViews::groupDialogFor(ItemTypes kind) { return dialogFor(itemKindRow(kind).groupDialog); }

// A kind without a picture for on keeps its base picture: DoorLock changes from DoorLock to
// DoorLockOpen, while Fan stays Fan.
QString KindViews::pictureFor(ItemTypes kind, bool on)
{
    const KindView &r = row(kind);
    return on && !r.pictureOn.isEmpty() ? r.pictureOn : r.picture;
}

namespace {

// A field of a kind's state gadget by name; invalid when the state or the
// field is missing.
QVariant tileStateField(const QVariant &state, const char *name)
{
    // Goes through the meta-object, so one reader serves the state gadgets of all kinds without
    // knowing their types. A value whose type has no meta-object, such as a plain int, also gives
    // an invalid result.
    const QMetaObject *meta = state.isValid() ? state.metaType().metaObject() : nullptr;
    const int index = meta ? meta->indexOfProperty(name) : -1;
    return index >= 0 ? meta->property(index).readOnGadget(state.constData()) : QVariant();
}

// A missing field counts as false, because an invalid QVariant converts to false.
bool tileStateFlag(const QVariant &state, const char *name)
{
    return tileStateField(state, name).toBool();
}

} // namespace

// The "on" field decides when the state has one; otherwise any "st" other than 0 counts as on. A
// state with on false and st 2 is off, one with only st 2 is on, and one with neither field is
// off.
bool KindViews::stateIsOn(const QVariant &state)
{
    const QVariant on = tileStateField(state, "on");
    return on.isValid() ? on.toBool() : tileStateField(state, "st").toInt() != 0;
}

// Returns the picture's name and whether the tile counts as on, or nothing when the row's rule is
// Drawn. Which state fields matter depends on the rule, and a field that the state lacks reads as
// off.
std::optional<TilePicture> KindViews::tilePicture(ItemTypes kind, const QVariant &state)
{
    const bool on = tileStateFlag(state, "on");
    switch (row(kind).tilePicture) {
    case TilePictureRule::Still:
        // The state is ignored here, even if it has an "on" field.
        return TilePicture{pictureFor(kind, false), false};
    case TilePictureRule::OnOff:
        return TilePicture{pictureFor(kind, on), on};
    case TilePictureRule::OpenShut: {
        const bool open = tileStateFlag(state, "open");
        return TilePicture{pictureFor(kind, open), open};
    }
    case TilePictureRule::Level: {
        // The state names the picture itself, and the flag comes separately from "on". A DIM_LIGHT
        // state with picture DimmerHalf and on true gives DimmerHalf and true; without a picture
        // field the name falls back to DimmerOff.
        const QVariant picture = tileStateField(state, "picture");
        return TilePicture{picture.isValid() ? picture.toString() : pictureFor(kind, false), on};
    }
    case TilePictureRule::Chosen:
        // Without a state there is no chosen name to read, and the tile would get an empty
        // picture; an OUTLET shows SocketOff instead.
        if (!state.isValid())
            return TilePicture{pictureFor(kind, false), false};
        return TilePicture{tileStateField(state, on ? "pictureOn" : "picture").toString(), on};
    case TilePictureRule::Running:
        // The picture stays the same and only the flag follows the state: st 0 gives false, any
        // other number true.
        return TilePicture{pictureFor(kind, false), tileStateField(state, "st").toInt() != 0};
    case TilePictureRule::Drawn:
        break;
    }
    return std::nullopt;
}

KindViews::KindViews(QQmlEngine *engine) : m_engine(engine) {}

// The engine owns the returned object and deletes it, and the components made as its children go
// with it.
KindViews *KindViews::create(QQmlEngine *engine, QJSEngine *)
{
    // One per engine: the compiled tiles belong to the engine that made them.
    return new KindViews(engine);
}

QStringList KindViews::kinds() const
{
    QStringList list;
    for (const KindView &r : rows())
        list.append(itemTypesName(r.kind));
    return list;
}

// An unknown name and a kind without a tile both give an empty string, which tile() turns into a
// null component.
QString KindViews::tileType(const QString &kind) const
{
    const std::optional<ItemTypes> k = kindOf(kind);
    return k ? row(*k).tile : QString();
}

QString KindViews::dialogType(const QString &kind) const
{
    const std::optional<ItemTypes> k = kindOf(kind);
    return k ? row(*k).dialog : QString();
}

QString KindViews::picture(const QString &kind, bool on) const
{
    const std::optional<ItemTypes> k = kindOf(kind);
    return k ? pictureFor(*k, on) : QString();
}

QStringList KindViews::pictures(const QString &kind) const
{
    const std::optional<ItemTypes> k = kindOf(kind);
    return k ? row(*k).pictures() : QStringList();
}

QString KindViews::note(const QString &kind) const
{
    const std::optional<ItemTypes> k = kindOf(kind);
    return k ? row(*k).note : QString();
}

namespace {

// ":/Quorvel/views/.../<type>.qml" of a view type of the module, or "".
QString kindViewFile(const QString &type)
{
    // Filled on the first call by walking the resource folders, so later lookups cost one hash
    // access. The key is the file name without .qml, so base names must differ across all
    // subfolders; of two equal ones only the last found would remain.
    static const QHash<QString, QString> files = [] {
        QHash<QString, QString> found;
        QDirIterator it(QStringLiteral(":/Quorvel/views"), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            found.insert(QFileInfo(path).completeBaseName(), path);
        }
        return found;
    }();
    return files.value(type);
}

} // namespace

QQmlComponent *KindViews::tile(const QString &kind) { return tileOfType(tileType(kind)); }

// Straight from the item's row: every tile of a page asks, so no kind name is
// written out and read back on the way.
QQmlComponent *KindViews::tileOf(ItemObject *item) { return item ? tileOfType(item->contentType()) : nullptr; }

// Tries the cache first, then the set of failed types, and compiles only when neither knows the
// type. Null means an empty type, no engine or a type that failed to compile.
QQmlComponent *KindViews::tileOfType(const QString &type)
{
    if (type.isEmpty() || !m_engine)
        return nullptr;
    // The cache holds QPointers, so a component deleted elsewhere reads as null and is compiled
    // again.
    if (const QPointer<QQmlComponent> known = m_tiles.value(type))
        return known.data();
    // A failed type is not tried again, so a page with twenty such tiles logs the error once and
    // not twenty times.
    if (m_failedTiles.contains(type))
        return nullptr;
    // The type name comes from the table above, never from outside. The
    // type's own file where the module has one: a tile made from it is the
    // type itself, not a document wrapping it (one object and context less
    // per tile of a region).
    auto *component = new QQmlComponent(m_engine, this);
    // The resource path starts with ":/", but loadUrl() needs a URL, so "qrc" goes in front to
    // make "qrc:/". A type without a file of its own gets a small document that only creates it;
    // the URL given with that text names the document and need not exist as a file.
    if (const QString file = kindViewFile(type); !file.isEmpty())
        component->loadUrl(QUrl(QStringLiteral("qrc") + file));
    else
        component->setData(QStringLiteral("import Quorvel\n%1 {}\n").arg(type).toUtf8(),
                           QUrl(QStringLiteral("qrc:/Quorvel/kind_views/%1.qml").arg(type)));
    if (component->isError()) {
        qWarning().noquote() << "tile" << type << "failed:" << component->errorString();
        m_failedTiles.insert(type);
        delete component;
        return nullptr;
    }
    // Tiles share the component through the cache, so the QML garbage collector must not delete
    // it; its parent does.
    QQmlEngine::setObjectOwnership(component, QQmlEngine::CppOwnership);
    m_tiles.insert(type, component);
    return component;
}

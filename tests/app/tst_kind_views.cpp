// The kind table walked for all 40 kinds: every tile and dialog it names is
// a type of the module that can be made, every picture it names is in the
// picture table, every kind without a view says why in its row; and a kind's
// state reaches QML through the one generic bridge. The remote subtypes'
// table likewise: each subtype's picture and dialog resolve.

#include "models/building.h"
#include "models/item.h"
#include "models/communications/received_command.h"
#include "toolkit/dialog_host.h"
#include "shell/dialog_types.h"
#include "items/item_object.h"
#include "items/item_objects.h"
#include "items/kind_views.h"
#include "items/fan_turn.h"
#include "items/music_bars.h"
#include "toolkit/pictures.h"
#include "items/remote_views.h"
#include "toolkit/theme.h"
#include "toolkit/view_parts.h"
#include "support/kind_fixture.h"
#include "support/render_check.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(ItemTypes)

namespace {

// The picture table as bundled: name -> icon (null: no picture of its own).
QJsonObject pictureTable()
{
    QFile file(QStringLiteral(":/quorvel/pictures/pictures.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The QML types the module has a file of (":/Quorvel/.../<type>.qml").
QSet<QString> moduleQmlTypes()
{
    QSet<QString> types;
    QDirIterator it(QStringLiteral(":/Quorvel"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        types.insert(QFileInfo(it.next()).completeBaseName());
    return types;
}

} // namespace

class TestKindViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rows_data();
    void rows();
    void qmlAnswersLikeTheTable();
    void tileCompiledOncePerEngine();
    void failedTileTriedOnce();
    void stateReachesQml();
    void fieldsAreProperties_data();
    void fieldsAreProperties();
    void tilePictureAsTheTileDrawsIt_data();
    void tilePictureAsTheTileDrawsIt();
    void musicTileFollowsReports();
    void musicBarsMoveOnlyWhileShown();
    void coolerFanTurnsWithReports();
    void musicBarsHeights_data();
    void musicBarsHeights();
    void remoteSubtypes_data();
    void remoteSubtypes();

private:
    QObject *make(const QString &type, QString *error);

    RenderCheck m_rc;
    QQuickItem *m_root = nullptr;
};

void TestKindViews::initTestCase()
{
    m_root = m_rc.render(
        QUrl::fromLocalFile(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/app/kind_views/KindViewsScene.qml")).toString(),
        {800, 600}, QStringLiteral("en"));
    QVERIFY2(m_root, qPrintable(m_rc.error()));
}

void TestKindViews::cleanupTestCase() {}

QObject *TestKindViews::make(const QString &type, QString *error)
{
    QQmlComponent component(m_rc.engine());
    component.setData(QStringLiteral("import Quorvel\n%1 {}\n").arg(type).toUtf8(),
                      QUrl(QStringLiteral("qrc:/kind_views_test/%1.qml").arg(type)));
    QObject *object = component.create();
    if (!object)
        *error = component.errorString();
    return object;
}

void TestKindViews::rows_data()
{
    QTest::addColumn<ItemTypes>("kind");
    QCOMPARE(KindViews::rows().size(), std::size_t(kItemTypesCount));
    for (int i = 0; i < kItemTypesCount; ++i)
        QTest::newRow(qPrintable(itemTypesName(ItemTypes(i)))) << ItemTypes(i);
}

void TestKindViews::rows()
{
    QFETCH(ItemTypes, kind);
    const KindView &row = KindViews::row(kind);
    QCOMPARE(row.kind, kind);

    // Pictures: at least one, each in ImagesList and in the picture table.
    QVERIFY(!row.picture.isEmpty());
    static const QJsonObject table = pictureTable();
    QVERIFY(!table.isEmpty());
    for (const QString &name : row.pictures()) {
        QVERIFY2(RenderCheck::views().pictures().isKnown(name), qPrintable(name + " is no ImagesList name"));
        QVERIFY2(table.value(name).isString(), qPrintable(name + " has no picture in the picture table"));
    }

    // A missing view says why (the core's test checks that a complete row
    // has no note); a named view is a file of the module, not a type made
    // up elsewhere.
    if (!row.note.isEmpty())
        QVERIFY(row.note.contains(QStringLiteral("no view")) || row.note.contains(QStringLiteral("no tile")));
    static const QSet<QString> files = moduleQmlTypes();
    for (const QString &type : {row.tile, row.dialog})
        if (!type.isEmpty())
            QVERIFY2(files.contains(type), qPrintable(type + " is no QML file of the module"));

    // The item's object: a kind with a state is a typed object whose `state`
    // is that state's type; a kind without one is a plain ItemObject.
    KindFixture f(7);
    const std::shared_ptr<Item> model = f.make(kind, 50, 1) ? f.addItem(kind, 50, 1) : nullptr;
    ItemObject *object = nullptr;
    if (model) {
        object = RenderCheck::views().items().forItem(7, 50);
        QVERIFY(object);
        const QVariant state = model->stateValue();
        const int stateProperty = object->metaObject()->indexOfProperty("state");
        if (state.isValid()) {
            QVERIFY2(stateProperty >= 0, "a kind with a state has a typed object");
            QCOMPARE(object->metaObject()->property(stateProperty).metaType(), state.metaType());
        } else {
            QCOMPARE(object->metaObject(), &ItemObject::staticMetaObject);
        }
    }

    // The named types are types of the module, made with an `item` that
    // takes the kind's object.
    QString error;
    if (!row.tile.isEmpty()) {
        QObject *tile = make(row.tile, &error);
        QVERIFY2(tile, qPrintable(row.tile + ": " + error));
        QVERIFY(tile->metaObject()->indexOfProperty("item") >= 0);
        if (object) {
            QVERIFY2(tile->setProperty("item", QVariant::fromValue<QObject *>(object)),
                     qPrintable(row.tile + " takes no " + object->metaObject()->className()));
            QCOMPARE(tile->property("item").value<QObject *>(), object);
        }
        delete tile;
    }
    // Its dialog, or the frame while it has none: opened over a window and
    // given the dialog's properties, as DialogHost gives them.
    const QString dialog = KindViews::dialogFor(kind);
    QCOMPARE(dialog, row.dialog.isEmpty() ? QStringLiteral("ItemDialog") : row.dialog);
    QObject *opened = RenderCheck::views().dialogs().openWith(dialog, {}, m_root);
    QVERIFY2(opened, qPrintable(dialog));
    for (const char *property : {"item", "group", "members"})
        QVERIFY2(opened->metaObject()->indexOfProperty(property) >= 0, property);
    delete opened; // no closing transition to wait for
    QVERIFY(RenderCheck::views().dialogs().openDialogs().isEmpty());
    // Nothing it left for the next turn of the loop reaches it deleted.
    QCoreApplication::sendPostedEvents();
    QTest::qWait(1);

    // A group led by the kind opens a dialog of the module: its dialog kind's
    // own.
    QVERIFY(DialogTypes::contains(KindViews::groupDialogFor(kind)));
    QCOMPARE(KindViews::groupDialogFor(kind), KindViews::row(itemKindRow(kind).groupDialog).dialog);

    // The row is the core's, column for column.
    const ItemKindRow &core = itemKindRow(kind);
    QCOMPARE(row.tile, QString::fromLatin1(core.tile));
    QCOMPARE(row.dialog, QString::fromLatin1(core.dialog));
    QCOMPARE(row.picture, QString::fromLatin1(core.picture));
    QCOMPARE(row.pictureOn, QString::fromLatin1(core.pictureOn));
    QCOMPARE(row.more.join(QLatin1Char(' ')), QString::fromLatin1(core.more));
    QCOMPARE(row.note, QString::fromLatin1(core.note));
    QCOMPARE(row.tilePicture, core.tilePicture);
}

void TestKindViews::qmlAnswersLikeTheTable()
{
    const int id = qmlTypeId("Quorvel.items", 1, 0, "KindViews");
    QVERIFY(id >= 0);
    auto *views = m_rc.engine()->singletonInstance<KindViews *>(id);
    QVERIFY(views);
    QCOMPARE(views->kinds().size(), kItemTypesCount);
    for (const KindView &row : KindViews::rows()) {
        const QString name = itemTypesName(row.kind);
        QCOMPARE(views->kinds().at(itemTypesIndex(row.kind)), name);
        QCOMPARE(views->tileType(name), row.tile);
        QCOMPARE(views->dialogType(name), row.dialog);
        QCOMPARE(views->pictures(name), row.pictures());
        QCOMPARE(views->note(name), row.note);
        QCOMPARE(views->picture(name, false), row.picture);
        QCOMPARE(views->picture(name, true), row.pictureOn.isEmpty() ? row.picture : row.pictureOn);
        QCOMPARE(views->tile(name) != nullptr, !row.tile.isEmpty());
    }
    QCOMPARE(views->tileType(QStringLiteral("NoSuchKind")), QString());
    QVERIFY(!views->tile(QStringLiteral("NoSuchKind")));
}

void TestKindViews::tileCompiledOncePerEngine()
{
    auto *views = m_rc.engine()->singletonInstance<KindViews *>(qmlTypeId("Quorvel.items", 1, 0, "KindViews"));
    QVERIFY(views);
    QQmlComponent *first = views->tile(QStringLiteral("SW_LIGHT"));
    QVERIFY(first);
    QCOMPARE(views->tile(QStringLiteral("SW_LIGHT")), first);
    QVERIFY(first->isReady());
}

// A tile type that does not compile is reported once and then answered with
// nothing at once, not compiled again for every tile of a region.
void TestKindViews::failedTileTriedOnce()
{
    auto *views = m_rc.engine()->singletonInstance<KindViews *>(qmlTypeId("Quorvel.items", 1, 0, "KindViews"));
    QVERIFY(views);
    const QString broken = QStringLiteral("NoSuchTileView");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^tile NoSuchTileView failed:")));
    QVERIFY(!views->tileOfType(broken));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("NoSuchTileView")));
    for (int i = 0; i < 3; ++i)
        QVERIFY(!views->tileOfType(broken));
    // The good types are unaffected.
    QVERIFY(views->tile(QStringLiteral("SW_LIGHT")));
}

void TestKindViews::stateReachesQml()
{
    KindFixture f(7);
    f.addItem(ItemTypes::SW_LIGHT, 12, 1, std::nullopt, QStringLiteral("Hall"));
    f.addItem(ItemTypes::DIM_LIGHT, 13, 2);
    f.addItem(ItemTypes::PIR_SENSOR, 14, 3);
    ItemObject *light = RenderCheck::views().items().forItem(7, 12);
    ItemObject *dimmer = RenderCheck::views().items().forItem(7, 13);
    ItemObject *sensor = RenderCheck::views().items().forItem(7, 14);
    QVERIFY(light && dimmer && sensor);
    QCOMPARE(light->contentType(), QStringLiteral("SwlView"));
    QCOMPARE(light->dialogType(), QStringLiteral("SwlDialog"));
    QCOMPARE(dimmer->dialogType(), QStringLiteral("DimmerDialog"));
    QCOMPARE(sensor->dialogType(), QString());
    QVERIFY(light->switchable());

    QQmlComponent component(m_rc.engine());
    component.setData(R"(import QtQuick
import Quorvel
QtObject {
    property SwlObject light
    property DimmerObject dimmer
    property ItemObject pir
    readonly property int st: light.state.st
    readonly property bool on: light.state.on
    readonly property int sensor: light.state.sen.id
    readonly property int timeout: light.state.sen.timeout
    readonly property int schedules: light.state.scheduleNames.length
    readonly property int keyId: light.keyId
    readonly property int dimmerBr: dimmer.state.br
    readonly property string dimmerPicture: dimmer.state.picture
    readonly property int dimmerOnBr: dimmer.state.sen.on_br
    readonly property bool pirTyped: (pir as LinkedObject) !== null
    readonly property int linkTimeout: (light as LinkedObject).link.timeout
    readonly property int dimmerLinkOnBr: dimmer.link.onBr
})",
                      QUrl(QStringLiteral("qrc:/kind_views_test/State.qml")));
    std::unique_ptr<QObject> view(component.createWithInitialProperties(
        {{QStringLiteral("light"), QVariant::fromValue<QObject *>(light)},
         {QStringLiteral("dimmer"), QVariant::fromValue<QObject *>(dimmer)},
         {QStringLiteral("pir"), QVariant::fromValue<QObject *>(sensor)}}));
    QVERIFY2(view, qPrintable(component.errorString()));
    QCOMPARE(view->property("st").toInt(), 0);
    QCOMPARE(view->property("on").toBool(), false);
    QCOMPARE(view->property("timeout").toInt(), 10000);

    // A report redraws every binding on the state, through the one bridge.
    f.building->findItem(12)->onUpdateItem(
        Json::parse(R"({"st":1,"keyId":30,"sen":{"id":4,"st":1,"timeout":2500},"schedule":{"list":["a"]}})"));
    QCOMPARE(view->property("st").toInt(), 1);
    QCOMPARE(view->property("on").toBool(), true);
    QCOMPARE(view->property("sensor").toInt(), 4);
    QCOMPARE(view->property("timeout").toInt(), 2500);
    QCOMPARE(view->property("schedules").toInt(), 1);
    QCOMPARE(view->property("keyId").toInt(), 30);
    f.building->findItem(13)->onUpdateItem(Json::parse(R"({"st":1,"br":45,"sen":{"st":0,"id":0,"timeout":1,"on_br":70,"off_br":0}})"));
    QCOMPARE(view->property("dimmerBr").toInt(), 45);
    QCOMPARE(view->property("dimmerPicture").toString(), QStringLiteral("DimmerHalf"));
    QCOMPARE(view->property("dimmerOnBr").toInt(), 70);
    QCOMPARE(view->property("dimmerLinkOnBr").toInt(), 70);
    QCOMPARE(view->property("linkTimeout").toInt(), 2500);
    // A kind without a state is no typed object.
    QCOMPARE(view->property("pirTyped").toBool(), false);
}

// What a kind's views read of its state is a property of the kind's object
// (a field of one of its values: "link.onTemp"), as last reported; every
// report tells its readers.
void TestKindViews::fieldsAreProperties_data()
{
    QTest::addColumn<ItemTypes>("kind");
    QTest::addColumn<QString>("report"); // "" none yet
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariant>("value");
    using T = ItemTypes;
    // The red channel counts only in a report addressed to the light by its id.
    const QString rgb = QStringLiteral(
        R"({"id":41,"st":1,"r":16,"g":32,"b":48,"mode":2,"cn":2,"swt":3000,"colors":[{"r":255,"g":0,"b":0}],)"
        R"("sen":{"id":4,"st":1,"timeout":2000,"onColor":{"r":1,"g":2,"b":3},"offColor":{"r":0,"g":0,"b":0}}})");
    const QString white = QStringLiteral(
        R"({"st":1,"br":80,"temp":20,"sen":{"st":1,"id":4,"timeout":2000,"on_br":90,"off_br":5,"on_temp":10,"off_temp":30}})");
    const auto row = [](const char *name, T kind, const QString &report, const char *path, const QVariant &value) {
        QTest::newRow(name) << kind << report << QString::fromLatin1(path) << value;
    };
    row("door closed", T::Door, {}, "open", false);
    row("door open", T::Door, R"({"st":2})", "open", true);
    row("lock open", T::DoorLock, R"({"st":1})", "open", true);
    row("dimmer level", T::DIM_LIGHT, R"({"st":1,"br":45})", "br", 45);
    row("dimmer picture", T::DIM_LIGHT, R"({"st":1,"br":45})", "levelPicture", QStringLiteral("DimmerHalf"));
    row("ats state", T::ATS, R"({"st":2})", "st", 2);
    row("fan state", T::Fan, R"({"st":1})", "st", 1);
    row("lux offset", T::LuxMeter, R"({"lux":40,"offset":-5})", "offset", -5);
    row("pixel state", T::Pixel, R"({"st":1})", "st", 1);
    row("socket off picture", T::OUTLET, {}, "offPicture", QStringLiteral("SocketOff"));
    row("socket on picture", T::OUTLET, R"({"st":1})", "onPicture", QStringLiteral("SocketOn"));
    row("schedule names", T::SW_LIGHT, R"({"schedule":{"list":["a","b"]}})", "scheduleNames",
        QStringList{QStringLiteral("a"), QStringLiteral("b")});
    row("no schedule", T::SW_LIGHT, {}, "currentSchedule", QVariant());
    row("colour", T::RGB_LIGHT, rgb, "colorText", QStringLiteral("#ff102030"));
    row("colour state", T::RGB_LIGHT, rgb, "st", 1);
    row("colour programme", T::RGB_LIGHT, rgb, "multiColor", true);
    row("colour count", T::RGB_LIGHT, rgb, "numberOfColors", 2);
    row("colour slots shown", T::RGB_LIGHT, rgb, "shownSlots", 2);
    row("colour change time", T::RGB_LIGHT, rgb, "changeTimeMs", 3000);
    row("colour presence", T::RGB_LIGHT, rgb, "link.onColor", QStringLiteral("#ff010203"));
    row("colour absence", T::RGB_LIGHT, rgb, "link.offColor", QStringLiteral("#ff000000"));
    row("white state", T::ZelLight, white, "st", 1);
    row("white level", T::ZelLight, white, "br", 80);
    row("white temperature", T::ZelLight, white, "temp", 20);
    row("white picture", T::ZelLight, white, "levelPicture", QStringLiteral("ZelLightMax"));
    row("white presence level", T::ZelLight, white, "link.onBr", 90);
    row("white absence temperature", T::ZelLight, white, "link.offTemp", 30);
}

void TestKindViews::fieldsAreProperties()
{
    QFETCH(ItemTypes, kind);
    QFETCH(QString, report);
    QFETCH(QString, path);
    QFETCH(QVariant, value);
    KindFixture f(10);
    const std::shared_ptr<Item> item = f.addItem(kind, 41, 1);
    QVERIFY(item);
    ItemObject *object = RenderCheck::views().items().forItem(10, 41);
    QVERIFY(object);
    const QStringList names = path.split(QLatin1Char('.'));
    QVERIFY(object->metaObject()->indexOfProperty(qPrintable(names.first())) >= 0);
    int updates = 0;
    const QMetaObject::Connection counted =
        connect(object, &ItemObject::updated, this, [&updates] { ++updates; });
    if (!report.isEmpty())
        item->onUpdateItem(Json::parse(report.toStdString()));
    disconnect(counted);
    QCOMPARE(updates > 0, !report.isEmpty());

    QVariant read = object->property(qPrintable(names.first()));
    for (const QString &name : names.mid(1)) {
        const QMetaObject *gadget = read.metaType().metaObject();
        QVERIFY(gadget);
        const int index = gadget->indexOfProperty(qPrintable(name));
        QVERIFY(index >= 0);
        read = gadget->property(index).readOnGadget(read.constData());
    }
    QCOMPARE(read, value);
}

// A kind whose tile is one picture is drawn by the building page's cells
// from KindViews::tilePicture: for each such kind, before any report and
// after one, the picture and colour are the ones its QML tile draws. A kind
// whose tile draws more has no tile picture.
void TestKindViews::tilePictureAsTheTileDrawsIt_data()
{
    QTest::addColumn<ItemTypes>("kind");
    QTest::addColumn<QString>("report"); // "" none yet
    QTest::addColumn<bool>("onePicture");
    using T = ItemTypes;
    const QList<std::pair<T, QString>> reported{
        {T::SW_LIGHT, R"({"st":1})"},          {T::STAIR, R"({"st":1})"},
        {T::DIM_LIGHT, R"({"st":1,"br":45})"}, {T::ZelLight, R"({"st":1,"br":80,"temp":20})"},
        {T::OUTLET, R"({"st":1})"},            {T::AUDIO_POWER, R"({"st":1})"},
        {T::Door, R"({"st":2})"},              {T::DoorLock, R"({"st":1})"},
        {T::ATS, R"({"st":1})"}};
    for (const auto &[kind, report] : reported) {
        QTest::addRow("%s before a report", qPrintable(itemTypesName(kind))) << kind << QString() << true;
        QTest::addRow("%s reported", qPrintable(itemTypesName(kind))) << kind << report << true;
    }
    for (T kind : {T::KEY, T::PIR_SENSOR, T::FIRE_DETECTOR, T::GSM_Module, T::UniversalRFRemote,
                   T::UniversalIRRemote, T::HUBSwitch, T::RangeMeter, T::TouchPanel, T::ThermostatPanel})
        QTest::addRow("%s", qPrintable(itemTypesName(kind))) << kind << QString() << true;
    for (T kind : {T::WAC, T::Fan, T::Curtain, T::Thermostat, T::MUSIC_PLAYER})
        QTest::addRow("%s draws more", qPrintable(itemTypesName(kind))) << kind << QString() << false;
}

void TestKindViews::tilePictureAsTheTileDrawsIt()
{
    QFETCH(ItemTypes, kind);
    QFETCH(QString, report);
    QFETCH(bool, onePicture);
    KindFixture f(8);
    const std::shared_ptr<Item> item = f.addItem(kind, 21, 1);
    QVERIFY(item);
    if (!report.isEmpty())
        item->onUpdateItem(Json::parse(report.toStdString()));
    const std::optional<TilePicture> drawn = KindViews::tilePicture(kind, item->stateValue());
    QCOMPARE(drawn.has_value(), onePicture);
    if (!drawn)
        return;

    auto *views = m_rc.engine()->singletonInstance<KindViews *>(qmlTypeId("Quorvel.items", 1, 0, "KindViews"));
    QQmlComponent *tile = views ? views->tile(itemTypesName(kind)) : nullptr;
    QVERIFY(tile);
    std::unique_ptr<QObject> made(tile->createWithInitialProperties(
        {{QStringLiteral("item"), QVariant::fromValue(RenderCheck::views().items().forItem(8, 21))},
         {QStringLiteral("width"), 60},
         {QStringLiteral("height"), 60}}));
    auto *root = qobject_cast<QQuickItem *>(made.get());
    QVERIFY(root);
    QList<QQuickItem *> images;
    QList<QQuickItem *> queue{root};
    while (!queue.isEmpty()) {
        QQuickItem *i = queue.takeFirst();
        if (i->isVisible() && i->inherits("QQuickImage") && !i->property("source").toUrl().isEmpty())
            images << i;
        queue.append(i->childItems());
    }
    QCOMPARE(images.size(), 1);
    const QColor colour = drawn->lit ? RenderCheck::views().theme().on() : RenderCheck::views().theme().textColor();
    QCOMPARE(images.first()->property("source").toUrl(), RenderCheck::views().pictures().icon(drawn->name, colour));
}

// The music tile: the still picture before any report; after a play report
// the bars show, square in the middle of the box, and the picture goes; after
// a pause, the picture is back.
void TestKindViews::musicTileFollowsReports()
{
    KindFixture f(9);
    const std::shared_ptr<Item> item = f.addItem(ItemTypes::MUSIC_PLAYER, 31, 1);
    QVERIFY(item);
    auto *views = m_rc.engine()->singletonInstance<KindViews *>(qmlTypeId("Quorvel.items", 1, 0, "KindViews"));
    QQmlComponent *tile = views ? views->tile(QStringLiteral("MUSIC_PLAYER")) : nullptr;
    QVERIFY(tile);
    std::unique_ptr<QObject> made(tile->createWithInitialProperties(
        {{QStringLiteral("item"), QVariant::fromValue(RenderCheck::views().items().forItem(9, 31))},
         {QStringLiteral("width"), 100},
         {QStringLiteral("height"), 80}}));
    auto *root = qobject_cast<QQuickItem *>(made.get());
    QVERIFY(root);
    const auto child = [&](const char *name) { return root->findChild<QQuickItem *>(QLatin1String(name)); };
    QQuickItem *bars = child("musicPlayerBars");
    QVERIFY(bars);
    QVERIFY(child("musicPlayerPicture")->isVisible());
    QVERIFY(!bars->isVisible());

    // COMM_AUDIO_PLAY and COMM_AUDIO_PAUSE frames (group 4).
    const auto report = [&](char command, const char *body) {
        QByteArray frame(3, '\0');
        frame[1] = char(4);
        frame[2] = command;
        const ReceivedCommand received(frame);
        item->onUpdateItem(Json::parse(body), &received);
    };
    report(1, R"({"port":1,"source":1,"name":"Rain on glass","path":"/1:/Music/rain.mp3","playMode":0})");
    QVERIFY(bars->isVisible());
    QVERIFY(!child("musicPlayerPicture")->isVisible());
    QVERIFY(bars->property("running").toBool());
    QCOMPARE(bars->width(), bars->height());
    QVERIFY(bars->height() < 80);
    QCOMPARE(bars->x() + bars->width() / 2, 50.0);
    QCOMPARE(bars->y() + bars->height() / 2, 40.0);
    report(2, R"({"port":1})");
    QVERIFY(!bars->isVisible());
    QVERIFY(child("musicPlayerPicture")->isVisible());
}

// The bars move with the window's frames while shown and running; hidden
// or stopped they stand still and ask the window for no frames, so a page
// of stopped zones is not drawn over and over.
void TestKindViews::musicBarsMoveOnlyWhileShown()
{
    QQuickWindow window;
    window.resize(120, 120);
    QQmlComponent made(m_rc.engine());
    made.setData("import Quorvel.items\nMusicBars { width: 100; height: 100 }\n", QUrl(QStringLiteral("qrc:/bars.qml")));
    std::unique_ptr<QObject> object(made.create());
    auto *bars = qobject_cast<MusicBars *>(object.get());
    QVERIFY2(bars, qPrintable(made.errorString()));
    bars->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const double start = bars->frame();
    QTRY_VERIFY(bars->frame() != start);

    const auto standsStill = [&] {
        QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
        QTest::qWait(50); // the frame asked for before the change may still come
        const double at = bars->frame();
        const int before = frames.count();
        QTest::qWait(300);
        return bars->frame() == at && frames.count() - before <= 1;
    };
    bars->setVisible(false);
    QVERIFY(standsStill());
    bars->setVisible(true);
    const double shown = bars->frame();
    QTRY_VERIFY(bars->frame() != shown);
    bars->setRunning(false);
    QVERIFY(standsStill());
    // Stopped, the frame is the caller's.
    bars->setFrame(12);
    QCOMPARE(bars->frame(), 12.0);
}

// The cooler's fan turns while the board reports st 1, one turn a second
// when fast; each report of st 1 starts it again from rest; st 0 stops it
// where it stands.
void TestKindViews::coolerFanTurnsWithReports()
{
    QCOMPARE(FanTurn::angleAt(250, 1000), 90.0);
    QCOMPARE(FanTurn::angleAt(2500, 2000), 90.0);
    QCOMPARE(FanTurn::angleAt(100, 0), 0.0);

    KindFixture f(9);
    const std::shared_ptr<Item> item = f.addItem(ItemTypes::WAC, 32, 1);
    QVERIFY(item);
    auto *views = m_rc.engine()->singletonInstance<KindViews *>(qmlTypeId("Quorvel.items", 1, 0, "KindViews"));
    QQmlComponent *tile = views ? views->tile(QStringLiteral("WAC")) : nullptr;
    QVERIFY(tile);
    QQuickWindow window;
    window.resize(120, 120);
    std::unique_ptr<QObject> made(tile->createWithInitialProperties(
        {{QStringLiteral("item"), QVariant::fromValue(RenderCheck::views().items().forItem(9, 32))},
         {QStringLiteral("width"), 100},
         {QStringLiteral("height"), 100}}));
    auto *root = qobject_cast<QQuickItem *>(made.get());
    QVERIFY(root);
    root->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QQuickItem *fan = root->findChild<QQuickItem *>(QStringLiteral("wacFan"));
    QVERIFY(fan);
    auto *turn = fan->findChild<FanTurn *>();
    QVERIFY(turn);
    QVERIFY(!turn->running());

    item->onUpdateItem(Json::parse(R"({"st":1,"pump":1,"speed":1})"));
    QVERIFY(turn->running());
    QCOMPARE(turn->period(), 1000);
    QTRY_VERIFY(fan->rotation() > 20);
    // The same report again: from rest.
    item->onUpdateItem(Json::parse(R"({"st":1,"pump":1,"speed":1})"));
    QCOMPARE(fan->rotation(), 0.0);
    QTRY_VERIFY(fan->rotation() > 20);

    item->onUpdateItem(Json::parse(R"({"st":0,"pump":1,"speed":1})"));
    QVERIFY(!turn->running());
    const double stopped = fan->rotation();
    QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
    QTest::qWait(300);
    QCOMPARE(fan->rotation(), stopped);
    QVERIFY(frames.count() <= 2);

    // Slow: a turn every two seconds.
    item->onUpdateItem(Json::parse(R"({"st":1,"pump":0,"speed":0})"));
    QCOMPARE(turn->period(), 2000);
    QTRY_VERIFY(fan->rotation() > 20);
}

// The bars' heights: each bar's four heights in turn every 60 frames (two
// seconds), eased between them, the loop ending where it began; a bar stands
// on the stage's base, its width a tenth of the stage.
void TestKindViews::musicBarsHeights_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<double>("frame");
    QTest::addColumn<double>("height");
    QTest::newRow("first, start") << 0 << 0.0 << 0.30;
    QTest::newRow("first, second key") << 0 << 15.0 << 1.0;
    QTest::newRow("first, halfway to the third") << 0 << 22.5 << 0.725;
    QTest::newRow("second, third key") << 1 << 30.0 << 1.0;
    QTest::newRow("third, fourth key") << 2 << 45.0 << 1.0;
    QTest::newRow("fourth, loop's end is its start") << 3 << 60.0 << 1.0;
    QTest::newRow("fourth, eased: slow out of a key") << 3 << 1.5 << 0.9927;
}

void TestKindViews::musicBarsHeights()
{
    QFETCH(int, bar);
    QFETCH(double, frame);
    QFETCH(double, height);
    QVERIFY(std::abs(MusicBars::heightAt(bar, frame) - height) < 0.002);
    MusicBars bars;
    bars.setSize(QSizeF(50, 50));
    bars.setFrame(frame);
    const QRectF box = bars.barRect(bar);
    QCOMPARE(box.bottom(), 41.0);
    QCOMPARE(box.width(), 5.0);
    QVERIFY(std::abs(box.height() - 32 * height) < 0.1);
}

void TestKindViews::remoteSubtypes_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<RemoteViews::Control>("control");
    for (const urremote::RemoteSubtype &row : urremote::remoteSubtypes()) {
        const bool ac = row.viewType == urremote::kAirConditionerView;
        QTest::addRow("%d %s", row.viewType, row.picture)
            << row.viewType << (ac ? QStringLiteral("ACDialog") : QStringLiteral("IRRemoteDialog"))
            << (ac ? RemoteViews::AirConditioner : RemoteViews::KeyPad);
    }
    // A number outside the table (an old record, a remote not found) opens a key pad.
    QTest::newRow("none") << 0 << QStringLiteral("IRRemoteDialog") << RemoteViews::KeyPad;
    QTest::newRow("beyond") << urremote::kRemoteSubtypeCount + 1 << QStringLiteral("IRRemoteDialog")
                            << RemoteViews::KeyPad;
}

// Every remote subtype resolves: its picture is a picture of the module and
// a tap opens a dialog of the module, taking the remote and its transmitter.
void TestKindViews::remoteSubtypes()
{
    QFETCH(int, viewType);
    QFETCH(QString, dialog);
    QFETCH(RemoteViews::Control, control);
    const QString picture = urremote::iconImage(viewType);
    QVERIFY2(RenderCheck::views().pictures().isKnown(picture), qPrintable(picture));
    QCOMPARE(RemoteViews::dialogFor(viewType), dialog);
    QCOMPARE(RemoteViews::controlFor(viewType), control);
    QVERIFY(DialogTypes::contains(dialog));
}

QTEST_MAIN(TestKindViews)
#include "tst_kind_views.moc"

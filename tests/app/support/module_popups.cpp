/*
 * Decides which QML types of the module are popups by reading the root object of its .qml
 * resources, and opens one of them over a page with the values it needs. The constructor sets up
 * the shared test session and the samples, and the destructor takes the user out of that session
 * again. types() follows the map from moduleRoots() through builtOn(). open() sends types of the
 * dialog table through properties() and wraps the others in a small component. Check ready()
 * before opening a dialog of the table, because properties() reads the account's first building.
 */
#include "support/module_popups.h"

#include "constants/app_config.h"
#include "constants/json.h"
#include "models/building.h"
#include "models/communications/communication_manager.h"
#include "models/item.h"
#include "models/user.h"
#include "toolkit/dialog_host.h"
#include "shell/dialog_types.h"
#include "items/item_object.h"
#include "items/item_objects.h"
#include "items/kind_views.h"
#include "toolkit/view_parts.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/render_check.h"
#include "support/test_session.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>

#include <optional>

namespace {

// The popup types of Qt Quick Controls a module type may be built on.
const QSet<QString> kControlsPopups{QStringLiteral("Popup"), QStringLiteral("Drawer"), QStringLiteral("Menu"),
                                     QStringLiteral("Dialog"), QStringLiteral("ToolTip")};

std::shared_ptr<User> fixtureAccount()
{
    QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const std::optional<Json> j = json::parse(file.readAll().toStdString());
    return j ? User::fromJson(*j) : nullptr;
}

} // namespace

ModulePopups::ModulePopups()
{
    // Nothing leaves the test: every command a dialog sends is dropped.
    currentSession().links().setSink([](const Command &, KnxDevice *, std::optional<ConnectionMode>) {});
    m_user = fixtureAccount();
    // An account without buildings counts as not ready, since properties() takes buildings.front()
    // without a check.
    if (!m_user || m_user->buildings.empty()) {
        m_user.reset();
        return;
    }
    for (const auto &b : m_user->buildings)
        b->device_id = 0; // no board is reached from a test
    currentSession().auth().setUser(m_user);
    // Nor does a cloud call (a dialog asking for a newer remote library):
    // a closed loopback port, never a name that must be looked up.
    currentSession().settings().mainServer = QStringLiteral("https://127.0.0.1:9");
    currentSession().settings().secondServer = QStringLiteral("https://127.0.0.1:9");
    // If the samples can't be read, m_samples stays empty and ready() is still true; dialogs then
    // open without sample values.
    QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/app/gallery/samples.json"));
    if (file.open(QIODevice::ReadOnly))
        m_samples = QJsonDocument::fromJson(file.readAll()).object();
}

ModulePopups::~ModulePopups() { currentSession().auth().setUser(nullptr); }

QMap<QString, QString> ModulePopups::moduleRoots()
{
    // The name must start a line, so indented child objects don't match and the first match is
    // taken as the root: "Popup {" gives "Popup". A qualified root such as "Controls.Popup {"
    // doesn't match, and its file is left out of the map.
    static const QRegularExpression root(QStringLiteral("^([A-Z][A-Za-z0-9_]*)\\s*\\{"),
                                         QRegularExpression::MultilineOption);
    QMap<QString, QString> roots;
    QDirIterator it(QStringLiteral(":/Quorvel"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QRegularExpressionMatch m = root.match(QString::fromUtf8(file.readAll()));
        if (m.hasMatch())
            roots.insert(QFileInfo(path).completeBaseName(), m.captured(1));
    }
    return roots;
}

bool ModulePopups::builtOn(const QMap<QString, QString> &roots, QString type, const QSet<QString> &bases)
{
    // With A -> B and B -> Popup, A reaches Popup in the second round. The limit of 16 ends a
    // chain that loops, such as a file whose root has its own name. The starting type itself is
    // compared only when it has no entry in the map.
    for (int depth = 0; depth < 16 && roots.contains(type); ++depth) {
        type = roots.value(type);
        if (bases.contains(type))
            return true;
    }
    return bases.contains(type);
}

QStringList ModulePopups::types()
{
    const QMap<QString, QString> roots = moduleRoots();
    QStringList found;
    for (auto it = roots.cbegin(); it != roots.cend(); ++it)
        if (builtOn(roots, it.key(), kControlsPopups) && it.key() != QLatin1String("SnackbarPopup"))
            found << it.key();
    return found;
}

QObject *ModulePopups::open(const QString &type, QQuickItem *page) const
{
    DialogHost &host = RenderCheck::views().dialogs();
    if (DialogTypes::contains(type))
        return host.openWith(type, properties(type), page);
    // The page owns the component, so it lives as long as the page does. These types get no sample
    // values.
    auto *component = new QQmlComponent(qmlEngine(page), page);
    component->setData(QStringLiteral("import Quorvel\n%1 {}\n").arg(type).toUtf8(),
                       QUrl(QStringLiteral("qrc:/popups/%1.qml").arg(type)));
    return host.show(component, page);
}

// What the type needs to open as the client opens it: an item dialog gets a
// sample item of its kind; the shared dialogs their gallery samples.
QVariantMap ModulePopups::properties(const QString &type) const
{
    QVariantMap props;
    const QJsonObject sample = m_samples.value(type).toObject();
    // Strings with these prefixes are markers, not usable values, so they are left out. Numbers
    // and booleans pass, because toString() gives an empty string for them.
    for (auto it = sample.begin(); it != sample.end(); ++it)
        if (!it.value().toString().startsWith(QLatin1String("$item:"))
            && !it.value().toString().startsWith(QLatin1String("$session:"))
            && !it.value().toString().startsWith(QLatin1String("$qml:")))
            props.insert(it.key(), it.value().toVariant());
    const std::shared_ptr<Building> home = m_user->buildings.front();
    std::optional<ItemTypes> kind;
    for (const KindView &row : KindViews::rows())
        if (row.dialog == type)
            kind = row.kind;
    // Scanned once per process, as reading every QML file again for each dialog would be wasteful.
    static const QMap<QString, QString> roots = moduleRoots();
    // ItemDialog is named separately because builtOn() doesn't compare a starting type that has
    // its own file.
    if (kind || builtOn(roots, type, {QStringLiteral("ItemDialog")}) || type == QLatin1String("ItemDialog")) {
        // Without a kind the first non-null item serves. If no item fits, "item" isn't set here.
        for (const std::shared_ptr<Item> &item : home->items)
            if (item && (!kind || item->kind() == *kind)) {
                ItemObject *object = RenderCheck::views().items().forItem(home->id, item->id);
                props.insert(QStringLiteral("item"), QVariant::fromValue<QObject *>(object));
                break;
            }
    }
    return props;
}

/*
 * Creates one QML root in an engine of its own, shows it in a window and runs the event loop until
 * the picture is still. render() drives it all: it drops the previous view, sets language and
 * palette, loads and sizes the root, shows the window and hands over to settle(), which grabs the
 * frame. settle() depends on the frame counter that render() connects to the window, so it works
 * only after a view has been shown. Failures come back as null or false with the reason in
 * m_error, and the search helpers then walk the view that is still alive.
 */
#include "support/render_check.h"

#include "classes/storage_manager.h"
#include "shell/app_setup.h"
#include "toolkit/dialog_host.h"
#include "toolkit/loc.h"
#include "shell/qml_error_policy.h"
#include "toolkit/render_settle.h"
#include "toolkit/theme.h"
#include "toolkit/view_parts.h"
#include "services/session.h"
#include "support/test_dirs.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include "support/test_session.h"

// Static QML plugins are linked in only when something refers to them; without these lines the
// import of Quorvel could find no types.
Q_IMPORT_QML_PLUGIN(QuorvelPlugin)
Q_IMPORT_QML_PLUGIN(Quorvel_toolkitPlugin)

namespace {
constexpr int kTimeoutMs = 10000;

// Fills inlineSource only for a bare type name, and render() picks setData() or loadUrl() by
// whether it is empty. "views/Main.qml" becomes qrc:/Quorvel/views/Main.qml, while "SplashPage"
// becomes a small document that creates it.
QUrl resolve(const QString &what, QByteArray *inlineSource)
{
    // Tested before the ".qml" ending, since a full URL usually has that ending too and would get
    // the module prefix a second time.
    if (what.startsWith(QLatin1String("qrc:")) || what.startsWith(QLatin1String("file:")))
        return QUrl(what);
    if (what.endsWith(QLatin1String(".qml")))
        return QUrl(QStringLiteral("qrc:/Quorvel/") + what);
    // A type name: a one-line document that instantiates it.
    *inlineSource = "import Quorvel\n" + what.toUtf8() + " {}\n";
    // The source is passed in directly, so this address serves as the base for relative URLs and
    // as the name in error messages.
    return QUrl(QStringLiteral("qrc:/Quorvel/render_check_") + what + QStringLiteral(".qml"));
}
} // namespace

RenderCheck::RenderCheck() : m_dataDir(std::make_unique<ScopedDataDir>())
{
    currentSession().store().init(); // the store of the check's own folder
    // Application-wide preparation runs once per process, however many checks a test creates; the
    // engine below is set up anew for each.
    static bool prepared = false;
    if (!prepared) {
        appsetup::prepare();
        prepared = true;
    }
    m_engine = std::make_unique<QQmlEngine>();
    appsetup::configureEngine(m_engine.get());
    m_errors = std::make_unique<QmlErrorPolicy>();
    m_errors->attach(m_engine.get(), false);
}

RenderCheck::~RenderCheck()
{
    // The view goes before the engine that made it. The engine is then reset by hand because
    // m_errors, declared after it, would otherwise be destroyed first.
    clear();
    m_engine.reset();
}

QQmlEngine *RenderCheck::engine() const { return m_engine.get(); }

ViewParts &RenderCheck::views() { return ViewParts::of(currentSession()); }

void RenderCheck::clear()
{
    // A window root is the window itself; an item or popup root sits in a
    // window of ours.
    delete m_root.data();
    // When the root is itself the window, deleting it above has already cleared m_window and
    // m_ownsWindow is false, so nothing is deleted twice.
    if (m_ownsWindow)
        delete m_window.data();
    m_root = nullptr;
    m_window = nullptr;
    m_ownsWindow = false;
    m_frames = 0;
    m_image = QImage();
}

// The caller takes ownership of the window; null means m_error has been set.
QQuickWindow *RenderCheck::themedWindow()
{
    QQmlComponent component(m_engine.get());
    component.setData("import Quorvel\nThemedWindow {}\n", QUrl(QStringLiteral("qrc:/Quorvel/render_check_window.qml")));
    auto *window = qobject_cast<QQuickWindow *>(component.create());
    if (!window)
        m_error = QStringLiteral("no themed window: ") + component.errorString();
    return window;
}

// The answer is the item to measure, not always rootObject(): a window gives its content item and
// a popup the item around its content. After a failure a partly built view may remain until the
// next clear().
QQuickItem *RenderCheck::render(const QString &what, QSize size, const QString &language, bool dark,
                                const QString &outPng)
{
    clear();
    m_error.clear();
    m_errors->clear();

    if (!views().loc().setLanguage(language)) {
        m_error = QStringLiteral("no such language: ") + language;
        return nullptr;
    }
    views().theme().setDark(dark);

    QByteArray inlineSource;
    const QUrl url = resolve(what, &inlineSource);
    QQmlComponent component(m_engine.get());
    if (inlineSource.isEmpty())
        component.loadUrl(url, QQmlComponent::PreferSynchronous);
    else
        component.setData(inlineSource, url);
    // The wait runs the event loop, as loading may finish later despite PreferSynchronous. An
    // empty error text after it means that the time ran out.
    if (!QTest::qWaitFor([&] { return !component.isLoading(); }, kTimeoutMs) || component.isError()) {
        m_error = component.errorString();
        if (m_error.isEmpty())
            m_error = QStringLiteral("timed out loading ") + url.toString();
        return nullptr;
    }

    const QVariantMap sizeProps{{QStringLiteral("width"), size.width()},
                                {QStringLiteral("height"), size.height()}};
    // Creation is split in two so that size and parent are in place before completeCreate() runs
    // the Component.onCompleted handlers.
    QObject *root = component.beginCreate(m_engine->rootContext());
    if (!root) {
        m_error = component.errorString();
        return nullptr;
    }
    m_root = root;
    QQuickItem *rootItem = nullptr;
    if (auto *window = qobject_cast<QQuickWindow *>(root)) {
        m_window = window;
        window->setWidth(size.width());
        window->setHeight(size.height());
        component.completeCreate();
        rootItem = window->contentItem();
    } else {
        m_window = themedWindow();
        if (!m_window)
            return nullptr;
        m_ownsWindow = true;
        m_window->resize(size);
        if (auto *item = qobject_cast<QQuickItem *>(root)) {
            // This sets the visual parent only, not the QObject owner, which is why clear()
            // deletes root and window separately.
            item->setParentItem(m_window->contentItem());
            item->setSize(QSizeF(size));
            component.completeCreate();
            rootItem = item;
        } else if (root->inherits("QQuickPopup")) {
            root->setProperty("parent", QVariant::fromValue(m_window->contentItem()));
            component.completeCreate();
            QMetaObject::invokeMethod(root, "open");
            auto *content = qvariant_cast<QQuickItem *>(root->property("contentItem"));
            // The parent of the content is the popup's own item, which also covers its padding and
            // background.
            rootItem = content && content->parentItem() ? content->parentItem() : m_window->contentItem();
        } else {
            // A root about to be refused is still completed, since beginCreate() has to be paired
            // with completeCreate().
            component.completeCreate();
            m_error = QStringLiteral("%1 is neither a window, an item nor a popup")
                          .arg(QString::fromLatin1(root->metaObject()->className()));
            return nullptr;
        }
    }
    if (component.isError()) {
        m_error = component.errorString();
        return nullptr;
    }

    // Connected before show() so the first frame counts. With the window as context the slot runs
    // in the window's thread, even if a render thread emits the signal, and the connection ends
    // with the window.
    QObject::connect(m_window, &QQuickWindow::frameSwapped, m_window, [this] { ++m_frames; });
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window, kTimeoutMs)) {
        m_error = QStringLiteral("the window was never exposed");
        return nullptr;
    }
    if (!settle(kTimeoutMs))
        return nullptr;

    if (!outPng.isEmpty()) {
        QDir().mkpath(QFileInfo(outPng).absolutePath());
        if (!m_image.save(outPng, "PNG")) {
            m_error = QStringLiteral("cannot write ") + outPng;
            return nullptr;
        }
    }
    return rootItem;
}

bool RenderCheck::waitForFrame(int timeoutMs)
{
    // The count is taken before the update is asked for, so frames drawn earlier do not satisfy
    // the wait.
    const int before = m_frames;
    m_window->update(); // schedules a frame even when nothing changed
    return QTest::qWaitFor([&] { return m_frames > before; }, timeoutMs);
}

bool RenderCheck::settle(int timeoutMs)
{
    if (!m_window) {
        m_error = QStringLiteral("nothing rendered");
        return false;
    }
    // First frame, then no transition or loading left, then one more frame so
    // what settled is what is drawn.
    QString why;
    // Each of the three waits gets the full timeout, so 10000 ms can add up to about 30 seconds.
    // If the first frame fails, why is still empty and the message says "no frame".
    const bool ok = waitForFrame(timeoutMs)
                    && QTest::qWaitFor([&] { return rendersettle::isSettled(m_window, &why)
                                                    && rendersettle::isSettled(m_root.data(), &why); },
                                       timeoutMs)
                    && waitForFrame(timeoutMs);
    if (!ok) {
        m_error = QStringLiteral("the view did not settle: ") + (why.isEmpty() ? QStringLiteral("no frame") : why);
        return false;
    }
    // Checked after the waits to catch errors raised while loading or animating. The list is
    // emptied only by render(), so an error keeps failing later settle() calls on the same view.
    if (m_errors->failed()) {
        m_error = m_errors->fatalErrors().first().toString();
        return false;
    }
    m_image = m_window->grabWindow();
    if (m_image.isNull()) {
        m_error = QStringLiteral("the window could not be grabbed");
        return false;
    }
    return true;
}

QQuickItem *RenderCheck::find(const QString &objectName) const
{
    if (!m_window)
        return nullptr;
    // The QObject tree is searched first and a hit there wins, hidden or not; the visual tree
    // below is walked level by level, nearest items first.
    const auto items = m_window->contentItem()->findChildren<QQuickItem *>(objectName);
    if (!items.isEmpty())
        return items.first();
    // Items parented into the window's visual tree only (not QObject children).
    QList<QQuickItem *> queue{m_window->contentItem()};
    while (!queue.isEmpty()) {
        QQuickItem *item = queue.takeFirst();
        if (item->objectName() == objectName)
            return item;
        queue.append(item->childItems());
    }
    return nullptr;
}

QPointF RenderCheck::sceneCenter(const QQuickItem *item)
{
    // An unscaled 100 by 40 item at (20, 10) in the scene gives (70, 30); a null item gives (0,
    // 0).
    return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)) : QPointF();
}

QString RenderCheck::outputPath(const QString &fileName)
{
    return QStringLiteral(QUORVEL_RENDER_DIR "/") + fileName;
}

QQuickItem *RenderCheck::findIn(QQuickItem *item, const QString &objectName, bool visibleOnly)
{
    if (!item)
        return nullptr;
    // Depth first, the item before its children. isVisible() also takes the ancestors into
    // account, so with visibleOnly a match inside a hidden parent is passed over too.
    if (item->objectName() == objectName && (!visibleOnly || item->isVisible()))
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findIn(child, objectName, visibleOnly))
            return found;
    return nullptr;
}

QQuickItem *RenderCheck::inNewestDialog(const QString &objectName, bool visibleOnly)
{
    const QList<QObject *> open = views().dialogs().openDialogs();
    if (open.isEmpty())
        return nullptr;
    // A dialog without a content item casts to null, which findIn() answers with null.
    return findIn(qvariant_cast<QQuickItem *>(open.last()->property("contentItem")), objectName, visibleOnly);
}

#pragma once
// Renders any page, dialog or widget of the Quorvel module offscreen and saves
// it as PNG, so a view test can look at positions, texts and the picture.
//
//   RenderCheck rc;
//   QQuickItem *root = rc.render("views/Main.qml", {1280, 800}, "fa", true,
//                                RenderCheck::outputPath("root_fa.png"));
//   QVERIFY2(root, qPrintable(rc.error()));
//   QQuickItem *title = rc.find("pageTitle");
//   QVERIFY(RenderCheck::sceneCenter(title).x() > 640);   // on the right in Persian
//
// `what` is a file of the module ("views/Main.qml"), a URL ("qrc:/...",
// "file:/..."), or a type name of the module ("SplashPage"). The root may be a
// window (ApplicationWindow), an item, or a popup (opened at once).
// render() sets the language and the palette first, shows the view in a
// window of `size`, waits (bounded, never sleeping blindly) for the first
// frame and until nothing is loading or in transition (page transitions and
// every popup's opening or closing fade included), and writes `outPng`
// when given. Any fatal UI error during the render makes it answer null, with
// the reason in error(). The view stays alive until the next render() or the
// end of the RenderCheck.
//
// Each RenderCheck works on a private, empty settings folder.

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>

class QObject;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;
class ScopedDataDir;
class QmlErrorPolicy;
class ViewParts;

class RenderCheck
{
public:
    RenderCheck();
    ~RenderCheck();
    RenderCheck(const RenderCheck &) = delete;
    RenderCheck &operator=(const RenderCheck &) = delete;

    QQuickItem *render(const QString &what, QSize size, const QString &language = QStringLiteral("fa"),
                       bool dark = true, const QString &outPng = QString());

    QString error() const { return m_error; }
    QQmlEngine *engine() const;
    QQuickWindow *window() const { return m_window; }
    QObject *rootObject() const { return m_root; }
    // The last frame (also written to outPng).
    QImage image() const { return m_image; }

    // The first item named `objectName` under the window (null when none).
    QQuickItem *find(const QString &objectName) const;
    // Waits (bounded) until the scene has settled again, e.g. after a
    // navigation; grabs the new frame into image(). False on timeout.
    bool settle(int timeoutMs = 10000);

    // The first item named `objectName` at or under `item` in the visual
    // tree; with `visibleOnly` a hidden match is passed over (its children
    // are still searched).
    static QQuickItem *findIn(QQuickItem *item, const QString &objectName, bool visibleOnly = false);
    // The same inside the newest dialog opened through DialogHost.
    static QQuickItem *inNewestDialog(const QString &objectName, bool visibleOnly = false);

    // The view parts (theme, texts, dialog host...) of the session the views
    // show: the newest one, as the engines' singletons have it.
    static ViewParts &views();

    // The centre of an item in window coordinates.
    static QPointF sceneCenter(const QQuickItem *item);
    // Where tests put their pictures: <build>/tests/app/renders/<fileName>.
    static QString outputPath(const QString &fileName);

private:
    void clear();
    bool waitForFrame(int timeoutMs);
    // The window an item or popup root is shown in: the theme's colours and
    // the toolkit's palette set at its root, as the client's window has them.
    QQuickWindow *themedWindow();

    std::unique_ptr<ScopedDataDir> m_dataDir;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QmlErrorPolicy> m_errors;
    QPointer<QObject> m_root;
    QPointer<QQuickWindow> m_window;
    bool m_ownsWindow = false;
    int m_frames = 0;
    QImage m_image;
    QString m_error;
};

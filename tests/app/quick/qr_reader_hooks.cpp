// Reads a drawn QR code back as a phone would: the window's picture of the
// item, handed to zbar's reader (zbar-tools, scripts/debian-packages.txt).
// zbar looks for dark modules on a light ground, so a code drawn white on
// dark is inverted first. Reached from QML as `qrReader`:
//   qrReader.read(item, true)        -> the text read, "" when none
//   qrReader.quietModules(item, n)   -> whole modules of plain ground around a code of n modules
//   qrReader.error()                 -> why the last read found nothing

#include "quick_test_hooks.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtMath>

namespace {

class QrReader : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QString read(QQuickItem *item, bool invert)
    {
        m_error.clear();
        QImage image = picture(item);
        if (image.isNull()) {
            m_error = QStringLiteral("no picture of the item");
            return {};
        }
        if (invert)
            image.invertPixels();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("code.png"));
        if (!image.save(file)) {
            m_error = QStringLiteral("the picture could not be saved");
            return {};
        }
        const QString reader = QStringLiteral("/usr/bin/zbarimg");
        if (!QFile::exists(reader)) {
            m_error = QStringLiteral("%1 is missing (scripts/setup installs zbar-tools)").arg(reader);
            return {};
        }
        QProcess zbar;
        zbar.start(reader, {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                            QStringLiteral("-Sqrcode.enable"), file});
        if (!zbar.waitForFinished(30000)) {
            zbar.kill();
            zbar.waitForFinished();
            m_error = QStringLiteral("zbarimg did not finish");
            return {};
        }
        const QString text = QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
        if (text.isEmpty())
            m_error = QStringLiteral("zbarimg found no code (exit %1): %2")
                          .arg(zbar.exitCode())
                          .arg(QString::fromUtf8(zbar.readAllStandardError()));
        return text;
    }

    // How many whole modules of the code's size keep the ground colour of
    // the picture's corner on all four sides.
    Q_INVOKABLE int quietModules(QQuickItem *item, int modules)
    {
        const QImage image = picture(item);
        if (image.isNull() || modules <= 0)
            return 0;
        const int side = qMin(image.width(), image.height());
        const QRgb ground = image.pixel(0, 0);
        int edge = 0; // plain rows or columns on the thinnest side
        auto plainRing = [&](int d) {
            for (int i = d; i < side - d; ++i)
                if (image.pixel(i, d) != ground || image.pixel(d, i) != ground
                    || image.pixel(i, side - 1 - d) != ground || image.pixel(side - 1 - d, i) != ground)
                    return false;
            return true;
        };
        while (edge < side / 2 && plainRing(edge))
            ++edge;
        // The code itself spans the rest: its module is that part / modules.
        const qreal module = qreal(side - 2 * edge) / modules;
        return module > 0 ? int(edge / module) : 0;
    }

    Q_INVOKABLE QString error() const { return m_error; }

private:
    static QImage picture(QQuickItem *item)
    {
        if (!item || !item->window())
            return {};
        const QImage window = item->window()->grabWindow();
        const qreal ratio = window.width() / qreal(item->window()->width());
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const qreal side = qMin(r.width(), r.height());
        // Whole pixels inside the item only: a pixel of the page around it
        // would count as neither ground nor module.
        const int left = qCeil(r.left() * ratio), top = qCeil(r.top() * ratio);
        const int pixels = qFloor((r.left() + side) * ratio) - left;
        return window.copy(left, top, pixels, pixels).convertToFormat(QImage::Format_RGB32);
    }

    QString m_error;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *reader = new QrReader();
    reader->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("qrReader"), reader);
});

} // namespace

#include "qr_reader_hooks.moc"

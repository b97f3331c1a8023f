// Files the structure editor's quick tests pick as floor plans: a small
// picture and a file that is no picture, in a folder of the test's own.

#include "quick_test_hooks.h"

#include <QFile>
#include <QImage>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QUrl>

namespace {

class PlanFiles : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QUrl picture()
    {
        const QString path = m_dir.filePath(QStringLiteral("plan.png"));
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image.save(path) ? QUrl::fromLocalFile(path) : QUrl();
    }
    Q_INVOKABLE QUrl notPicture()
    {
        const QString path = m_dir.filePath(QStringLiteral("notes.png"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("not a picture") <= 0)
            return {};
        return QUrl::fromLocalFile(path);
    }

private:
    QTemporaryDir m_dir;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *files = new PlanFiles();
    files->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("planFiles"), files);
});

} // namespace

#include "structure_hooks.moc"

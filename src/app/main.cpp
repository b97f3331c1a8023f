#include <QApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

int main(int argc, char *argv[])
{
    // Qt Charts needs a QApplication, not a QGuiApplication.
    QApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/Quorvel/views/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}

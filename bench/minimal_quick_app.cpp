// The yardstick of bench_start_up: the least a Qt Quick program does to show
// one window with one text, at the client's window size.
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick

Window {
    width: 1280
    height: 800
    visible: true
    title: "Minimal"
    Text {
        anchors.centerIn: parent
        text: "Hello"
    }
}
)");
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}

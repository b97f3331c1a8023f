// For the SD-card storage's Qt Quick Tests, reached from QML as
// `musicSdFixture`: building 36 on a board emulator on loopback with the
// music player 51 "Living" (port 1), whose card holds the folders A (Old,
// a.mp3, b.mp3), B and Music (Pop, song.mp3). Commands and command files
// travel over real UDP.

#include "music_home_fixture.h"
#include "quick_test_hooks.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace {

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    const Json sd{{"A", Json{{"Old", Json::object()}, {"a.mp3", 10}, {"b.mp3", 20}}},
                  {"B", Json::object()},
                  {"Music", Json{{"Pop", Json::object()}, {"song.mp3", 5}}}};
    auto *fixture = new MusicHomeFixture(
        {.building = 36, .board = 37, .zones = {{.id = 51, .port = 1, .name = QStringLiteral("Living")}},
         .boardFields = Json{{"sd", sd}}},
        engine);
    engine->rootContext()->setContextProperty(QStringLiteral("musicSdFixture"), fixture);
});

} // namespace

#pragma once
// What every process that shows Quorvel views does before its first QML
// engine: the bundled fonts, the default font, the Controls style, and Enter
// pressing the focused button as Space does, and what every dialog host of
// a session is handed (the table of dialogs, the kinds' requests).

class QQmlEngine;

namespace appsetup {

// Needs a QGuiApplication; call once before creating the engine.
void prepare();

// Lets an engine find the Quorvel module, which lives in the resources at
// ":/Quorvel" (so `import Quorvel` sees its QML types, not only its C++ ones).
void configureEngine(QQmlEngine *engine);

} // namespace appsetup

#pragma once
// What the building page shows of the pages above it: the quick-access bar
// (whose buttons open the scenes, the programs, the settings, ...) and the
// support conversation. The shell hands them down once per process before
// the first view (appsetup::prepare does it), as files under qrc:/Quorvel/
// and a call that readies the conversation for a building:
//
//   BuildingPageParts::handDown({"widgets/FlowMenu.qml", "views/ticket/TicketConversationPage.qml",
//                                [](int buildingId) { return ...; }});
//
// The page:
//   Loader { source: BuildingPageParts.quickAccessBar }     // "": no bar
//   const url = BuildingPageParts.supportPage(buildingId)   // "": nothing to push

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

class BuildingPageParts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // The URL of the bar's component file; its root takes buildingId,
    // scenarioMode and vertical.
    Q_PROPERTY(QString quickAccessBar READ quickAccessBar CONSTANT)

public:
    struct Shell
    {
        QString quickAccessBar; // "widgets/FlowMenu.qml"
        QString supportPage;    // the page pushed over the building page
        // Readies the support page for the building: false when there is
        // none to show (the user has no such building).
        std::function<bool(int buildingId)> openSupport;
    };
    static void handDown(Shell shell);

    static BuildingPageParts *create(QQmlEngine *, QJSEngine *);

    QString quickAccessBar() const { return quickAccessBarFile(); }
    // The bar's file as the page loads it ("" when the shell hands none).
    static QString quickAccessBarFile();
    // The URL of the support page readied for the building, to be pushed;
    // empty when there is none.
    Q_INVOKABLE QString supportPage(int buildingId);

private:
    BuildingPageParts() = default;
    static Shell &shell();
};

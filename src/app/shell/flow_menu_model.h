#pragma once
// The quick-access bar and the main menu of an open building for the views:
// the entries the signed-in user may use, in order, and their sizes.
//
//   FlowMenuModel { id: menu; buildingId: page.buildingId }
//   menu.barEntries        // ["menu", "scenarios", "programs", "security", "music", "settings"]
//   menu.menuEntries       // ["devices", "programs", ..., "remotes"]
//   menu.barSize(portrait, window.width, window.height)
//   menu.openFirstItemDialog("powerManager", anItem)   // the first voltage manager's dialog
// refresh() reads the rights again (the views call it as they open).

#include "items/building_bound.h"

#include <QObject>
// Complete for moc: a pointer argument of an invokable needs its type.
#include <QQuickItem>
#include <QSizeF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class Session;

class FlowMenuModel : public BuildingBound
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool scenarioMode READ scenarioMode WRITE setScenarioMode NOTIFY changed)
    Q_PROPERTY(QStringList barEntries READ barEntries NOTIFY changed)
    Q_PROPERTY(QStringList menuEntries READ menuEntries NOTIFY changed)

public:
    explicit FlowMenuModel(QObject *parent = nullptr);

    bool scenarioMode() const { return m_scenarioMode; }
    void setScenarioMode(bool on);
    QStringList barEntries() const { return m_bar; }
    QStringList menuEntries() const { return m_menu; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE QSizeF barSize(bool portrait, qreal windowWidth, qreal windowHeight) const;
    Q_INVOKABLE QSizeF menuDialogSize(bool portrait, qreal windowWidth, qreal windowHeight) const;
    // "powerManager" or "tempHum": the dialog of the building's first item of
    // that kind, over the window of `context`. False when there is none.
    Q_INVOKABLE bool openFirstItemDialog(const QString &entry, QQuickItem *context);
    // An entry's picture (ImagesList name) and its title key.
    Q_INVOKABLE QString picture(const QString &entry) const;
    Q_INVOKABLE QString titleKey(const QString &entry) const;

signals:
    void changed();

private:
    void buildingIdSet() override { refresh(); }
    bool m_scenarioMode = false;
    QStringList m_bar;
    QStringList m_menu;
};

#pragma once
// Answers the kinds' dialog requests of one session: the kinds ask through
// DialogRequests (core); the dialog comes from the kind table (KindViews, the
// item dialog frame while a kind has none) and opens through the session's
// dialog host over the tile that was pressed, with the item's ItemObject as
// its `item`. A group's dialog gets the master as `item`, the group as
// `group` ({id, name, buildingId}) and the members' ItemObjects as `members`.
//
//   DialogHost::extendEach(KindDialogs::attach);   // once, before the first view

#include <QObject>
#include <QVariantMap>

class DialogHost;
class ItemObjects;
class Session;
class ViewParts;

class KindDialogs : public QObject
{
    Q_OBJECT
public:
    // The host's answerer (a child of the host).
    static void attach(DialogHost &host, ViewParts &parts);

private:
    KindDialogs(Session &session, ItemObjects &objects, DialogHost &host);
    void onRequest(int buildingId, int itemId, const QVariantMap &arguments);
    void onGroupRequest(int buildingId, int groupId, int dialogKind);

    Session &m_session;
    ItemObjects &m_objects;
    DialogHost &m_host;
};

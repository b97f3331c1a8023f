#pragma once
// A scene: a named list of item telegrams and music steps that the main board
// keeps as the file "/0:/Scenes/<id>" and replays on request. The client
// records it while the user operates the items (the transport hands it the
// telegrams instead of sending them), writes it to the board, reads it back
// for editing, deletes it and asks the board to run it (ScenarioService).
//
// Three JSON forms: the scene file (toJson), the board's list entry (read by
// fromJson, any key may be missing) and the stored summary of the account
// (toDbJson, read back by fromJson).

#include "constants/json.h"
#include "models/scenario/scenario_music/scenario_music.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <map>
#include <vector>

enum class Language;
class Building;
class Item;

class Scenario
{
public:
    // A new scene: id "", the given name, no packets and no music.
    explicit Scenario(const QString &name = defaultName());
    // "New Scenario" in the language (the Arabic interface shows English).
    static QString defaultName(Language language);
    static QString defaultName();

    QString id;
    QString name;
    int size = 0;  // kept as read, written back unchanged
    int index = 0; // kept as read, written back unchanged
    std::vector<int> hasMusic; // player id of each music step, in step order
    std::vector<ScenarioMusic> music;
    std::vector<Json> packets; // the recorded telegram maps, in recording order
    QString title;

    // ----- JSON forms -----
    // "id" and "name" text, "size" and "index" int, "hasMusic" ints,
    // "packets" maps, "music" steps; missing or null give the defaults, title
    // takes the name. A value of the wrong type throws JsonReadError. A null
    // music step is dropped (it plays nothing).
    static Scenario fromJson(const Json &j);
    // The scene file: "id", "name", "title", "size", "index", "hasMusic",
    // "packets", "music" in this order.
    Json toJson() const;
    // The stored summary {"id", "name", "title"}.
    Json toDbJson() const;

    // ----- The file on the board -----
    static QString folder(); // "/0:/Scenes/"
    QString filePath() const { return folder() + id; }
    // Whether `id` may name a file in the scene folder: the rule of program
    // ids, so that no id from a board's list reaches another folder.
    static bool isSafeId(const QString &id);
    // toJson as compact UTF-8 text.
    QByteArray fileBytes() const;
    // The text of a scene file as read from a board: cut after the last "}",
    // decoded as UTF-8, NUL and backspace characters removed, trimmed. Bytes
    // without "}" give "". Throws JsonReadError when the bytes are not UTF-8.
    static QString cleanFileText(const QByteArray &bytes);

    // ----- Recording -----
    // Records the packets of one telegram command, in order: a packet without
    // "remoteId" first removes the earlier packets with its "id" and "com"
    // (a remote key's packet removes nothing, so each press stays); each is
    // appended as a copy and shown on its item. Before an item's first
    // recorded step, the state it last reported is kept, so that removing the
    // step can show it again.
    void handlePackets(const std::vector<Json> &commandPackets, Building &building);
    // Shows a packet on the building's first item with that id; none: nothing.
    // An item that throws is reported on the console.
    static void updateItem(int itemId, const Json &packet, Building &building);
    // Replays the stored packets into the items (a packet without an integer
    // "id" is skipped); what each item last reported is kept as for recording.
    void loadPacketsToItems(Building &building);

    // ----- Marks and removal -----
    bool hasPacketsOf(int itemId) const;
    // A music step on this output number, whichever player it belongs to.
    bool hasMusicOnPort(int port) const;
    // Removes every packet of the item, then shows the item as it was before
    // its first recorded step: its kind's fields as they were then (the
    // default ones when the board had never reported it), else the report
    // kept then, else an empty map.
    void removePackets(Item &item);
    // Removes the packets of the remote (its id as text; not a number is 0),
    // then the transmitter reads an empty map.
    void removeRemotePackets(const QString &remoteId, Item &transmitter);
    // Removes the player's steps (its item id and its port "on"), rebuilds
    // hasMusic, then the player reads an empty map.
    void removeMusic(Item &player);
    // Replaces the step of the same player and port, at the end.
    void syncMusic(const ScenarioMusic &step);

    // ----- Ids -----
    // The weekday digit of `now` (1 Monday .. 7 Sunday) followed by its
    // seconds since midnight, in decimal. When that id is one of `taken`, the
    // seconds are counted on until the id is free.
    static QString createNewUniqueID(const QDateTime &now, const std::vector<Scenario> &taken = {});

private:
    void rebuildHasMusic();
    void keepBefore(const Item &item);
    // What each recorded item showed before its first step: its last report
    // and its kind's state fields (invalid for a kind without any).
    struct Before
    {
        Json report;
        QVariant fields;
    };
    std::map<int, Before> m_before;
};

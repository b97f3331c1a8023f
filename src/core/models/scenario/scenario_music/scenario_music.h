#pragma once
// A music step: what one audio zone of a music player does when a scene or a
// program action runs. A step is identified by its player's item id and port
// together; the scene file and the program file carry it in the form below.

#include "constants/json.h"

#include <QString>

#include <vector>

// The sound settings of one zone; the JSON form has exactly the eight numbers.
struct Volume
{
    int input = 0;
    int master = 31;
    int bass = 8;
    int treble = 8;
    int ch1 = 100;
    int ch2 = 100;
    int ch3 = 100;
    int ch4 = 100;

    // {"input", "master", "bass", "treble", "ch1", "ch2", "ch3", "ch4"}
    Json toJson() const;
    // Every one of the eight keys is required and a whole number; otherwise
    // JsonReadError.
    static Volume fromJson(const Json &j);

    bool operator==(const Volume &) const = default;
};

// A catalogue list the step plays.
struct ScenarioOnlineMusic
{
    int listId = 0;
    int listType = 0;

    Json toJson() const; // {"listId", "listType"}
    // A missing key or null gives 0; another non-integer value throws JsonReadError.
    static ScenarioOnlineMusic fromJson(const Json &j);

    bool operator==(const ScenarioOnlineMusic &) const = default;
};

struct ScenarioMusic
{
    int id = 0;        // the music player's item id
    int playState = 2; // 2 plays, 0 stops, 10 sets only the volume
    Volume volume;
    QString dir;
    int playMode = 0;
    int shuffle = 0;
    int port = 1;
    std::vector<ScenarioOnlineMusic> onlineMusics;

    // {"id", "scenId", "playState", "volume", "dir", "playMode", "shuffle",
    // "port", "onlineMusics"}; scenId is the id of the scene or program that
    // holds the step.
    Json toJson(const QString &scenId) const;
    // "id" missing or null gives 0, "volume" missing or null a default
    // Volume; "scenId", when present, must be text and is not kept;
    // "playState", "playMode", "shuffle", "port", "dir" and "onlineMusics" are
    // required. A missing required key or a wrong type throws JsonReadError.
    static ScenarioMusic fromJson(const Json &j);

    // The same zone: player id and port both equal.
    bool sameZone(int playerId, int playerPort) const { return id == playerId && port == playerPort; }

    bool operator==(const ScenarioMusic &) const = default;
};

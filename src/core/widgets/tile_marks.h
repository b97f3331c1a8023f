#pragma once
// The marks a tile carries while its building records a scene: whether the
// item already has a step in the scene, and removing that step again.
// Scene steps live in Building::currentScenario (its packets and music steps).

#include <QString>

class Building;
class Item;

namespace TileMarks {

// False unless the item's building records a scene. A music player counts as
// recorded when any music step has its output number as "port" (the step's
// player is not compared); any other kind when a packet has its "id".
bool hasScenarioCommand(const Item &item);

// Removes the item's steps from the scene being recorded: for a music player
// the music steps with both its id and its port (then "hasMusic" is rebuilt
// from the steps left), for any other kind every packet with its id. Then the
// item shows again what it showed before its first recorded step (a music
// player reads an empty report), and its views are refreshed. Nothing happens while no scene is recorded.
void removeScenarioCommand(Item &item);

// A stored remote's tile: false unless the building records a scene and a
// packet carries the remote's id (a number) as "remoteId". An id that is not
// a number is never in a scene.
bool remoteInScene(const Building &building, const QString &remoteId);

// Takes every key step of the remote out of the scene being recorded and
// refreshes the transmitter that sends them (named by the steps' "id").
// False, with nothing changed, while no scene is recorded or when the scene
// holds no step of the remote.
bool removeRemote(Building &building, const QString &remoteId);

} // namespace TileMarks

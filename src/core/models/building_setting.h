#pragma once
// Per-building display settings (item pictures, region colours). Only the
// in-memory part exists so far: loading and storing come with the settings file.

#include <QString>

#include <map>

class BuildingSetting
{
public:
    explicit BuildingSetting(int buildingId = 0) : buildingId(buildingId) {}

    int buildingId = 0;
    std::map<QString, quint32> itemViews;    // item id text -> ItemViews position
    std::map<QString, quint32> regionColors; // region id text -> ARGB
};

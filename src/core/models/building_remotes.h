#pragma once
// The building's library of universal remotes. Only its identity exists so
// far: the library itself comes with the remote store.

class BuildingRemotes
{
public:
    explicit BuildingRemotes(int buildingId = 0, int version = 0)
        : buildingId(buildingId), version(version)
    {
    }

    int buildingId = 0;
    int version = 0;
};

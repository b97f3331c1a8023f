#pragma once
// What the building page decides, apart from drawing: which building it
// opens, what it asks the main board for when it opens (and 5 s later), which
// regions and tiles it shows, the floor choice, the back button, refresh and
// leaving scene recording. The page view asks it and draws the answers.
//
// Everything it reaches (the account service, the board link, the page stack,
// the clock) comes from the session it is made with; the 5-second step runs
// on the session's clock, and closing the page (dispose) cancels it.

#include "constants/json.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class Building;
class Floor;
class Item;
class ItemGroup;
class KnxDevice;
class Region;
class Session;

class BuildingPageController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSceneListDelayMs = 5000;
    static constexpr int kRegionItemCells = 9;

    explicit BuildingPageController(Session &session, QObject *parent = nullptr);
    ~BuildingPageController() override; // disposes
    BuildingPageController(const BuildingPageController &) = delete;
    BuildingPageController &operator=(const BuildingPageController &) = delete;

    // The opening sequence. False (nothing sent) when the signed-in user has
    // no building to open.
    bool open();
    // Closing: the pending 5-second step is cancelled and the building's
    // change slots no longer reach this page.
    void dispose();
    bool isOpen() const { return m_open; }

    const std::shared_ptr<Building> &building() const { return m_building; }
    std::shared_ptr<KnxDevice> mainBoard() const;

    // ----- What the page shows -----
    QString title() const;          // the recorded scene's name while recording, else the building's
    bool scenarioMode() const;
    bool isGuest() const;
    bool showQuickAccessBar() const; // not for a guest, not while recording
    bool multipleFloors() const;
    bool showFloorPicker() const;    // more than one floor and an allowed region
    // Floors offered by the floor picker: those with allowed regions.
    std::vector<std::shared_ptr<Floor>> pickableFloors() const;
    std::shared_ptr<Floor> selectedFloor() const;
    bool showStatusRow() const;      // status other than "active"
    bool showModemButton() const;
    bool showEmployeeTime() const;   // app bar, landscape (the caller checks orientation)
    bool showEmployeeTimeInFloorRow() const;
    QString employeeTimeText() const;

    // The one region of the whole building that has tiles (floor and right
    // not considered); null when none or several.
    std::shared_ptr<Region> singleRegion() const;
    // The grid of region tiles: regions shown on the selected floor in
    // building order; empty when the building has one region or none.
    std::vector<std::shared_ptr<Region>> getRegions() const;
    // Regions placed on the selected floor's plan (shown on it, any count).
    std::vector<std::shared_ptr<Region>> planRegions() const;
    // The plan picture of the selected floor: a cached file path or the NoPlan name.
    QString planPath() const;

    static bool hasTiles(const Building &building, int regionId);
    static bool shownOnFloor(const Building &building, const Region &region, int floorId);

    // ----- One region tile's cells -----
    struct Cell
    {
        enum class Kind { Group, Item, Remote };
        Kind kind = Kind::Item;
        std::shared_ptr<ItemGroup> group;
        std::shared_ptr<Item> item;
        Json remote; // the remote's record
    };
    // Groups of the region, then its first 9 visible shown items (while a
    // scene is recorded, remote transmitters count but get no cell), then the
    // region's remotes when the building has a remote transmitter. Remote
    // records from which no tile can be built are added to `unusableRemotes`.
    // `itemLimit`: how many items count (the region dialog lists them all).
    static std::vector<Cell> regionCells(const Building &building, const Region &region,
                                         std::vector<Json> *unusableRemotes = nullptr,
                                         int itemLimit = kRegionItemCells);
    // The items a region tile follows (its item cells and the counted remotes).
    static std::vector<std::shared_ptr<Item>> regionItems(const Building &building, const Region &region,
                                                          int limit = kRegionItemCells);
    // Whether a remote record can become a tile: an object with a text id.
    static bool usableRemote(const Json &remote);
    // Removes unusable remotes from the library (once per record); the library
    // then uploads itself and tells the building.
    static void dropUnusableRemotes(Building &building, const std::vector<Json> &unusable);

    // ----- Actions -----
    void selectFloor(int floorId);
    void refresh();            // Building.refreshAction
    void back();               // the leading button outside recording
    void leaveRecording();     // close icon, or after the scene was saved

signals:
    // The page should be drawn again (floor change, remote library or
    // display settings changed).
    void rebuildNeeded();

private:
    void sendSceneListRequest();

    Session &m_session;
    std::shared_ptr<Building> m_building;
    // The pending 5-second step lives as long as this; dispose drops it.
    std::unique_ptr<QObject> m_sceneListStep;
    // The context of the open building's library and settings listeners:
    // made by each opening, dropped by dispose, so a closed page hears nothing.
    std::unique_ptr<QObject> m_openPage;
    bool m_open = false;
};

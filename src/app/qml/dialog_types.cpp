/*
 * Holds the table that ties a dialog's type name to the QML file it is made from, so that code can
 * open a dialog by a plain string. all() owns the rows and hands out the one shared table;
 * contains() answers from that same table, so a row added there is known to both at once. frames()
 * stands apart: its two names are not rows, and contains() returns false for them. Nothing here
 * loads a file or checks that a path exists, so a wrong path shows up only when the dialog is
 * made.
 */
#include "dialog_types.h"

#include <algorithm>

namespace DialogTypes {

// Returns a reference to one table that lives until the program ends, so callers may keep
// references to rows between calls. It is const because all callers share it; a caller that wants
// to sort or filter has to work on its own copy.
const std::vector<DialogType> &all()
{
    // Built on the first call and reused afterwards; C++ guarantees that this happens once even if
    // two threads arrive together. Being local to the function, it is also ready for code that
    // runs during static initialisation in another source file. Each row gives the type name
    // first, then the path, which starts at views/ or widgets/ and has no leading slash. In every
    // row the name equals the file's base name, as with RgbDialog and RgbDialog.qml, so renaming a
    // dialog means changing both halves. Rows are grouped by folder, not sorted by name, so a
    // binary search would not work on them.
    static const std::vector<DialogType> rows = {
        {"NoticeDialog", "views/building/NoticeDialog.qml"},
        {"ATSDialog", "views/items/ats/ATSDialog.qml"},
        {"THControlDialog", "views/items/climate/THControlDialog.qml"},
        {"THPickerDialog", "views/items/climate/THPickerDialog.qml"},
        {"ThermostatDialog", "views/items/climate/ThermostatDialog.qml"},
        {"TouchKeyToggleDialog", "views/items/climate/TouchKeyToggleDialog.qml"},
        {"WacDialog", "views/items/climate/WacDialog.qml"},
        {"CurtainDialog", "views/items/curtain/CurtainDialog.qml"},
        {"DimmerDialog", "views/items/dimmer/DimmerDialog.qml"},
        {"DoorDialog", "views/items/door/DoorDialog.qml"},
        {"DoorLockDialog", "views/items/door_lock/DoorLockDialog.qml"},
        {"FanDialog", "views/items/fan/FanDialog.qml"},
        {"FanCoilDialog", "views/items/fan_coil/FanCoilDialog.qml"},
        {"GsmDialog", "views/items/gsm/GsmDialog.qml"},
        {"LuxMeterDialog", "views/items/lux_meter/LuxMeterDialog.qml"},
        {"MultiMeterDialog", "views/items/multi_meter/MultiMeterDialog.qml"},
        {"OutletDialog", "views/items/outlet/OutletDialog.qml"},
        {"PixelDialog", "views/items/pixel/PixelDialog.qml"},
        {"PixelProgramEditor", "views/items/pixel/PixelProgramEditor.qml"},
        {"PixelRangePickerDialog", "views/items/pixel/PixelRangePickerDialog.qml"},
        {"PowerDialog", "views/items/power/PowerDialog.qml"},
        {"RangeMeterDialog", "views/items/range_meter/RangeMeterDialog.qml"},
        {"RgbDialog", "views/items/rgb/RgbDialog.qml"},
        {"SecurityDialog", "views/items/security/SecurityDialog.qml"},
        {"SecurityLogDialog", "views/items/security/SecurityLogDialog.qml"},
        {"SecurityLoginDialog", "views/items/security/SecurityLoginDialog.qml"},
        {"SecurityRecoverDialog", "views/items/security/SecurityRecoverDialog.qml"},
        {"SecurityRemoteAddDialog", "views/items/security/SecurityRemoteAddDialog.qml"},
        {"StairConfigDialog", "views/items/stair/StairConfigDialog.qml"},
        {"StairDialog", "views/items/stair/StairDialog.qml"},
        {"ScheduleStateDialog", "views/items/swl/ScheduleStateDialog.qml"},
        {"ScheduleTimeDialog", "views/items/swl/ScheduleTimeDialog.qml"},
        {"SwlDialog", "views/items/swl/SwlDialog.qml"},
        {"TouchPanelDialog", "views/items/touch_panel/TouchPanelDialog.qml"},
        {"ACDialog", "views/items/universal_remote/ACDialog.qml"},
        {"ACEditDialog", "views/items/universal_remote/ACEditDialog.qml"},
        {"AddACRemoteButtonDialog", "views/items/universal_remote/AddACRemoteButtonDialog.qml"},
        {"AddACRemoteDialog", "views/items/universal_remote/AddACRemoteDialog.qml"},
        {"AddIRRemoteDialog", "views/items/universal_remote/AddIRRemoteDialog.qml"},
        {"AddRFRemoteDialog", "views/items/universal_remote/AddRFRemoteDialog.qml"},
        {"IRACBrandEditor", "views/items/universal_remote/IRACBrandEditor.qml"},
        {"IRACBrandLearner", "views/items/universal_remote/IRACBrandLearner.qml"},
        {"IRBrandTesterDialog", "views/items/universal_remote/IRBrandTesterDialog.qml"},
        {"IRCopyRemoteDialog", "views/items/universal_remote/IRCopyRemoteDialog.qml"},
        {"IRRemoteBrandSelectorDialog", "views/items/universal_remote/IRRemoteBrandSelectorDialog.qml"},
        {"IRRemoteDialog", "views/items/universal_remote/IRRemoteDialog.qml"},
        {"IRRowSettingDialog", "views/items/universal_remote/IRRowSettingDialog.qml"},
        {"RemoteActionsDialog", "views/items/universal_remote/RemoteActionsDialog.qml"},
        {"RemoteEditorDialog", "views/items/universal_remote/RemoteEditorDialog.qml"},
        {"RemoteIconSelectorDialog", "views/items/universal_remote/RemoteIconSelectorDialog.qml"},
        {"RemoteLayoutSelectorDialog", "views/items/universal_remote/RemoteLayoutSelectorDialog.qml"},
        {"RemoteNameDialog", "views/items/universal_remote/RemoteNameDialog.qml"},
        {"URRemoteButtonEditDialog", "views/items/universal_remote/URRemoteButtonEditDialog.qml"},
        {"URRemoteEditDialog", "views/items/universal_remote/URRemoteEditDialog.qml"},
        {"UniversalRemoteDialog", "views/items/universal_remote/UniversalRemoteDialog.qml"},
        {"ZelLightDialog", "views/items/zel_light/ZelLightDialog.qml"},
        {"ZelLightPickerDialog", "views/items/zel_light/ZelLightPickerDialog.qml"},
        {"ProgramRecordDialog", "views/scenario/smart_scenario/ProgramRecordDialog.qml"},
        {"SmartScenarioDialog", "views/scenario/smart_scenario/SmartScenarioDialog.qml"},
        {"SmartScenarioViewDialog", "views/scenario/smart_scenario/SmartScenarioViewDialog.qml"},
        {"ScenarioDialog", "views/scenario/ScenarioDialog.qml"},
        {"ScenarioEditDialog", "views/scenario/ScenarioEditDialog.qml"},
        {"RepeatDialog", "views/scenario/smart_scenario/repeat/RepeatDialog.qml"},
        {"ConditionSelectorDialog", "views/scenario/smart_scenario/selectors/ConditionSelectorDialog.qml"},
        {"ThenSelectorDialog", "views/scenario/smart_scenario/selectors/ThenSelectorDialog.qml"},
        {"ApplicationSettingsDialog", "widgets/dialogs/ApplicationSettingsDialog.qml"},
        {"BluetoothRequestDialog", "widgets/dialogs/BluetoothRequestDialog.qml"},
        {"CodePadDialog", "widgets/dialogs/CodePadDialog.qml"},
        {"ColorPickerDialog", "widgets/dialogs/ColorPickerDialog.qml"},
        {"ComingLaterDialog", "widgets/dialogs/ComingLaterDialog.qml"},
        {"ConfirmationDialog", "widgets/dialogs/ConfirmationDialog.qml"},
        {"DetailsDialog", "widgets/dialogs/DetailsDialog.qml"},
        {"FlowMenuDialog", "widgets/dialogs/FlowMenuDialog.qml"},
        {"HelpDialog", "widgets/dialogs/HelpDialog.qml"},
        {"HeroDialogRoute", "widgets/dialogs/HeroDialogRoute.qml"},
        {"InboxDialog", "widgets/dialogs/InboxDialog.qml"},
        {"ItemDialog", "widgets/dialogs/ItemDialog.qml"},
        {"ItemSelectorDialog", "widgets/dialogs/ItemSelectorDialog.qml"},
        {"ItemViewSelectorDialog", "widgets/dialogs/ItemViewSelectorDialog.qml"},
        {"LoggerDialog", "widgets/dialogs/LoggerDialog.qml"},
        {"MessageDialog", "widgets/dialogs/MessageDialog.qml"},
        {"MobilePadDialog", "widgets/dialogs/MobilePadDialog.qml"},
        {"NumberPickerDialog", "widgets/dialogs/NumberPickerDialog.qml"},
        {"PersianDatePickerDialog", "widgets/dialogs/PersianDatePickerDialog.qml"},
        {"PersianTimePickerDialog", "widgets/dialogs/PersianTimePickerDialog.qml"},
        {"PickerDialog", "widgets/dialogs/PickerDialog.qml"},
        {"RegionColorSelector", "widgets/dialogs/RegionColorSelector.qml"},
        {"RegionDialog", "widgets/dialogs/RegionDialog.qml"},
        {"RenameDialog", "widgets/dialogs/RenameDialog.qml"},
        {"SliderPickerDialog", "widgets/dialogs/SliderPickerDialog.qml"},
        {"TwoButtonsDialog", "widgets/dialogs/TwoButtonsDialog.qml"},
    };
    return rows;
}

// The comparison is exact and case-sensitive: GsmDialog is found, while gsmdialog and
// GsmDialog.qml are not. An empty string gives false, since no row has an empty type. A true
// result says only that the row exists, not that its file loads.
bool contains(const QString &type)
{
    // Bound by reference; without the ampersand each lookup would copy the whole table.
    const std::vector<DialogType> &rows = all();
    // Walks the rows from the top and stops at the first match: ATSDialog is found at the second
    // row, while an unknown name is compared with every row. The lambda may capture type by
    // reference because any_of() finishes before this function returns.
    return std::any_of(rows.begin(), rows.end(), [&](const DialogType &row) { return row.type == type; });
}

// Kept out of all() on purpose of lookup: giving either name a row would make contains() accept it
// as a dialog to open by name. Code that needs these names together with the dialogs has to join
// the two lists itself. A new list is built on each call, so the caller may change it freely.
QStringList frames() { return {QStringLiteral("ModalPopup"), QStringLiteral("BaseDialogStructure")}; }

} // namespace DialogTypes

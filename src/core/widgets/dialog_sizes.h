#pragma once
// Each dialog's own size, one row per dialog: what its frame is in a
// portrait and in a landscape window. A dialog names its row
// (`sizeRow: DialogSizes.MultiMeter`) instead of writing pixel numbers, so
// every dialog size sits in this one table and is tested as one.
//
// A length of a frame is one of
//   fixed(px)            that many pixels whatever the window
//   share(f)             f of the window's length
//   shareUpTo(f, px)     f of the window's length, at most px
//   given()              the dialog works it out itself (from Metrics) and
//                        hands it in as its portraitSize / landscapeSize
// A fixed height of 0 means "as high as the content" (see DialogSize::frame).

#include <QObject>
#include <QSizeF>

#include <optional>

namespace DialogSizes {
Q_NAMESPACE

// The rows. Shared is no row: the dialog's own sizes, else the shared frame.
enum Dialog {
    Shared,
    AcLandscape,
    AcEdit,
    AddAcRemote,
    AddAcRemoteButton,
    AddIrRemote,
    AddRfRemote,
    ApplicationSettings,
    BluetoothRequest,
    Boards,
    CodePad,
    ColorPicker,
    DoorLock,
    FindBoard,
    Gsm,
    Help,
    Inbox,
    IrBrandTester,
    IrCopyRemote,
    IrRemoteBrandSelector,
    IrRowSetting,
    ItemSelector,
    ItemViewSelector,
    Logger,
    ManualConnection,
    Message,
    MobilePad,
    MultiMeter,
    MusicSdFolder,
    PackageDatabase,
    PackageManager,
    PixelRange,
    ProgramList,
    ProgramRecord,
    Power,
    RangeMeter,
    RegionColor,
    RemoteActions,
    RemoteEditor,
    RemoteIconSelector,
    RemoteLayoutSelector,
    RemoteName,
    RemoteButtonEdit,
    ScheduleState,
    ScheduleTime,
    Security,
    SecurityLog,
    SecurityLogin,
    SecurityRecover,
    SecurityRemoteAdd,
    StairConfig,
    Thermostat,
    ThPicker,
    TouchPanel,
    ZelLightPicker,
    ZoneBluetooth,
    ZoneSync,
    ZoneVolume,
    StructureFloor,
    StructureRegion,
    StructureItem,
    CameraAdd,
    CameraToRegion,
    MusicUploading,
    MusicPlaying,
    MusicEditPlaylist,
    MusicSongPlaylists,
    MusicAlbum,
    MusicArtist,
    MusicPlaylist,
    DialogCount
};
Q_ENUM_NS(Dialog)

struct Length
{
    enum class Rule { Fixed, Share, ShareUpTo, Given };
    Rule rule = Rule::Fixed;
    double share = 0;  // of the window's length (Share, ShareUpTo)
    double pixels = 0; // the length (Fixed) or its cap (ShareUpTo)

    // The length in a window `window` long; `given` is the dialog's own.
    double of(double window, double given) const;
};

constexpr Length fixed(double pixels) { return {Length::Rule::Fixed, 0, pixels}; }
constexpr Length share(double share) { return {Length::Rule::Share, share, 0}; }
constexpr Length shareUpTo(double share, double pixels) { return {Length::Rule::ShareUpTo, share, pixels}; }
constexpr Length given() { return {Length::Rule::Given, 0, 0}; }

struct Frame
{
    Length width;
    Length height;
    QSizeF of(QSizeF window, QSizeF given) const;
};

struct Row
{
    // No frame for an orientation: the dialog's own size, else the shared frame.
    std::optional<Frame> portrait;
    std::optional<Frame> landscape;
};

const Row &row(Dialog dialog);

// The frame of `dialog` in `window`: the row's frame for the window's
// orientation (a given() length taken from the dialog's size for it), else
// the dialog's own size for it when valid, else the shared frame.
QSizeF frame(Dialog dialog, QSizeF window, QSizeF portraitSize = QSizeF(), QSizeF landscapeSize = QSizeF());

} // namespace DialogSizes

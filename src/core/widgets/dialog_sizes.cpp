/*
 * Holds the table of dialog sizes and resolves a row against a window. The enum value is the index
 * into the table, which a compile-time check keeps in step. A lookup picks the row, then its frame
 * for the window's orientation, and each length of that frame works itself out from the matching
 * side of the window. A row without a frame for the orientation hands over to the rules of
 * DialogSize.
 */
#include "widgets/dialog_sizes.h"

#include "widgets/dialog_size.h"

#include <algorithm>
#include <array>

namespace DialogSizes {

namespace {

// The same frame in both orientations.
constexpr Row both(Length width, Length height)
{
    return {Frame{width, height}, Frame{width, height}};
}
constexpr Row both(double width, double height) { return both(fixed(width), fixed(height)); }

// `share` of the window up to `width` x `height` pixels, in both orientations.
constexpr Row bothUpTo(double share, double width, double height)
{
    // The one share serves both sides, each with its own cap: (0.9, 500, 800) in a 400 x 1000
    // window gives 360 x 800.
    return both(shareUpTo(share, width), shareUpTo(share, height));
}

// The enum value is stored only so that inOrder() can compare it with the position; lookups go by
// index.
struct Entry
{
    Dialog dialog;
    Row row;
};

// Rows in the enum's order (checked below), one per dialog.
constexpr std::array<Entry, DialogCount> kRows{{
    {Shared, {}},
    {AcLandscape, {std::nullopt, Frame{fixed(600), fixed(300)}}},
    {AcEdit, bothUpTo(1, 300, 500)},
    {AddAcRemote, both(300, 800)},
    {AddAcRemoteButton, both(300, 800)},
    {AddIrRemote, bothUpTo(0.9, 500, 800)},
    {AddRfRemote, bothUpTo(0.9, 500, 800)},
    {ApplicationSettings, both(400, 200)},
    {BluetoothRequest, both(350, 300)},
    {Boards, both(500, 800)},
    {CodePad, both(500, 600)},
    {ColorPicker, both(300, 500)},
    {DoorLock, both(shareUpTo(0.9, 400), shareUpTo(0.8, 500))},
    {FindBoard, bothUpTo(1, 400, 800)},
    {Gsm, both(400, 900)},
    {Help, bothUpTo(1, 350, 500)},
    {Inbox, bothUpTo(1, 400, 800)},
    {IrBrandTester, both(300, 500)},
    {IrCopyRemote, bothUpTo(1, 400, 800)},
    {IrRemoteBrandSelector, bothUpTo(0.9, 500, 800)},
    {IrRowSetting, bothUpTo(1, 300, 800)},
    {ItemSelector, both(shareUpTo(0.5, 400), shareUpTo(0.8, 800))},
    {ItemViewSelector, both(400, 500)},
    {Logger, both(300, 800)},
    {ManualConnection, bothUpTo(0.9, 500, 300)},
    {Message, bothUpTo(1, 400, 600)},
    {MobilePad, both(500, 600)},
    {MultiMeter, both(400, 500)},
    {MusicSdFolder, both(150, 150)},
    {PackageDatabase, both(400, 600)},
    {PackageManager, both(400, 600)},
    // Its height is the dialog's: a bar and three rows of buttons.
    {PixelRange, both(fixed(600), given())},
    {ProgramList, bothUpTo(1, 350, 600)},
    {ProgramRecord, both(shareUpTo(0.9, 420), fixed(0))},
    {Power, both(shareUpTo(0.5, 400), shareUpTo(0.8, 800))},
    {RangeMeter, both(500, 500)},
    {RegionColor, both(400, 500)},
    {RemoteActions, both(200, 200)},
    {RemoteEditor, bothUpTo(0.9, 450, 700)},
    {RemoteIconSelector, bothUpTo(0.9, 400, 600)},
    {RemoteLayoutSelector, bothUpTo(0.9, 400, 900)},
    {RemoteName, both(shareUpTo(0.9, 500), fixed(200))},
    {RemoteButtonEdit, both(300, 400)},
    {ScheduleState, both(share(0.9), share(0.95))},
    {ScheduleTime, both(share(0.9), share(0.95))},
    {Security, both(shareUpTo(0.9, 500), share(0.9))},
    {SecurityLog, both(shareUpTo(0.9, 500), share(0.9))},
    {SecurityLogin, both(500, 600)},
    {SecurityRecover, both(500, 600)},
    {SecurityRemoteAdd, bothUpTo(1, 250, 350)},
    {StairConfig, both(350, 400)},
    {Thermostat, both(share(0.95), share(0.95))},
    {ThPicker, both(300, 400)},
    {TouchPanel, both(450, 800)},
    {ZelLightPicker, both(shareUpTo(0.8, 500), shareUpTo(0.5, 500))},
    {ZoneBluetooth, bothUpTo(1, 400, 800)},
    {ZoneSync, both(300, 400)},
    {ZoneVolume, both(500, 350)},
    {StructureFloor, bothUpTo(1, 350, 260)}, // with room for the plan row
    {StructureRegion, bothUpTo(1, 400, 400)},
    {StructureItem, bothUpTo(1, 350, 320)},
    {CameraAdd, bothUpTo(0.8, 350, 650)},
    {CameraToRegion, bothUpTo(0.8, 350, 350)},
    {MusicUploading, bothUpTo(1, 400, 800)},
    {MusicPlaying, bothUpTo(1, 1000, 800)},
    {MusicEditPlaylist, bothUpTo(0.9, 450, 250)},
    {MusicSongPlaylists, bothUpTo(0.9, 450, 500)},
    // The catalogue's collections span most of the window: their header
    // card is as wide as it.
    {MusicAlbum, both(shareUpTo(0.95, 1300), share(0.9))},
    {MusicArtist, both(shareUpTo(0.95, 1300), share(0.9))},
    {MusicPlaylist, both(shareUpTo(0.95, 1300), share(0.9))},
}};

// Also catches a forgotten row: the array has DialogCount entries, so a missing one leaves a
// zeroed entry at the end, whose dialog reads Shared and differs from its index.
constexpr bool inOrder()
{
    for (int i = 0; i < DialogCount; ++i)
        if (kRows[i].dialog != i)
            return false;
    return true;
}
static_assert(inOrder(), "a row out of the enum's order");

} // namespace

double Length::of(double window, double givenLength) const
{
    switch (rule) {
    case Rule::Fixed:
        return pixels;
    case Rule::Share:
        return share * window;
    case Rule::ShareUpTo:
        // With a share of 0.9 and a cap of 400, a 300 pixel window gives 270 and a 600 pixel
        // window gives 400.
        return std::min(share * window, pixels);
    case Rule::Given:
        // Passed through without a cap. A dialog with such a length has to hand in its size for
        // the orientation, since an unset QSizeF has lengths of -1.
        return givenLength;
    }
    return pixels;
}

QSizeF Frame::of(QSizeF window, QSizeF givenSize) const
{
    return {width.of(window.width(), givenSize.width()), height.of(window.height(), givenSize.height())};
}

const Row &row(Dialog dialog)
{
    // A value outside the table, DialogCount included, falls back to the empty Shared row and so
    // to the shared frame.
    return kRows[dialog >= 0 && dialog < DialogCount ? dialog : Shared].row;
}

// AcLandscape shows both ways: a landscape window gets its 600 x 300, while a 400 x 800 portrait
// window finds no frame in the row and, with no size handed in, gets the shared 380 x 680.
QSizeF frame(Dialog dialog, QSizeF window, QSizeF portraitSize, QSizeF landscapeSize)
{
    const bool landscape = DialogSize::isLandscape(window);
    const Row &r = row(dialog);
    const std::optional<Frame> &own = landscape ? r.landscape : r.portrait;
    const QSizeF given = landscape ? landscapeSize : portraitSize;
    if (own)
        return own->of(window, given);
    // A default QSizeF is invalid and becomes "no size", while a height of 0 is still valid and
    // keeps its meaning of content height.
    auto valid = [](QSizeF s) { return s.isValid() ? std::optional<QSizeF>(s) : std::nullopt; };
    return DialogSize::frame(window, valid(portraitSize), valid(landscapeSize));
}

} // namespace DialogSizes

// The table of each dialog's own size: every row at small and large
// windows in both orientations (positive, within its caps), the pixels each
// dialog had when its numbers sat in its own file, and how a row, the
// dialog's own size and the shared frame give way to one another.

#include "widgets/dialog_size.h"
#include "widgets/dialog_sizes.h"

#include <QMetaEnum>
#include <QTest>

using DialogSizes::Dialog;
using Rule = DialogSizes::Length::Rule;

namespace {

// A length of a row in a window that long, against its rule.
QString checkLength(const DialogSizes::Length &l, double window, double value, bool height)
{
    // An empty string means the length obeys its rule; otherwise the text says what was expected
    // and what came. The switch has no default, so a compiler that warns about unhandled
    // enumerators will point here when a rule is added.
    switch (l.rule) {
    case Rule::Fixed:
        if (value != l.pixels)
            return QStringLiteral("fixed %1, got %2").arg(l.pixels).arg(value);
        // Written as !(value > 0) so that a NaN is refused as well. Zero passes only for a height.
        if (!(value > 0) && !(height && value == 0)) // height 0: as high as the content
            return QStringLiteral("not positive: %1").arg(value);
        return {};
    case Rule::Share:
        // The share must lie above 0 and at most at 1. The comparison is exact because the same
        // product is formed here, so the table's code must multiply without rounding to whole
        // pixels.
        if (!(l.share > 0 && l.share <= 1) || value != l.share * window || !(value > 0))
            return QStringLiteral("share %1 of %2, got %3").arg(l.share).arg(window).arg(value);
        return {};
    case Rule::ShareUpTo:
        if (!(l.share > 0 && l.share <= 1) || !(l.pixels > 0))
            return QStringLiteral("share %1 up to %2").arg(l.share).arg(l.pixels);
        // The value must not exceed either bound and must equal one of them, which makes it the
        // smaller of the two. A share of 0.9 up to 500 has to give 324 in a window of 360, and 500
        // in a window of 1280.
        if (value > l.pixels || value > l.share * window || !(value > 0)
            || (value != l.pixels && value != l.share * window))
            return QStringLiteral("share %1 of %2 up to %3, got %4").arg(l.share).arg(window).arg(l.pixels).arg(value);
        return {};
    // The row holds no number to check against. everyRow() compares such a length with the size it
    // handed in.
    case Rule::Given:
        return {};
    }
    // Reached only when the rule holds a value outside the four cases.
    return QStringLiteral("no rule");
}

// Looks the name up through the enum's meta-object, so Dialog has to be registered with Qt. A
// value without a key gives an empty name.
QString rowName(int d) { return QString::fromLatin1(QMetaEnum::fromType<Dialog>().valueToKey(d)); }

} // namespace

// Three tests look at DialogSizes::frame() from different sides. everyRow() checks the result
// against the rule stored in the row, samePixels() against fixed numbers, so a changed row that
// still follows its own rule is caught there, and givingWay() checks which source wins when a row,
// the dialog's own size and the shared frame compete. A new dialog is picked up by everyRow() by
// itself but needs its pixels pinned by hand.
class TestDialogSizes : public QObject
{
    Q_OBJECT

private slots:
    void everyRow_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QSizeF>("window");
        // Two sizes, each also turned by 90 degrees, so both frames of a row get used, at a small
        // and at a large window.
        const QSizeF windows[] = {{360, 640}, {640, 360}, {1080, 1920}, {1920, 1080}};
        // Shared has no row of its own and is left out by starting one past it. DialogCount is the
        // end marker, so a dialog must be added between the two to be tested.
        for (int d = DialogSizes::Shared + 1; d < DialogSizes::DialogCount; ++d)
            for (const QSizeF &w : windows)
                QTest::addRow("%s %gx%g", qPrintable(rowName(d)), w.width(), w.height()) << d << w;
    }

    void everyRow()
    {
        QFETCH(int, dialog);
        QFETCH(QSizeF, window);
        const DialogSizes::Row &row = DialogSizes::row(Dialog(dialog));
        // A row with neither frame would have no effect, since both orientations would fall
        // through to the dialog's own size.
        QVERIFY2(row.portrait || row.landscape, "a row with no frame");
        // Asks the same function as the shared frame does, so that test and rules cannot disagree
        // about a square window.
        const bool landscape = DialogSize::isLandscape(window);
        const std::optional<DialogSizes::Frame> &frame = landscape ? row.landscape : row.portrait;
        // A row may leave one orientation out. There is then no rule to check the result against,
        // and givingWay() covers what happens instead.
        if (!frame)
            return; // the dialog's own size, from Metrics
        // Width and height differ, so a mix-up of the two would show. The same size is handed in
        // for both orientations because this test is not about choosing between them.
        const QSizeF own(77, 233); // what a dialog would hand in for a given() length
        const QSizeF size = DialogSizes::frame(Dialog(dialog), window, own, own);
        // The last argument is false for the width, so a width of 0 fails, while a height of 0 is
        // let through in the second call.
        const QString w = checkLength(frame->width, window.width(), size.width(), false);
        QVERIFY2(w.isEmpty(), qPrintable(QStringLiteral("width: ") + w));
        const QString h = checkLength(frame->height, window.height(), size.height(), true);
        QVERIFY2(h.isEmpty(), qPrintable(QStringLiteral("height: ") + h));
        // checkLength() lets a given length pass unseen, so it is compared here with what was
        // handed in.
        if (frame->width.rule == Rule::Given)
            QCOMPARE(size.width(), own.width());
        if (frame->height.rule == Rule::Given)
            QCOMPARE(size.height(), own.height());
    }

    // The pixels each dialog had before its size moved into the table.
    void samePixels_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QSizeF>("expected");
        // Adds one row named after the dialog and the window, which keeps the names apart when a
        // dialog is pinned at several windows. The first size is the window, the second the
        // expected result.
        auto pin = [](const char *name, Dialog d, QSizeF window, QSizeF expected) {
            QTest::addRow("%s %gx%g", name, window.width(), window.height()) << int(d) << window << expected;
        };
        // The same 300 x 500 at both windows shows fixed lengths. Most dialogs are pinned at a
        // large and a small window, because one size alone could not tell a fixed length from a
        // share that has met its limit.
        pin("AcEdit", DialogSizes::AcEdit, {1280, 800}, {300, 500});
        pin("AcEdit", DialogSizes::AcEdit, {360, 640}, {300, 500});
        // Pinned in landscape only: its row has no portrait frame.
        pin("AcLandscape", DialogSizes::AcLandscape, {1280, 800}, {600, 300});
        pin("AddAcRemote", DialogSizes::AddAcRemote, {1280, 800}, {300, 800});
        // A fixed length is not cut to the window: 800 high stays 800 although the window has only
        // 640.
        pin("AddAcRemote", DialogSizes::AddAcRemote, {360, 640}, {300, 800});
        pin("AddAcRemoteButton", DialogSizes::AddAcRemoteButton, {1280, 800}, {300, 800});
        pin("AddAcRemoteButton", DialogSizes::AddAcRemoteButton, {360, 640}, {300, 800});
        // At 1280 wide 0.9 would be 1152, so the limit of 500 holds, while the height is 0.9 * 800
        // = 720. At 360 x 640 both are plain shares, 324 and 576.
        pin("AddIrRemote", DialogSizes::AddIrRemote, {1280, 800}, {500, 720});
        pin("AddIrRemote", DialogSizes::AddIrRemote, {360, 640}, {324, 576});
        pin("AddRfRemote", DialogSizes::AddRfRemote, {1280, 800}, {500, 720});
        pin("AddRfRemote", DialogSizes::AddRfRemote, {360, 640}, {324, 576});
        pin("ApplicationSettings", DialogSizes::ApplicationSettings, {1280, 800}, {400, 200});
        pin("ApplicationSettings", DialogSizes::ApplicationSettings, {360, 640}, {400, 200});
        pin("BluetoothRequest", DialogSizes::BluetoothRequest, {1280, 800}, {350, 300});
        pin("BluetoothRequest", DialogSizes::BluetoothRequest, {360, 640}, {350, 300});
        pin("CodePad", DialogSizes::CodePad, {1280, 800}, {500, 600});
        pin("CodePad", DialogSizes::CodePad, {360, 640}, {500, 600});
        pin("ColorPicker", DialogSizes::ColorPicker, {1280, 800}, {300, 500});
        pin("ColorPicker", DialogSizes::ColorPicker, {360, 640}, {300, 500});
        pin("DoorLock", DialogSizes::DoorLock, {1280, 800}, {400, 500});
        // Width and height follow separate rules: the width shrinks to 0.9 * 360 = 324 while the
        // height stays at 500.
        pin("DoorLock", DialogSizes::DoorLock, {360, 640}, {324, 500});
        pin("Gsm", DialogSizes::Gsm, {1280, 800}, {400, 900});
        pin("Gsm", DialogSizes::Gsm, {360, 640}, {400, 900});
        pin("Help", DialogSizes::Help, {1280, 800}, {350, 500});
        pin("Help", DialogSizes::Help, {360, 640}, {350, 500});
        pin("Inbox", DialogSizes::Inbox, {1280, 800}, {400, 800});
        // Here the share is the whole window, so the dialog fills a small one completely and stops
        // at 400 wide in a large one.
        pin("Inbox", DialogSizes::Inbox, {360, 640}, {360, 640});
        pin("IrBrandTester", DialogSizes::IrBrandTester, {1280, 800}, {300, 500});
        pin("IrBrandTester", DialogSizes::IrBrandTester, {360, 640}, {300, 500});
        pin("IrCopyRemote", DialogSizes::IrCopyRemote, {1280, 800}, {400, 800});
        pin("IrCopyRemote", DialogSizes::IrCopyRemote, {360, 640}, {360, 640});
        pin("IrRemoteBrandSelector", DialogSizes::IrRemoteBrandSelector, {1280, 800}, {500, 720});
        pin("IrRemoteBrandSelector", DialogSizes::IrRemoteBrandSelector, {360, 640}, {324, 576});
        pin("IrRowSetting", DialogSizes::IrRowSetting, {1280, 800}, {300, 800});
        pin("IrRowSetting", DialogSizes::IrRowSetting, {360, 640}, {300, 640});
        pin("ItemSelector", DialogSizes::ItemSelector, {1280, 800}, {400, 640});
        // Half the width, 180, and 0.8 of the height, 512. In the large window half would be 640,
        // and the limit of 400 applies.
        pin("ItemSelector", DialogSizes::ItemSelector, {360, 640}, {180, 512});
        pin("ItemViewSelector", DialogSizes::ItemViewSelector, {1280, 800}, {400, 500});
        pin("ItemViewSelector", DialogSizes::ItemViewSelector, {360, 640}, {400, 500});
        pin("Logger", DialogSizes::Logger, {1280, 800}, {300, 800});
        pin("Logger", DialogSizes::Logger, {360, 640}, {300, 800});
        pin("Message", DialogSizes::Message, {1280, 800}, {400, 600});
        pin("Message", DialogSizes::Message, {360, 640}, {360, 600});
        pin("MobilePad", DialogSizes::MobilePad, {1280, 800}, {500, 600});
        pin("MobilePad", DialogSizes::MobilePad, {360, 640}, {500, 600});
        pin("MultiMeter", DialogSizes::MultiMeter, {1280, 800}, {400, 500});
        pin("MultiMeter", DialogSizes::MultiMeter, {360, 640}, {400, 500});
        // 232 is not in the row: it is the height that samePixels() hands in as the dialog's own.
        pin("PixelRange", DialogSizes::PixelRange, {1280, 800}, {600, 232});
        pin("PixelRange", DialogSizes::PixelRange, {360, 640}, {600, 232});
        pin("Power", DialogSizes::Power, {1280, 800}, {400, 640});
        pin("Power", DialogSizes::Power, {360, 640}, {180, 512});
        pin("RangeMeter", DialogSizes::RangeMeter, {1280, 800}, {500, 500});
        pin("RangeMeter", DialogSizes::RangeMeter, {360, 640}, {500, 500});
        pin("RegionColor", DialogSizes::RegionColor, {1280, 800}, {400, 500});
        pin("RegionColor", DialogSizes::RegionColor, {360, 640}, {400, 500});
        pin("RemoteActions", DialogSizes::RemoteActions, {1280, 800}, {200, 200});
        pin("RemoteActions", DialogSizes::RemoteActions, {360, 640}, {200, 200});
        pin("RemoteButtonEdit", DialogSizes::RemoteButtonEdit, {1280, 800}, {300, 400});
        pin("RemoteButtonEdit", DialogSizes::RemoteButtonEdit, {360, 640}, {300, 400});
        // The height is limited too: 0.9 * 800 = 720 is cut to 700, and the small window gives 0.9
        // * 640 = 576.
        pin("RemoteEditor", DialogSizes::RemoteEditor, {1280, 800}, {450, 700});
        pin("RemoteEditor", DialogSizes::RemoteEditor, {360, 640}, {324, 576});
        pin("RemoteIconSelector", DialogSizes::RemoteIconSelector, {1280, 800}, {400, 600});
        pin("RemoteIconSelector", DialogSizes::RemoteIconSelector, {360, 640}, {324, 576});
        pin("RemoteLayoutSelector", DialogSizes::RemoteLayoutSelector, {1280, 800}, {400, 720});
        pin("RemoteLayoutSelector", DialogSizes::RemoteLayoutSelector, {360, 640}, {324, 576});
        pin("RemoteName", DialogSizes::RemoteName, {1280, 800}, {500, 200});
        pin("RemoteName", DialogSizes::RemoteName, {360, 640}, {324, 200});
        // No limit applies at this window: 0.9 * 1280 = 1152 and 0.95 * 800 = 760.
        pin("ScheduleState", DialogSizes::ScheduleState, {1280, 800}, {1152, 760});
        pin("ScheduleState", DialogSizes::ScheduleState, {360, 640}, {324, 608});
        pin("ScheduleTime", DialogSizes::ScheduleTime, {1280, 800}, {1152, 760});
        pin("ScheduleTime", DialogSizes::ScheduleTime, {360, 640}, {324, 608});
        pin("Security", DialogSizes::Security, {1280, 800}, {500, 720});
        pin("Security", DialogSizes::Security, {360, 640}, {324, 576});
        pin("SecurityLog", DialogSizes::SecurityLog, {1280, 800}, {500, 720});
        pin("SecurityLog", DialogSizes::SecurityLog, {360, 640}, {324, 576});
        pin("SecurityLogin", DialogSizes::SecurityLogin, {1280, 800}, {500, 600});
        pin("SecurityLogin", DialogSizes::SecurityLogin, {360, 640}, {500, 600});
        pin("SecurityRecover", DialogSizes::SecurityRecover, {1280, 800}, {500, 600});
        pin("SecurityRecover", DialogSizes::SecurityRecover, {360, 640}, {500, 600});
        pin("SecurityRemoteAdd", DialogSizes::SecurityRemoteAdd, {1280, 800}, {250, 350});
        pin("SecurityRemoteAdd", DialogSizes::SecurityRemoteAdd, {360, 640}, {250, 350});
        pin("StairConfig", DialogSizes::StairConfig, {1280, 800}, {350, 400});
        pin("StairConfig", DialogSizes::StairConfig, {360, 640}, {350, 400});
        pin("ThPicker", DialogSizes::ThPicker, {1280, 800}, {300, 400});
        pin("ThPicker", DialogSizes::ThPicker, {360, 640}, {300, 400});
        // Takes 0.95 both ways, 1216 and 760, and on the small window 342 and 608.
        pin("Thermostat", DialogSizes::Thermostat, {1280, 800}, {1216, 760});
        pin("Thermostat", DialogSizes::Thermostat, {360, 640}, {342, 608});
        pin("TouchPanel", DialogSizes::TouchPanel, {1280, 800}, {450, 800});
        pin("TouchPanel", DialogSizes::TouchPanel, {360, 640}, {450, 800});
        pin("ProgramList", DialogSizes::ProgramList, {1280, 800}, {350, 600});
        // Uses a smaller window than most rows: at 360 x 640 both limits, 350 and 600, would still
        // hold and the shares would not be seen.
        pin("ProgramList", DialogSizes::ProgramList, {320, 480}, {320, 480});
        // A height of 0 is the marker for as high as the content, and it stays 0 whatever the
        // window.
        pin("ProgramRecord", DialogSizes::ProgramRecord, {1280, 800}, {420, 0});
        pin("ProgramRecord", DialogSizes::ProgramRecord, {360, 640}, {324, 0});
        // 400 is half of 800 and 320 half of 640, while the width is 0.8 * 360 = 288 on the small
        // window and held at 500 on the large one.
        pin("ZelLightPicker", DialogSizes::ZelLightPicker, {1280, 800}, {500, 400});
        pin("ZelLightPicker", DialogSizes::ZelLightPicker, {360, 640}, {288, 320});
        pin("StructureFloor", DialogSizes::StructureFloor, {1280, 800}, {350, 260});
        // The window is smaller than 350 x 260 in both directions, so the dialog takes exactly its
        // size.
        pin("StructureFloor", DialogSizes::StructureFloor, {300, 150}, {300, 150});
        pin("StructureRegion", DialogSizes::StructureRegion, {1280, 800}, {400, 400});
        pin("StructureRegion", DialogSizes::StructureRegion, {360, 640}, {360, 400});
        pin("StructureItem", DialogSizes::StructureItem, {1280, 800}, {350, 320});
        pin("StructureItem", DialogSizes::StructureItem, {300, 640}, {300, 320});
        pin("CameraAdd", DialogSizes::CameraAdd, {1280, 800}, {350, 640});
        pin("CameraAdd", DialogSizes::CameraAdd, {360, 640}, {288, 512});
        pin("CameraToRegion", DialogSizes::CameraToRegion, {1280, 800}, {350, 350});
        // A window only 400 high is needed to get under the limit: 0.8 * 400 = 320, where 640
        // would still give 350.
        pin("CameraToRegion", DialogSizes::CameraToRegion, {360, 400}, {288, 320});
        // At 900 high the limit of 800 shows. A window of 800 could not tell it from the full
        // height.
        pin("MusicPlaying", DialogSizes::MusicPlaying, {1280, 900}, {1000, 800});
        pin("MusicPlaying", DialogSizes::MusicPlaying, {600, 700}, {600, 700});
        pin("MusicAlbum", DialogSizes::MusicAlbum, {1280, 800}, {1216, 720});
        // 0.95 * 1920 = 1824 is cut to 1300, and the height is 0.9 * 1080 = 972.
        pin("MusicArtist", DialogSizes::MusicArtist, {1920, 1080}, {1300, 972});
        pin("MusicPlaylist", DialogSizes::MusicPlaylist, {360, 640}, {342, 576});
    }

    void samePixels()
    {
        QFETCH(int, dialog);
        QFETCH(QSizeF, window);
        QFETCH(QSizeF, expected);
        // The pixel range picker works its height out itself.
        const QSizeF own(0, 232);
        // The own size is handed in for each dialog, but only a given length reads it, so the
        // others must come out unaffected. QSizeF compares with a small tolerance, which absorbs
        // the rounding of products such as 0.9 * 360.
        QCOMPARE(DialogSizes::frame(Dialog(dialog), window, own, own), expected);
    }

    // The order of precedence is the row's frame for the window's orientation, then the dialog's
    // own size for that orientation, then the shared frame. The rows go through it one missing
    // piece at a time.
    void givingWay_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QSizeF>("portrait");
        QTest::addColumn<QSizeF>("landscape");
        QTest::addColumn<QSizeF>("expected");
        // A default QSizeF is (-1, -1) and therefore invalid, which stands for a size the dialog
        // does not have.
        const QSizeF none;
        QTest::newRow("no row, no size: shared landscape")
            << int(DialogSizes::Shared) << QSizeF(1920, 1080) << none << none << QSizeF(1000, 800);
        QTest::newRow("no row, no size: shared portrait")
            << int(DialogSizes::Shared) << QSizeF(600, 900) << none << none << QSizeF(570, 765);
        QTest::newRow("no row: the dialog's own")
            << int(DialogSizes::Shared) << QSizeF(600, 900) << QSizeF(300, 120) << none << QSizeF(300, 120);
        // The dialog offers 300 x 120, but its row has a portrait frame, so the row's 400 x 500
        // wins.
        QTest::newRow("the row before the dialog's own")
            << int(DialogSizes::MultiMeter) << QSizeF(600, 900) << QSizeF(300, 120) << none << QSizeF(400, 500);
        QTest::newRow("a row without portrait: the dialog's own")
            << int(DialogSizes::AcLandscape) << QSizeF(600, 900) << QSizeF(300, 500) << none << QSizeF(300, 500);
        // With neither a portrait frame nor an own size the result is the shared 0.95 * 600 = 570
        // and 0.85 * 900 = 765.
        QTest::newRow("a row without portrait, no size: shared")
            << int(DialogSizes::AcLandscape) << QSizeF(600, 900) << none << none << QSizeF(570, 765);
        QTest::newRow("its landscape")
            << int(DialogSizes::AcLandscape) << QSizeF(1280, 800) << QSizeF(300, 500) << none << QSizeF(600, 300);
        // Only the height is taken from outside: the width of 600 comes from the row. The heights
        // 10 and 20 differ to show that a landscape window reads the landscape size.
        QTest::newRow("a given height from the orientation's size")
            << int(DialogSizes::PixelRange) << QSizeF(1280, 800) << QSizeF(0, 10) << QSizeF(0, 20) << QSizeF(600, 20);
        // A number past the end must be recognised before the table is indexed, and it then gets
        // the shared frame like Shared does.
        QTest::newRow("a row out of range is no row")
            << int(DialogSizes::DialogCount) + 3 << QSizeF(600, 900) << none << none << QSizeF(570, 765);
    }

    void givingWay()
    {
        QFETCH(int, dialog);
        QFETCH(QSizeF, window);
        QFETCH(QSizeF, portrait);
        QFETCH(QSizeF, landscape);
        QFETCH(QSizeF, expected);
        // The two sizes go in as plain QSizeF, with an invalid one meaning not given, whereas
        // DialogSize::frame() takes optionals.
        QCOMPARE(DialogSizes::frame(Dialog(dialog), window, portrait, landscape), expected);
    }
};

// The slots only work with numbers and the enum's meta-object, so no application object is needed.
QTEST_APPLESS_MAIN(TestDialogSizes)
#include "tst_dialog_sizes.moc"

#pragma once
// The rows of the text table; read only by AppLocalizations.

#include <cstddef>

struct AppLocalizationsRow
{
    const char *key; // lowerCamelCase, after the text's meaning
    const char *fa;  // always present
    // Always present. On a row shown in Persian in every language it is only
    // the meaning, for translators, and is never shown.
    const char *en;
    const char *ar;  // nullptr: Arabic answers in English (or Persian, below)
    // The client shows this text in Persian whatever the language.
    bool persianEverywhere;
};

// One chunk of rows per area of the client, so that areas grow their texts
// apart. Every chunk is listed in appLocalizationsTable() (in
// app_localizations_table.cpp); a key must appear in one chunk only.
struct AppLocalizationsChunk
{
    const AppLocalizationsRow *rows;
    std::size_t count;
};

template <std::size_t N>
constexpr AppLocalizationsChunk appLocalizationsChunk(const AppLocalizationsRow (&rows)[N])
{
    return {rows, N};
}

// The chunks, one function per area (each defined in its own
// app_localizations_table_<area>.cpp; an area without texts yet answers {}).
AppLocalizationsChunk appLocalizationsShell();        // start pages, sign-in, building list
AppLocalizationsChunk appLocalizationsShellPages();   // local files, help, tickets, utilities
AppLocalizationsChunk appLocalizationsSession();      // board session and building log
AppLocalizationsChunk appLocalizationsDialogs();      // dialog and tile frames, pickers
AppLocalizationsChunk appLocalizationsLighting();     // lights and presence sensors
AppLocalizationsChunk appLocalizationsBuildingPage(); // building page and region tiles
AppLocalizationsChunk appLocalizationsBluetooth();    // Bluetooth pairing requests
AppLocalizationsChunk appLocalizationsPickers();      // keypad pads, week view, colour pickers
AppLocalizationsChunk appLocalizationsMessages();     // messages, inbox, help list, log dialogs
AppLocalizationsChunk appLocalizationsTickets();      // ticket bubble, guest requests, notifications
AppLocalizationsChunk appLocalizationsOutlet();       // sockets, shutters, doors, fan coils, transfer switch
AppLocalizationsChunk appLocalizationsMeter();        // meters, voltage manager, GSM module
AppLocalizationsChunk appLocalizationsDimmer();       // dimmers, fans, switched light dialog, schedules
AppLocalizationsChunk appLocalizationsRegion();       // region dialog, group tile, colour and item selectors
AppLocalizationsChunk appLocalizationsColour();       // colour and tunable-white lights
AppLocalizationsChunk appLocalizationsKeys();         // board keys, keyboard navigation
AppLocalizationsChunk appLocalizationsDrawer();       // drawer, quick-access bar, main menu
AppLocalizationsChunk appLocalizationsClimate();      // thermostats, controllers, coolers, touch-key panels
AppLocalizationsChunk appLocalizationsPixel();        // LED strips, light programs, stair lighting
AppLocalizationsChunk appLocalizationsAlarm();        // alarm panel and its dialogs
AppLocalizationsChunk appLocalizationsTouchPanel();   // wall touch panels: registration, access dialog
AppLocalizationsChunk appLocalizationsRemotes();      // IR/radio remotes: list, tiles, key pad, learning
AppLocalizationsChunk appLocalizationsAirConditioner(); // air conditioners by remote: control, button learning
AppLocalizationsChunk appLocalizationsRemoteEditor(); // remote editor, rows, layouts, copies, presets
AppLocalizationsChunk appLocalizationsRemoteCodes();  // remote-code database: adding, brand tester, AC brand editor
AppLocalizationsChunk appLocalizationsRepeat();       // program repetition rule dialog, Persian date picker
AppLocalizationsChunk appLocalizationsScenes();       // scene list, scene edit dialog, scene mode
AppLocalizationsChunk appLocalizationsLocalMusic();   // music of this computer, upload queue, card names
AppLocalizationsChunk appLocalizationsCatalogueDialogs(); // album, artist and playlist dialogs
AppLocalizationsChunk appLocalizationsZoneSound();    // volume sheet, Bluetooth settings, synchronised playing
AppLocalizationsChunk appLocalizationsMusicPage();    // music page frame, its openers, region music buttons
AppLocalizationsChunk appLocalizationsMusicPlaying(); // play bar, now-playing dialog
AppLocalizationsChunk appLocalizationsBuildingSettings(); // settings dialog, users, create-user, guests
AppLocalizationsChunk appLocalizationsMainBoard();    // main board Wi-Fi, clock, location tabs
AppLocalizationsChunk appLocalizationsPrograms();     // program descriptions: conditions, actions, run states, repetition
AppLocalizationsChunk appLocalizationsProgramViews(); // program list, editor, kind selectors
AppLocalizationsChunk appLocalizationsMusic();        // music players, music page, catalogue
AppLocalizationsChunk appLocalizationsMusicCatalogue(); // catalogue tabs, cards, sort picker, follow
AppLocalizationsChunk appLocalizationsProgramConditions(); // per-kind trigger and condition dialogs
AppLocalizationsChunk appLocalizationsProgramActions(); // action dialogs, music-step editor and pickers
AppLocalizationsChunk appLocalizationsMusicSd();      // music page SD-card storage, music-step folder dialog
AppLocalizationsChunk appLocalizationsBoards();       // boards, board Wi-Fi, finding boards, packages
AppLocalizationsChunk appLocalizationsStructure();    // structure editor, camera tab and dialogs, camera views
AppLocalizationsChunk appLocalizationsCatalogueLists(); // catalogue search, playlists tab, playlist dialogs

// Every row of every chunk, in chunk order.
struct AppLocalizationsTable
{
    const AppLocalizationsChunk *chunks;
    std::size_t count;
};
AppLocalizationsTable appLocalizationsTable();

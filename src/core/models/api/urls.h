/*
 * Declares the endpoint list once, as a macro that takes another macro and applies it to each row.
 * The Urls enum below and the lookup table behind the urls functions both expand from it, so the
 * two stay in step without hand-kept numbering. A request is put together from host(server(url),
 * settings), path(url) and methodName(method(url)). Adding an endpoint means adding one row; the
 * enum value, its name and its lookups follow from it.
 */
#pragma once
// The endpoints of the maker's cloud: path, server and the method that
// ApiManager::download uses. Every value lives on the main server with POST
// unless its row says otherwise.

#include <QString>

#include <optional>
#include <vector>

// A forward declaration is enough because host() only takes a reference. Code that calls host()
// with its own settings object needs the full class from constants/app_config.h.
class AppConfig;

// The two REST servers; their base addresses ("https://host[:port]") are the
// settings "mainServer" and "secondServer".
enum class Servers { Quorvel, kq };

// Index order matters (0 POST, 1 GET, 2 DELETE, 3 PATCH).
enum class UrlMethod { post, get, delete_, patch };

// X(value, path, server, method)
#define QUORVEL_URLS(X)                                                                            \
    X(checkPhone, "/api/newCheckPhone", Quorvel, post)                                             \
    X(login, "/api/mobileLogin", Quorvel, post)                                                    \
    X(loginGuest, "/api/guest/login", Quorvel, post)                                               \
    X(synchronization, "/api/synchronization", Quorvel, post)                                      \
    X(guestSynchronization, "/api/guest/synchronization", Quorvel, post)                           \
    X(getStatus, "/api/getStatus", Quorvel, post)                                                  \
    X(downloadConfig, "/api/downloadConfig", Quorvel, post)                                        \
    X(initDataCrm, "/api/initData", kq, post)                                                      \
    X(getUsers, "/api/building/getUsers", Quorvel, post)                                           \
    X(removeUser, "/api/building/removeUser", Quorvel, post)                                       \
    X(checkVersion, "/api/checkVersion", Quorvel, post)                                            \
    X(getEmployeeAccessTime, "/api/building/users/employeeAccessTime", Quorvel, post)              \
    X(displayImage, "api/building/floors/displayImage", Quorvel, get)                              \
    X(getHelpList, "/api/Helps/tagSearch", kq, post)                                               \
    X(tickets, "/api/tickets/index", kq, post)                                                     \
    X(getConversation, "/api/tickets/getConversation", kq, post)                                   \
    X(ticketAnswer, "/api/tickets/answer", kq, post)                                               \
    X(ticketDownload, "api/tickets/download", kq, post)                                            \
    X(getApiFileInDirectory, "/api/building/apiStorage/getFilesInDirectory", Quorvel, post)        \
    X(downloadApiFile, "/api/building/apiStorage/downloadFile", Quorvel, post)                     \
    X(saveToApiStorage, "/api/building/apiStorage/saveFile", Quorvel, post)                        \
    X(getRemotesVersion, "/api/remotes/getRemotesVersion", Quorvel, post)                          \
    X(downloadRemotes, "/api/remotes/downloadRemotes", Quorvel, post)                              \
    X(uploadRemotes, "/api/remotes/uploadRemotes", Quorvel, post)                                  \
    X(guestAdminConfirmation, "/api/building/guest/adminConfirmation", Quorvel, post)              \
    X(renameGroup, "/api/building/items/renameItemGroup", Quorvel, post)                           \
    X(renameItem, "/api/building/items/update", Quorvel, post)                                     \
    X(editGsm, "/api/building/items/gsm/update", Quorvel, post)                                    \
    X(editStair, "/api/building/items/stair/update", Quorvel, post)                                \
    X(editTouchPanel, "/api/building/items/touchPanel/update", Quorvel, post)                      \
    X(addSecurityUser, "/api/building/security/addUser", Quorvel, post)                            \
    X(setSecurityAdmin, "/api/building/security/makeAdmin", Quorvel, post)                         \
    X(deleteSecurityUser, "/api/building/security/deleteUser", Quorvel, post)                      \
    X(changeSecurityPassword, "/api/building/security/changePassword", Quorvel, post)              \
    X(changeSecurityPasswordVerification, "/api/building/security/changePasswordVerification",     \
      Quorvel, post)                                                                               \
    X(getIRDevices, "/api/remotes/getDevices", Quorvel, post)                                      \
    X(getIRBrands, "/api/remotes/getBrands", Quorvel, post)                                        \
    X(getIRFrames, "/api/remotes/getFrames", Quorvel, post)                                        \
    X(getIRButtons, "/api/remotes/getButtons", Quorvel, post)                                      \
    X(setIRBrand, "/api/remotes/setBrand", Quorvel, post)                                          \
    X(setIRFrame, "/api/remotes/setFrame", Quorvel, post)                                          \
    X(setIRButtons, "/api/remotes/setButtons", Quorvel, post)                                      \
    X(activeIREditingAccess, "/api/remotes/activeEditingAccess", Quorvel, post)                    \
    X(inactiveIREditingAccess, "/api/remotes/inactiveEditingAccess", Quorvel, post)                \
    X(getSongs, "/api/musicManager/songs/getSongs", Quorvel, post)                                 \
    X(likeSong, "/api/musicManager/songs/likeSong", Quorvel, post)                                 \
    X(getPlaylists, "/api/musicManager/playlists/getPlaylists", Quorvel, post)                     \
    X(createPlaylist, "/api/musicManager/playlists/createPlaylist", Quorvel, post)                 \
    X(deletePlaylist, "/api/musicManager/playlists/deletePlaylist", Quorvel, post)                 \
    X(addToPlaylist, "/api/musicManager/playlists/addToPlaylist", Quorvel, post)                   \
    X(removeFromPlaylist, "/api/musicManager/playlists/removeFromPlaylist", Quorvel, post)         \
    X(playlistFollowChanged, "/api/musicManager/playlists/followChanged", Quorvel, post)           \
    X(getArtists, "/api/musicManager/artists/getArtists", Quorvel, post)                           \
    X(artistFollowChanged, "/api/musicManager/artists/artistFollowChanged", Quorvel, post)         \
    X(getAlbums, "/api/musicManager/albums/getAlbums", Quorvel, post)                              \
    X(storeFloor, "/api/building/floors/store", Quorvel, post)                                     \
    X(storeRegion, "/api/building/regions/store", Quorvel, post)                                   \
    X(destroyRegion, "/api/building/regions/destroy", Quorvel, post)                               \
    X(editItem, "/api/building/items/moveItem", Quorvel, post)                                     \
    X(editProfile, "/api/user/editProfile", Quorvel, post)                                         \
    X(verifyEmail, "/api/user/verifyEmail", Quorvel, post)                                         \
    X(editBuilding, "/api/building/editBuilding", Quorvel, post)                                   \
    X(addUser, "/api/building/addUser", Quorvel, post)                                             \
    X(changeBuildingAdmin, "/api/building/changeBuildingAdmin", Quorvel, post)                     \
    X(changeBuildingAdminConfirmation, "/api/building/changeBuildingAdminConfirmation", Quorvel,  \
      post)                                                                                        \
    X(enableEmployeeAccess, "/api/building/users/activeEmployeeAccess", Quorvel, post)             \
    X(cancelEmployeeAccess, "/api/building/users/cancelEmployeeAccess", Quorvel, post)             \
    X(getQrCode, "/api/building/guest/getQrCode", Quorvel, post)                                   \
    X(getActiveSessions, "/api/building/guest/getActiveSession", Quorvel, post)                    \
    X(removeSession, "/api/building/guest/removeSession", Quorvel, post)                           \
    X(clearSessions, "/api/building/guest/clearSessions", Quorvel, post)                           \
    X(addCamera, "/api/building/cameras/store", Quorvel, post)                                     \
    X(removeCamera, "/api/building/cameras/removeCamera", Quorvel, post)                           \
    X(addCameraToRegion, "/api/building/cameras/addCameraToRegion", Quorvel, post)                 \
    X(removeCameraFromRegion, "/api/building/cameras/removeCameraFromRegion", Quorvel, post)       \
    X(information, "/api/information", Quorvel, post)                                              \
    X(deviceReservation, "/api/device/deviceReservation", Quorvel, post)                           \
    X(deviceReservationDetails, "/api/device/deviceReservationDetails", Quorvel, post)             \
    X(getVersionDefaultItemTypes, "/api/device/getVersionDefaultItemTypes", Quorvel, post)

// The values carry no explicit numbers, so they count from 0 in list order: checkPhone is 0, login
// is 1, loginGuest is 2. The table is indexed with these numbers, so no value may be given a
// number of its own here. Inserting or moving a row renumbers the ones after it. That does not
// disturb the table, which is rebuilt from the same list, but a number kept outside the program
// would then mean another endpoint; name() and fromName() give a form that survives reordering.
enum class Urls {
// Keeps the first argument of a row and drops the other three, so the login row becomes just
// "login,". The server and method words are not looked up here, which is why the list can write
// them without their enum names; the table's own row macro adds Servers:: and UrlMethod:: in
// front. The comma after the last value is allowed in an enum.
#define QUORVEL_URL_ENUM(value, path, server, method) value,
    // The helper macro is undefined right after this use, while QUORVEL_URLS stays defined because
    // the lookup table expands it a second time. A change to the number of arguments in a row must
    // be made in both helper macros.
    QUORVEL_URLS(QUORVEL_URL_ENUM)
#undef QUORVEL_URL_ENUM
};

namespace urls {

// The text comes back unchanged, and host() ends without a slash. Joining the two directly works
// for "/api/mobileLogin", but for displayImage and ticketDownload the caller has to put a "/"
// between them. Nothing is escaped and no query is added.
QString path(Urls url);       // as in the table (two have no leading "/")
// Gives the value to pass on to host(). The ticket endpoints, getHelpList and initDataCrm are on
// kq, so a request must ask here and not assume the main server.
Servers server(Urls url);
// displayImage is the one row with get; the others use post. Pass the result to methodName() for
// the text form.
UrlMethod method(Urls url);
// Made from the row's first word by the preprocessor, so it has the exact spelling of the enum
// value and changes when the value is renamed. fromName(name(url)) gives url back.
QString name(Urls url);       // the value's name, e.g. "checkPhone"
// The reverse of name(): compares the whole text, with case, against the rows in order. "login"
// gives Urls::login, while "Login", an empty text or a path such as "/api/mobileLogin" gives
// std::nullopt, so the caller must test the result before using it.
std::optional<Urls> fromName(const QString &name);
// Builds a new vector on each call, so the caller may change its copy freely; keep the result when
// it is needed repeatedly.
std::vector<Urls> all();      // every value in table order

// "https://host[:port]" of the server, from `settings`, without a trailing "/".
QString host(Servers server, const AppConfig &settings);
// The upper-case text for the request line. The enum value delete_ has its underscore because
// delete is a C++ keyword; the text is "DELETE" without it. A number outside the enum gives
// "POST".
QString methodName(UrlMethod method); // "POST", "GET", "DELETE", "PATCH"

} // namespace urls

import Quorvel

// The building list without its background work (no board logins, no
// synchronisation), so a render may keep the buildings' boards.
DashboardPage {
    backgroundWork: false
}

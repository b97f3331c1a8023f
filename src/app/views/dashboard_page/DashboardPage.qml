import Quorvel

PagePlaceholder {
    objectName: "DashboardPage"
    route: "/dashboard"
    pageName: "DashboardPage"
}

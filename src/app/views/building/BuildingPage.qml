import Quorvel

PagePlaceholder {
    objectName: "BuildingPage"
    route: "/building"
    pageName: "BuildingPage"
}

import Quorvel

PagePlaceholder {
    objectName: "TouchPanelRegistrationPage"
    route: "/tpRegistration"
    pageName: "TouchPanelRegistrationPage"
}

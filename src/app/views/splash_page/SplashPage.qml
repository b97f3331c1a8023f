import Quorvel

PagePlaceholder {
    objectName: "SplashPage"
    route: "/"
    pageName: "SplashPage"
}

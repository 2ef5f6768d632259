#include "frmMain.h"

#include "SorvaneVersion.h"

namespace Sorvane {

namespace {

// 7620 x 5655 twips at 15 twips to the pixel.
constexpr int InitialWidth = 508;
constexpr int InitialHeight = 377;

} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf8(Version::ProductName));
    resize(InitialWidth, InitialHeight);
}

} // namespace Sorvane

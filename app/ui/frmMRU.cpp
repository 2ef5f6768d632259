#include "frmMRU.h"

#include <algorithm>

#include <QTreeWidget>

#include "EventHandler.h"
#include "Paths.h"
#include "SorvaneVersion.h"
#include "frmMain.h"
#include "mdlComCtrl.h"
#include "mdlLibraryUI.h"
#include "project/MRU.h"
#include "project/mdlMain.h"
#include "settings/SettingsRegistry.h"
#include "ui_frmMRU.h"

namespace Sorvane {

namespace {

constexpr const char *ColumnsSection = "frmMRU\\lvw";
// One and two inches at 96 pixels to the inch.
constexpr int FileColumnWidth = 96;
constexpr int LocationColumnWidth = 192;

} // namespace

frmMRU::frmMRU(frmMain &owner) : QDialog(&owner), mOwner(owner), ui(new Ui::frmMRU) {
    ui->setupUi(this);
    ui->lvw->setColumnWidth(0, FileColumnWidth);
    ui->lvw->setColumnWidth(1, LocationColumnWidth);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmMRU::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmMRU::cmdCancel_Click);
    connect(ui->lvw, &QTreeWidget::itemDoubleClicked, this, &frmMRU::lvw_DblClick);
    Handle([this] { Form_Load(); });
}

frmMRU::~frmMRU() = default;

void frmMRU::Form_Load() {
    setWindowTitle(QString::fromUtf8(Version::ProductName));
    FillRows();
    LoadColumnWidths(*ui->lvw, GetSettingsRegistry(), ColumnsSection);
}

void frmMRU::FillRows() {
    // The row the user chose stays chosen when the command was backed out
    // of: Enter again does the same, never something the user did not pick.
    QTreeWidgetItem *chosen = ui->lvw->currentItem();
    const QString chosenKey = chosen ? chosen->data(0, Qt::UserRole).toString() : QString();
    const int chosenRow = chosen ? ui->lvw->indexOfTopLevelItem(chosen) : 0;
    ui->lvw->clear();
    AddRow(QStringLiteral("New"), QStringLiteral("New Project"), QString());
    AddRow(QStringLiteral("Open"), QStringLiteral("Other projects..."), QString());
    const MRU &mru = GetMRU();
    for (int n = 1; n <= mru.Count(); ++n) {
        const std::string &entry = mru.File(n);
        AddRow(QStringLiteral("MRU%1").arg(n),
               QString::fromStdString(Kelo::GetFileName(StripProjectExtension(entry))),
               QString::fromStdString(Kelo::GetFolder(entry)));
    }
    // OK always has a row to act on until the user clears the selection. A
    // project taken off the list leaves its place to the next one.
    QTreeWidgetItem *current = nullptr;
    for (int row = 0; row < ui->lvw->topLevelItemCount() && !current; ++row)
        if (ui->lvw->topLevelItem(row)->data(0, Qt::UserRole).toString() == chosenKey)
            current = ui->lvw->topLevelItem(row);
    if (!current)
        current = ui->lvw->topLevelItem(std::min(chosenRow, ui->lvw->topLevelItemCount() - 1));
    ui->lvw->setCurrentItem(current);
}

void frmMRU::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    FitColumnsToTexts(*ui->lvw);
}

void frmMRU::AddRow(const QString &key, const QString &file, const QString &location) {
    auto *row = new QTreeWidgetItem(ui->lvw, {file, location});
    row->setData(0, Qt::UserRole, key);
}

void frmMRU::done(int result) {
    Handle([this] { Form_Unload(); });
    QDialog::done(result);
}

void frmMRU::Form_Unload() { SaveColumnWidths(*ui->lvw, GetSettingsRegistry(), ColumnsSection); }

void frmMRU::cmdOK_Click() {
    Handle([&] {
        const QList<QTreeWidgetItem *> selected = ui->lvw->selectedItems();
        if (selected.isEmpty())
            return;
        if (OpenSelection())
            CloseModal(*this, ModalOK);
        else
            // The list shows what is left of it, and the user chooses again.
            FillRows();
    });
}

void frmMRU::cmdCancel_Click() {
    Handle([this] { CloseModal(*this, ModalCancel); });
}

void frmMRU::lvw_DblClick(QTreeWidgetItem *) { cmdOK_Click(); }

bool frmMRU::OpenSelection() {
    const QString key = ui->lvw->selectedItems().constFirst()->data(0, Qt::UserRole).toString();
    if (key == QLatin1String("New")) {
        mOwner.OnMnuProjectNew();
        return true;
    }
    if (key == QLatin1String("Open"))
        return mOwner.OnMnuProjectOpen();
    return mOwner.OnMnuProjectMRU(static_cast<std::uint8_t>(key.mid(3).toInt()));
}

} // namespace Sorvane

/*
 * Lists the files whose backups exist and turns the user's answer into a modal result. Rows are
 * added through AddRow, normally before the dialog shows, because the columns are fitted to their
 * texts only in showEvent. Both buttons end in CloseModal, with ModalOK for Yes and ModalCancel
 * for Cancel.
 */
#include "frmBackupFormat.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "EventHandler.h"
#include "Paths.h"
#include "mdlComCtrl.h"
#include "mdlLibraryUI.h"
#include "ui_frmBackupFormat.h"

namespace Sorvane {

namespace {

// Column widths in pixels: one inch, one inch, two inches.
constexpr int FileColumnWidth = 96;
constexpr int BackupColumnWidth = 96;
constexpr int LocationColumnWidth = 192;

QString FromPath(const std::string &path) { return QString::fromStdString(path); }

} // namespace

frmBackupFormat::frmBackupFormat(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmBackupFormat>()) {
    ui->setupUi(this);
    ui->lvw->setColumnWidth(0, FileColumnWidth);
    ui->lvw->setColumnWidth(1, BackupColumnWidth);
    ui->lvw->setColumnWidth(2, LocationColumnWidth);
    connect(ui->cmdYes, &QPushButton::clicked, this, &frmBackupFormat::cmdYes_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmBackupFormat::cmdCancel_Click);
}

// Must stay in this file: deleting the form held by unique_ptr needs the complete type from
// ui_frmBackupFormat.h.
frmBackupFormat::~frmBackupFormat() = default;

QTreeWidget &frmBackupFormat::lvw() const { return *ui->lvw; }

void frmBackupFormat::AddRow(const std::string &fileName, const std::string &backupName) {
    // Constructing the item with the tree as parent appends it as the last row and hands it to the
    // tree, which deletes it. The texts follow the column order set up in the constructor.
    new QTreeWidgetItem(ui->lvw, {FromPath(Kelo::GetFileName(fileName)),
                                  FromPath(Kelo::GetFileName(backupName)),
                                  FromPath(Kelo::GetFolder(fileName))});
}

void frmBackupFormat::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    FitColumnsToTexts(*ui->lvw);
    // Replacing backups is never what a stray key does: Enter and Esc both
    // cancel until the user picks Yes.
    ui->cmdCancel->setFocus(Qt::OtherFocusReason);
}

void frmBackupFormat::cmdYes_Click() {
    Handle([this] { CloseModal(*this, ModalOK); });
}

void frmBackupFormat::cmdCancel_Click() {
    Handle([this] { CloseModal(*this, ModalCancel); });
}

} // namespace Sorvane

#pragma once

#include <memory>
#include <string>

#include <QDialog>

class QTreeWidget;

namespace Ui {
class frmBackupFormat;
}

namespace Sorvane {

// Asks, before the Format command rewrites the project's files, whether the
// backups that already exist may be replaced. Yes closes with 0; Cancel, Esc
// and the close box with 1. Cancel is the default button and has the focus
// when the dialog opens, so Enter cancels too.
class frmBackupFormat : public QDialog {
    Q_OBJECT
public:
    explicit frmBackupFormat(QWidget *parent = nullptr);
    ~frmBackupFormat() override;

    // One row per file whose backup exists: its name, its backup's name and
    // its folder.
    QTreeWidget &lvw() const;
    void AddRow(const std::string &fileName, const std::string &backupName);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cmdYes_Click();
    void cmdCancel_Click();

    std::unique_ptr<Ui::frmBackupFormat> ui;
};

} // namespace Sorvane

#pragma once

#include <memory>

#include <QDialog>

class QTreeWidgetItem;

namespace Ui {
class frmMRU;
}

namespace Sorvane {

class frmMain;

// The recent-projects chooser: a new project, the open dialog, or one of the
// recent projects, in one list. The chosen command runs while the chooser is
// still up; it closes with 0 once the command went through, and stays open
// when it failed or the user backed out of it (the open dialog cancelled, a
// recent project that is gone). Cancel and the close box give 1.
class frmMRU : public QDialog {
    Q_OBJECT
public:
    explicit frmMRU(frmMain &owner);
    ~frmMRU() override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void cmdOK_Click();
    void cmdCancel_Click();
    void lvw_DblClick(QTreeWidgetItem *item);
    // True when the chosen command went through.
    bool OpenSelection();
    // The rows: New, Open, then every recent project.
    void FillRows();
    void AddRow(const QString &key, const QString &file, const QString &location);

    frmMain &mOwner;
    std::unique_ptr<Ui::frmMRU> ui;
};

} // namespace Sorvane

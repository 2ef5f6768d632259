#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

namespace Ui {
class frmAbout;
}

namespace Sorvane {

// The About box: the program's title, version and legal notice, the maker,
// and a way to the machine's system-information program.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);
    ~frmAbout() override;

    // Starts the system-information program, or says it is unavailable.
    void StartSysInfo();
    // One value of the key store as text; false (and result emptied) when the
    // key or value is missing or too long to read.
    static bool GetKeyValue(std::uint32_t root, const std::string &keyPath,
                            const std::string &valueName, std::string &result);

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();

    std::unique_ptr<Ui::frmAbout> ui;
};

} // namespace Sorvane

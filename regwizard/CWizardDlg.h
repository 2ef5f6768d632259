#pragma once

#include "ServerSettings.h"

#include <QDateTime>
#include <QDialog>
#include <QIcon>

#include <functional>
#include <memory>

class QPushButton;

namespace RegisterKelo {

class CWizardApp;
class WizardPrompts;

// The three-page registration wizard: an introduction, the contact details,
// then the e-mail address and mail choices, sent on Finish.
class CWizardDlg : public QDialog {
    Q_OBJECT

public:
    CWizardDlg(const CWizardApp &app, WizardPrompts &prompts, QWidget *parent = nullptr);
    ~CWizardDlg() override;

    int Page() const { return m_nPage; }
    const ServerSettings &Server() const { return mServer; }
    void Server(ServerSettings server) { mServer = std::move(server); }
    void Clock(std::function<QDateTime()> clock) { mClock = std::move(clock); }

    // The header block of what the pages hold now, stamped with the clock.
    QByteArray BuildHeaders() const;
    void SendRegistration();

    void OnNext();
    void OnBack();
    void OnLater();

private:
    struct Forms;

    void OnInitDialog(const CWizardApp &app);
    void LoadTexts();
    void ShowPage(int page);
    void SetDefaultButton(QPushButton *button);
    void ShowConnectionFailed();
    void ConnectButtons();
    void SetTabOrder();

    std::unique_ptr<Forms> mUi;
    WizardPrompts &mPrompts;
    ServerSettings mServer;
    std::function<QDateTime()> mClock = [] { return QDateTime::currentDateTime(); };

    QString m_strName;
    QString m_strVersion;
    QIcon m_hIcon;
    int m_nPage = 0;
};

} // namespace RegisterKelo

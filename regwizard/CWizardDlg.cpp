/*
 * Runs the wizard's dialog from its first page to the sent registration. The constructor builds
 * the frame and its three pages, wires the buttons and, through OnInitDialog, copies the product,
 * fills the texts and opens page 1. From then on m_nPage says where Next and Back lead, and
 * ShowPage is the one place that changes it, along with the buttons, the focus and the enabled
 * page. Finish gathers the fields into one header block and sends it in place; success closes the
 * dialog with accept, Later closes it with reject, and a failed sending leaves it open.
 */
#include "CWizardDlg.h"

#include "CWizardApp.h"
#include "HttpClient.h"
#include "RegistrationRequest.h"
#include "WizardPrompts.h"
#include "WizardStrings.h"

#include "ui_CWizardDlg.h"
#include "ui_CWizardPage1.h"
#include "ui_CWizardPage2.h"
#include "ui_CWizardPage3.h"

#include <QGuiApplication>
#include <QPixmap>

// The pictures are compiled into the wizard's static library, which has to
// register them itself; the macro works only outside a namespace.
static void InitWizardResources() { Q_INIT_RESOURCE(RegisterKelo); }

namespace RegisterKelo {

struct CWizardDlg::Forms {
    Ui::CWizardDlg Dialog;
    Ui::CWizardPage1 Page1;
    Ui::CWizardPage2 Page2;
    Ui::CWizardPage3 Page3;
};

namespace {

// The system's wait cursor for as long as the object lives.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; a copy would
    // restore twice for one set.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Paragraphs of a page's text are set apart by an empty line.
QString JoinParagraphs(std::initializer_list<QString> paragraphs) {
    QString text;
    // The separator depends on the text so far: "A" and "B" give A, an empty line and B, while
    // empty paragraphs at the start add nothing.
    for (const QString &paragraph : paragraphs)
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) + paragraph;
    return text;
}

} // namespace

CWizardDlg::CWizardDlg(const CWizardApp &app, WizardPrompts &prompts, QWidget *parent)
    : QDialog(parent), mUi(std::make_unique<Forms>()), mPrompts(prompts),
      mServer(DefaultServerSettings()) {
    // Has to run before the first ":/regwizard/" path is used, or the icon and the picture would
    // load empty.
    InitWizardResources();
    m_hIcon = QIcon(QStringLiteral(":/regwizard/RegisterKelo.svg"));
    // The frame comes first because its setup creates pagIntro, pagContact and pagOnline, the
    // containers the page forms are then built into.
    mUi->Dialog.setupUi(this);
    mUi->Page1.setupUi(mUi->Dialog.pagIntro);
    mUi->Page2.setupUi(mUi->Dialog.pagContact);
    mUi->Page3.setupUi(mUi->Dialog.pagOnline);
    const QPixmap picture(QStringLiteral(":/regwizard/RegisterKeloWizard.svg"));
    QLabel *picWizard = mUi->Dialog.picWizard;
    picWizard->setPixmap(picture);
    picWizard->setMinimumSize(picture.size() + QSize(4, 4));
    // Below the picture, its last colour carries on to the foot of the page.
    QPalette palette = picWizard->palette();
    palette.setColor(QPalette::Window, QColor(0xc7, 0xe2, 0xf4));
    picWizard->setPalette(palette);
    SetTabOrder();
    ConnectButtons();
    OnInitDialog(app);
}

// Defaulted here, where Forms is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
CWizardDlg::~CWizardDlg() = default;

void CWizardDlg::ConnectButtons() {
    const Ui::CWizardDlg &ui = mUi->Dialog;
    connect(ui.cmdNext, &QPushButton::clicked, this, &CWizardDlg::OnNext);
    connect(ui.cmdBack, &QPushButton::clicked, this, &CWizardDlg::OnBack);
    connect(ui.cmdFinish, &QPushButton::clicked, this, &CWizardDlg::SendRegistration);
    connect(ui.cmdLater, &QPushButton::clicked, this, &CWizardDlg::OnLater);
}

// The pages' fields come first, then the buttons, as a user tabs through them.
void CWizardDlg::SetTabOrder() {
    const Ui::CWizardPage2 &p2 = mUi->Page2;
    const Ui::CWizardPage3 &p3 = mUi->Page3;
    const Ui::CWizardDlg &ui = mUi->Dialog;
    const std::initializer_list<QWidget *> order = {
        p2.txtName,   p2.txtCompany,    p2.txtTitle, p2.txtAddress, p2.txtCity,   p2.txtState,
        p2.txtZip,    p2.txtCountry,    p2.txtPhone, p2.txtFax,     p3.txtEMail,  p3.txtHear,
        p3.chkNoSend, p3.chkKeloLetter, ui.cmdBack,  ui.cmdNext,    ui.cmdFinish, ui.cmdLater};
    QWidget *previous = nullptr;
    for (QWidget *widget : order) {
        // The first widget has no predecessor, so the 18 entries are linked as 17 neighbouring
        // pairs.
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void CWizardDlg::OnInitDialog(const CWizardApp &app) {
    setWindowIcon(m_hIcon);
    // The product is copied first, since LoadTexts puts the name into the title and the first
    // page.
    m_strName = app.m_strName;
    m_strVersion = app.m_strVersion;
    LoadTexts();
    ShowPage(1);
}

void CWizardDlg::LoadTexts() {
    setWindowTitle(ReplaceAppName(windowTitle(), m_strName));
    mUi->Page1.txtPage1->setPlainText(
        JoinParagraphs({ReplaceAppName(LoadWizardString(IDS_PAGE1_WELCOME), m_strName),
                        LoadWizardString(IDS_PAGE1_WHY), LoadWizardString(IDS_PAGE1_NOTHING_ELSE),
                        ReplaceAppName(LoadWizardString(IDS_PAGE1_LATER), m_strName),
                        LoadWizardString(IDS_PAGE1_CONTACT)}));
    mUi->Page3.txtPage3->setPlainText(
        JoinParagraphs({LoadWizardString(IDS_PAGE3_SUPPORT), LoadWizardString(IDS_PAGE3_PASSWORD),
                        LoadWizardString(IDS_PAGE3_KELOLETTER)}));
    mUi->Page3.chkKeloLetter->setChecked(true);
    mUi->Page3.chkNoSend->setChecked(false);
}

// The stacked pages keep what was typed on the pages not shown; those are
// disabled too, so their access keys cannot reach a hidden field.
void CWizardDlg::ShowPage(int page) {
    if (page < 1 || page > 3)
        return;
    Ui::CWizardDlg &ui = mUi->Dialog;
    // Per page: Back, Next and Finish enabled, where the focus goes, which
    // button Enter presses.
    const struct {
        bool Back, Next, Finish;
        QWidget *Focus;
        QPushButton *Default;
    } layouts[] = {
        {false, true, false, ui.cmdNext, ui.cmdNext},
        {true, true, false, mUi->Page2.txtName, ui.cmdNext},
        {true, false, true, mUi->Page3.txtEMail, ui.cmdFinish},
    };
    // Pages count from 1, the table and the stack from 0: page 2 uses layouts[1] and stack index
    // 1.
    const auto &layout = layouts[page - 1];
    QWidget *pages[] = {ui.pagIntro, ui.pagContact, ui.pagOnline};
    for (int i = 0; i < 3; ++i)
        pages[i]->setEnabled(i + 1 == page);
    ui.stkPages->setCurrentIndex(page - 1);
    ui.cmdBack->setEnabled(layout.Back);
    ui.cmdNext->setEnabled(layout.Next);
    ui.cmdFinish->setEnabled(layout.Finish);
    // Comes after the page and the buttons are enabled, because a disabled widget cannot take the
    // focus.
    layout.Focus->setFocus();
    SetDefaultButton(layout.Default);
    m_nPage = page;
}

void CWizardDlg::SetDefaultButton(QPushButton *button) {
    mUi->Dialog.cmdNext->setDefault(false);
    mUi->Dialog.cmdFinish->setDefault(false);
    button->setDefault(true);
}

void CWizardDlg::OnNext() {
    switch (m_nPage) {
    case 1:
        ShowPage(2);
        break;
    case 2:
        ShowPage(3);
        break;
    // Next is disabled on page 3, so only a direct call of OnNext gets here; it then acts like
    // Finish.
    case 3:
        SendRegistration();
        break;
    }
}

void CWizardDlg::OnBack() {
    if (m_nPage == 3)
        ShowPage(2);
    else if (m_nPage == 2)
        ShowPage(1);
}

void CWizardDlg::OnLater() { reject(); }

QByteArray CWizardDlg::BuildHeaders() const {
    const QDateTime now = mClock();
    const Ui::CWizardPage2 &p2 = mUi->Page2;
    const Ui::CWizardPage3 &p3 = mUi->Page3;
    RegistrationDetails details;
    details.Product = m_strName;
    details.Version = m_strVersion;
    details.Name = p2.txtName->text();
    details.Company = p2.txtCompany->text();
    details.Title = p2.txtTitle->text();
    details.Address = p2.txtAddress->text();
    details.City = p2.txtCity->text();
    details.State = p2.txtState->text();
    details.Zip = p2.txtZip->text();
    details.Country = p2.txtCountry->text();
    details.Phone = p2.txtPhone->text();
    details.Fax = p2.txtFax->text();
    details.EMail = p3.txtEMail->text();
    details.Hear = p3.txtHear->text();
    details.NoSend = p3.chkNoSend->isChecked();
    details.KeloLetter = p3.chkKeloLetter->isChecked();
    // Qualified because the member's own name hides the free function of the same name in here.
    return RegisterKelo::BuildHeaders(details, now);
}

void CWizardDlg::SendRegistration() {
    const QByteArray block = BuildHeaders();
    bool sent = false;
    {
        const WaitCursor wait;
        // A client is made for each try from the settings held at that moment, so a change made
        // through Server counts for the next try.
        HttpClient client(mServer);
        const QByteArray target(RegistrationTarget.data(), RegistrationTarget.size());
        // Get gives the final status after redirects, or nothing; comparing with 200 makes both an
        // empty result and any other status, such as 404 or 204, a failure.
        sent = client.Get(target, block) == 200;
        // The box comes while the wait cursor is still on, as it always has.
        if (!sent)
            ShowConnectionFailed();
    }
    // The dialog stays open with its fields as typed, so Finish can be pressed again.
    if (!sent)
        return;
    // The inner block has ended, so the normal cursor is back before this message shows.
    mPrompts.Message(this, QStringLiteral("Your registration information has been sent!"),
                     QStringLiteral("Registration Successful"), PromptIcon::Information);
    accept();
}

void CWizardDlg::ShowConnectionFailed() {
    mPrompts.Message(this, LoadWizardString(IDS_CONNECTION_FAILED),
                     QStringLiteral("Connection Failed"), PromptIcon::Exclamation);
}

} // namespace RegisterKelo

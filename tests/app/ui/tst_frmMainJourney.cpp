#include <string>

#include <QMenu>
#include <QtTest>

#include "Project.h"
#include "ScriptedUser.h"
#include "UiHooks.h"
#include "frmMainTest.h"

using namespace Sorvane;
using namespace TestSupport;

// A user's way through the main window, driven only through its menus, keys
// and close box. Each window feature adds its steps here.
class tst_frmMainJourney : public QObject {
    Q_OBJECT

private slots:
    void OpenSaveCloseAndComeBack() {
        IsolatedSettings settings;
        TempDir folder;
        const std::string path = CopyTreeProject(folder);
        ScriptedUser user;
        QRect placement;
        {
            auto window = LoadMainWindow(path);
            window->show();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            window->setGeometry(60, 40, 640, 420);
            placement = window->geometry();
            QAction &save = ToolAction(*window, "mnuProjectSave");
            QVERIFY(!save.isEnabled());

            // Real edits come with the tree; here the model is told it changed.
            GetProject()->Changed();
            QVERIFY(save.isEnabled());
            const std::string before = ReadAll(path);
            QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
            const std::string saved = ReadAll(path);
            QVERIFY(saved != before);
            QVERIFY(!save.isEnabled());

            GetProject()->Changed();
            user.Answer({vbCancel});
            QVERIFY(!window->close());
            QVERIFY(window->isVisible());
            user.Answer({vbNo});
            QVERIFY(window->close());
            QCOMPARE(ReadAll(path), saved);
            QCOMPARE(user.Texts(), (std::vector<std::string>{"Save changes?", "Save changes?"}));
        }

        auto window = LoadMainWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->geometry(), placement);
        QMenu *project = Menu(*window, "mnuProject");
        QAction &first = ToolAction(*window, "mnuProjectMRU1");
        QVERIFY(project->actions().contains(&first));
        QVERIFY(first.isVisible());
        QCOMPARE(first.text(), "&1 " + QString::fromStdString(path));
        QVERIFY(user.Done());
    }
};

QTEST_MAIN(tst_frmMainJourney)
#include "tst_frmMainJourney.moc"

#include <QtTest>
class tst_frmMainJourney : public QObject {
    Q_OBJECT
};
QTEST_MAIN(tst_frmMainJourney)
#include "tst_frmMainJourney.moc"
